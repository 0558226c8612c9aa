/*
 * Chooses a record's language in a fixed order. The name's extension wins, then a first line
 * naming a catalogued language, then the default setting. The source that decided is kept beside
 * the language, and the other two functions turn a choice into the text a user reads.
 */
#include "highlight/language_choice.h"

#include "highlight/first_line_language.h"
#include "highlight/language_catalogue.h"

namespace clipcase {

LanguageChoice chooseLanguage(const LanguageCatalogue& catalogue, const QString& name,
                              const QString& firstLine, const QString& defaultLanguage) {
  if (const Language* byName = catalogue.forFileName(name.trimmed())) {
    return {byName, LanguageChoice::kName};
  }
  const QString named = languageNamedByFirstLine(firstLine);
  // A first line naming a language the catalogue lacks falls through to the default.
  if (!named.isEmpty()) {
    if (const Language* byLine = catalogue.forName(named)) {
      return {byLine, LanguageChoice::kFirstLine};
    }
  }
  if (defaultLanguage.compare(QLatin1String(kPlainTextSetting), Qt::CaseInsensitive) == 0) {
    return {nullptr, LanguageChoice::kDefault};
  }
  // A default the catalogue does not know also gives no language, which choiceTitle shows as
  // "Plain text".
  return {catalogue.forName(defaultLanguage.trimmed()), LanguageChoice::kDefault};
}

QString choiceTitle(const LanguageChoice& choice) {
  return choice.language != nullptr ? choice.language->title : QStringLiteral("Plain text");
}

QString describeChoice(const LanguageChoice& choice) {
  switch (choice.source) {
    case LanguageChoice::kName:
      return QStringLiteral("%1 (from the name)").arg(choiceTitle(choice));
    case LanguageChoice::kFirstLine:
      return QStringLiteral("%1 (from the first line)").arg(choiceTitle(choice));
    case LanguageChoice::kDefault:
      break;
  }
  return QStringLiteral("%1 (the default)").arg(choiceTitle(choice));
}

}  // namespace clipcase
