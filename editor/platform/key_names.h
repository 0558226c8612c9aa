// The names of every named key, in one table: the name messages show it by,
// the names the keystroke notation knows it by, and the X key symbol the
// platform's key sending types it with.  A new key is one row here.
#pragma once

#include <QString>
#include <array>
#include <span>

#include "platform/key_stroke.h"

namespace clipcase {

struct KeyNameRow {
  NamedKey key;
  // How describe() shows the key: "PgDn".
  const char* shown;
  // The names in the notation's braces, upper case ("PGDN"); the unused
  // places are null.
  std::array<const char*, 3> notation;
  // The X key symbol's name, as libxdo takes it: "Next".
  const char* keySymbol;
};

// The table: one row for each NamedKey but kNone, in the enum's order.
std::span<const KeyNameRow> keyNameRows();

// The row of `key`; null for NamedKey::kNone.
const KeyNameRow* keyNamesOf(NamedKey key);

// The key one of whose notation names is `name`, in any letter case;
// NamedKey::kNone for a name no key has.
NamedKey keyForNotationName(const QString& name);

}  // namespace clipcase
