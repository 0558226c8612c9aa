// View > Language: the language the record on screen is coloured in (checked,
// with the reason at the top), and every language to choose as the default.
// The commonest languages sit in the menu itself, the others in submenus by
// their initials; every item has an access key of its own.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;

namespace clipcase {

class LanguageCatalogue;
struct Language;
struct LanguageChoice;

class LanguageMenu : public QObject {
  Q_OBJECT

 public:
  // Fills `menu`, which stays its own.
  LanguageMenu(QMenu* menu, const LanguageCatalogue& catalogue);

  // Checks the language in use and says why at the top.
  void showChoice(const LanguageChoice& choice);

  // A menu item's caption for `language`: its title, and its name when that
  // differs ("Shell (sh)"), the name being what the setting holds.
  static QString captionOf(const Language& language);

 signals:
  // The user chose a language: its name, or "none" for plain text.
  void languageChosen(const QString& setting);

 private:
  void addItems(QMenu* menu, const QList<const Language*>& languages, bool withPlainText);
  QAction* addItem(QMenu* menu, const QString& caption, const QString& setting);

  QMenu* menu_;
  QAction* inUse_;
  QActionGroup* items_;
  QHash<QString, QAction*> bySetting_;
};

}  // namespace clipcase
