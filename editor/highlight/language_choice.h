// Which language a record is coloured in, and why: its name's extension
// first, then a first line that names one, then the default setting.
#pragma once

#include <QString>

namespace clipcase {

class LanguageCatalogue;
struct Language;

struct LanguageChoice {
  enum Source { kName, kFirstLine, kDefault };

  // Null for plain text (the default "none", or a default that names no
  // language).
  const Language* language = nullptr;
  Source source = kDefault;

  bool operator==(const LanguageChoice&) const = default;
};

// The setting's value for plain text.
inline constexpr const char* kPlainTextSetting = "none";

// `name` is the record's name ("QUICKSORT.PY"), `firstLine` its body's first
// line, `defaultLanguage` the setting: a language's name or "none".
LanguageChoice chooseLanguage(const LanguageCatalogue& catalogue, const QString& name,
                              const QString& firstLine, const QString& defaultLanguage);

// "Python (from the name)", "Shell (from the first line)", "Plain text
// (the default)": what the status bar and the menu say.
QString describeChoice(const LanguageChoice& choice);
// The language's title, or "Plain text".
QString choiceTitle(const LanguageChoice& choice);

}  // namespace clipcase
