// Saving and restoring which buttons a toolbar shows, and in which order.
//
// The arrangement is stored as a list of button keys, "|" for a separator,
// in the per-user settings.  The three texts name where: the subkey
// "Software\<organisation>\<application>" picks the settings file, the key
// a section in it and the value the entry, so the editor's texts "1",
// "Software\VB and VBA Program Settings\Toolbar Test", "True" give the entry
// "1/True" of the application "Toolbar Test".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QToolBar;

namespace clipcase {

class ToolbarArrangement {
 public:
  // The marker of a separator in a saved arrangement.
  static const QString kSeparator;

  // The arrangement `toolbar` shows now; buttons carry their key in the
  // action property "key".
  static QStringList current(const QToolBar& toolbar);
  static void save(const QToolBar& toolbar, const QString& key, const QString& subKey,
                   const QString& value);
  // Lays `toolbar` out as saved, choosing from `buttons`; keys it does not
  // know are passed over.  With nothing saved the toolbar stays as it is.
  static bool restore(QToolBar& toolbar, const QList<QAction*>& buttons, const QString& key,
                      const QString& subKey, const QString& value);
};

}  // namespace clipcase
