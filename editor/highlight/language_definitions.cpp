#include "highlight/language_definitions.h"

#include <srchilite/langdefmanager.h>
#include <srchilite/regexrulefactory.h>

#include <QHash>

namespace clipcase {

srchilite::HighlightStatePtr languageDefinition(const QString& directory, const QString& file) {
  // Only the user-interface thread highlights; the manager is not shared.
  static srchilite::RegexRuleFactory rules;
  static srchilite::LangDefManager definitions(&rules);
  static QHash<QString, srchilite::HighlightStatePtr> read;
  const QString key = directory + u'/' + file;
  const auto known = read.constFind(key);
  if (known != read.constEnd()) return *known;
  srchilite::HighlightStatePtr state;
  try {
    state = definitions.getHighlightState(directory.toStdString(), file.toStdString());
  } catch (...) {  // a missing include, a syntax error, a bad regular expression
    state.reset();
  }
  read.insert(key, state);
  return state;
}

}  // namespace clipcase
