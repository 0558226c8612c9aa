/*
 * Connects a CodeHighlighter on the body box with a LanguageMenu and the status panel. Name-box
 * edits feed the highlighter, and the highlighter's changes of choice update the menu and the
 * panel through show. A pick from the menu goes to chooseDefault, which saves it as the default.
 */
#include "window/body_language.h"

#include <QLabel>
#include <QLineEdit>

#include "highlight/code_highlighter.h"
#include "highlight/language_catalogue.h"
#include "highlight/language_choice.h"
#include "highlight/language_menu.h"
#include "highlight/language_setting.h"

namespace clipcase {

BodyLanguage::BodyLanguage(const Widgets& widgets, const LanguageCatalogue& catalogue,
                           std::function<void(const QString&)> say, QObject* parent)
    : QObject(parent),
      widgets_(widgets),
      catalogue_(catalogue),
      highlighter_(new CodeHighlighter(widgets.bodyBox, catalogue, readDefaultLanguage())),
      menu_(new LanguageMenu(widgets.languageMenu, catalogue)),
      say_(std::move(say)) {
  connect(widgets.nameBox, &QLineEdit::textChanged, highlighter_, &CodeHighlighter::setRecordName);
  connect(highlighter_, &CodeHighlighter::choiceChanged, this,
          [this](const LanguageChoice& choice) { show(choice); });
  connect(menu_, &LanguageMenu::languageChosen, this,
          [this](const QString& setting) { chooseDefault(setting); });
  // textChanged fires only on later edits, so the current name and choice are applied once here.
  highlighter_->setRecordName(widgets.nameBox->text());
  show(highlighter_->choice());
}

void BodyLanguage::chooseDefault(const QString& setting) {
  // The highlighter takes the new default even when saving fails, so it holds for the rest of the
  // session.
  const bool saved = writeDefaultLanguage(setting);
  highlighter_->setDefaultLanguage(setting);
  const LanguageChoice& choice = highlighter_->choice();
  // The menu checks the language in use, which the name or the first line
  // may keep: say what the choice did.
  const LanguageChoice chosen = chooseLanguage(catalogue_, QString(), QString(), setting);
  QString message;
  // When the default governs the record, the recolouring shows the change, so a message is needed
  // only when the name or first line wins.
  if (choice.source != LanguageChoice::kDefault) {
    message = QStringLiteral("The default language is now %1; this record stays %2.")
                  .arg(choiceTitle(chosen), describeChoice(choice));
  }
  if (!saved) {
    message += (message.isEmpty() ? QString() : QStringLiteral(" "));
    message += QStringLiteral(
        "The default language could not be saved; it holds until the "
        "program ends.");
  }
  if (!message.isEmpty() && say_) say_(message);
  show(choice);
}

void BodyLanguage::show(const LanguageChoice& choice) {
  menu_->showChoice(choice);
  widgets_.panel->setText(choiceTitle(choice));
  widgets_.panel->setToolTip(QStringLiteral("Language: %1").arg(describeChoice(choice)));
}

}  // namespace clipcase
