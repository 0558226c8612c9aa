// The body box's colouring, wired: the highlighter follows the name box,
// View > Language shows the language in use and sets the default, and the
// language panel names it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace clipcase {

class CodeHighlighter;
class LanguageCatalogue;
class LanguageMenu;
struct LanguageChoice;

class BodyLanguage : public QObject {
 public:
  struct Widgets {
    QLineEdit* nameBox;
    QPlainTextEdit* bodyBox;
    QMenu* languageMenu;  // filled here
    QLabel* panel;
  };
  // `say` shows a passing status message.  The default language is read
  // from the settings.
  BodyLanguage(const Widgets& widgets, const LanguageCatalogue& catalogue,
               std::function<void(const QString&)> say, QObject* parent);

  CodeHighlighter& highlighter() { return *highlighter_; }
  LanguageMenu& menu() { return *menu_; }

  // What choosing `setting` in the menu does: writes the default and colours
  // the body by it, unless the record's name or first line names another.
  void chooseDefault(const QString& setting);

 private:
  void show(const LanguageChoice& choice);

  Widgets widgets_;
  const LanguageCatalogue& catalogue_;
  CodeHighlighter* highlighter_;
  LanguageMenu* menu_;
  std::function<void(const QString&)> say_;
};

}  // namespace clipcase
