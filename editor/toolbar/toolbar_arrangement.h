// Saving and restoring which buttons a toolbar shows, and in which order.
//
// The arrangement is stored as a list of button keys, "|" for a separator,
// in the per-user settings.  Three texts name where: the subkey
// "Software\<organisation>\<application>" picks the settings file, the key
// a section in it and the value the entry, so the editor's texts "1",
// "Software\VB and VBA Program Settings\Toolbar Test", "True" give the entry
// "1/True" of the application "Toolbar Test".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QAction;
class QToolBar;

namespace clipcase {

class ToolbarArrangement {
 public:
  // The marker of a separator in a saved arrangement.
  static const QString kSeparator;

  // Where an arrangement is kept.
  struct Place {
    QString key;
    QString subKey;
    QString value;
    // The editor's three texts.
    static Place editor();
  };

  // The arrangement `toolbar` shows now; buttons carry their key in the
  // action property "key".
  static QStringList current(const QToolBar& toolbar);
  // The saved arrangement, or nothing when none has been saved or what is
  // saved is no list of texts.
  static std::optional<QStringList> read(const Place& place = Place::editor());
  // Saves the arrangement `toolbar` shows; returns the settings file's path
  // when it could not be written.
  static std::optional<QString> save(const QToolBar& toolbar, const Place& place = Place::editor());
  // Lays `toolbar` out as `keys` says, choosing from `buttons`; keys it does
  // not know are passed over.
  static void apply(QToolBar& toolbar, const QList<QAction*>& buttons, const QStringList& keys);
};

}  // namespace clipcase
