/*
 * Builds the View > Language menu: a disabled top item saying which language is in use and why,
 * then Plain text and the common languages, then a submenu of the other languages split into
 * groups by initial. Every item is checkable in one exclusive action group and is filed in
 * bySetting_ under its setting string, so showChoice can find and check the item for a choice, and
 * triggering an item emits languageChosen with that setting. Access keys are given per menu level,
 * so the main menu's items are captioned twice: once by addItems, then again together with the
 * submenu's caption.
 */
#include "highlight/language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "highlight/access_keys.h"
#include "highlight/language_catalogue.h"
#include "highlight/language_choice.h"

namespace clipcase {

namespace {

// The languages snippets are most often in, shown without a submenu.
constexpr const char* kCommon[] = {"c",   "cpp",    "csharp", "java", "javascript", "perl",
                                   "php", "python", "ruby",   "sh",   "sql",        "vbscript"};
// A submenu of other languages holds at most this many (more only when one
// initial has more).
constexpr int kMostPerSubmenu = 15;

// Compares the language's name, which is what the setting holds, and not its title.
bool isCommon(const Language& language) {
  for (const char* name : kCommon) {
    if (language.name == QLatin1String(name)) return true;
  }
  return false;
}

// An empty title groups under '?'; the initial is uppercased so that a lowercase title falls in
// with capitals.
QChar initialOf(const Language* language) {
  return language->title.isEmpty() ? QChar(u'?') : language->title[0].toUpper();
}

// The other languages in runs of whole initials: "A – C", "D", ...
QList<QList<const Language*>> groupsByInitial(const QList<const Language*>& languages) {
  // Runs of consecutive languages with one initial are gathered in sameInitial, and close() adds a
  // run to the last group unless that would pass kMostPerSubmenu. A run is never split, so one
  // initial with 20 languages makes a group of 20. For example, runs A:6, B:5, C:6 give 6+5=11,
  // then 11+6=17>15, so the groups are [A, B] and [C].
  QList<QList<const Language*>> groups;
  QList<const Language*> sameInitial;
  auto close = [&] {
    if (sameInitial.isEmpty()) return;
    if (groups.isEmpty() || groups.last().size() + sameInitial.size() > kMostPerSubmenu) {
      groups.append(QList<const Language*>());
    }
    groups.last() += sameInitial;
    sameInitial.clear();
  };
  for (const Language* language : languages) {
    // The run's first member stands for the run; an initial met again later, after a different
    // one, starts a new run.
    if (!sameInitial.isEmpty() && initialOf(sameInitial.first()) != initialOf(language)) close();
    sameInitial << language;
  }
  // Closes the last run; an empty list gives no groups.
  close();
  return groups;
}

}  // namespace

QString LanguageMenu::captionOf(const Language& language) {
  // Title "Python" with name "python" gives "Python"; title "Shell" with name "sh" gives "Shell
  // (sh)".
  if (language.title.compare(language.name, Qt::CaseInsensitive) == 0) return language.title;
  return QStringLiteral("%1 (%2)").arg(language.title, language.name);
}

LanguageMenu::LanguageMenu(QMenu* menu, const LanguageCatalogue& catalogue)
    : QObject(menu), menu_(menu), items_(new QActionGroup(this)) {
  // One group spans the main menu and every submenu, so checking any item unchecks the item
  // checked before.
  items_->setExclusive(true);
  inUse_ = menu->addAction(QString());
  inUse_->setObjectName(QStringLiteral("mnu_language_in_use"));
  // Its text is set only by showChoice; it is disabled so it cannot be triggered.
  inUse_->setEnabled(false);
  menu->addSeparator();
  QList<const Language*> common;
  QList<const Language*> others;
  for (const Language& language : catalogue.languages()) {
    (isCommon(language) ? common : others) << &language;
  }
  addItems(menu, common, true);
  // With no other languages, the main menu keeps the keys addItems gave it and no submenu is made.
  if (others.isEmpty()) return;
  menu->addSeparator();
  QMenu* more = menu->addMenu(QString());
  more->setObjectName(QStringLiteral("mnu_language_more"));
  QStringList groupCaptions;
  const QList<QList<const Language*>> groups = groupsByInitial(others);
  for (const QList<const Language*>& group : groups) {
    const QChar first = initialOf(group.first());
    const QChar last = initialOf(group.last());
    groupCaptions << (first == last ? QString(first) : QStringLiteral("%1 – %2").arg(first, last));
  }
  // The submenu's caption takes its key along with the common languages'.
  QStringList captions;
  // Takes back the captions addItems marked, with their '&' removed, skipping the in-use item,
  // separators and the submenu's own action.
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && action != inUse_ && action != more->menuAction()) {
      captions << action->text().remove(u'&');
    }
  }
  captions << QStringLiteral("Other languages");
  const QStringList marked = withAccessKeys(captions);
  int n = 0;
  // Uses the same filter and order as the loop that collected the captions, so marked[n] belongs
  // to each action in turn; the last entry is the submenu's.
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && action != inUse_ && action != more->menuAction()) {
      action->setText(marked[n++]);
    }
  }
  more->setTitle(marked.last());
  // Group captions share a level of their own, so they get their keys among themselves.
  const QStringList markedGroups = withAccessKeys(groupCaptions);
  for (qsizetype i = 0; i < groups.size(); ++i) {
    QMenu* submenu = more->addMenu(markedGroups[i]);
    submenu->setObjectName(QStringLiteral("mnu_language_group_%1").arg(i));
    addItems(submenu, groups[i], false);
  }
}

void LanguageMenu::addItems(QMenu* menu, const QList<const Language*>& languages,
                            bool withPlainText) {
  QStringList captions;
  QStringList settings;
  // Plain text comes first, with the setting "none"; captions and settings stay parallel so that
  // marked[i] pairs with settings[i].
  if (withPlainText) {
    captions << QStringLiteral("Plain text");
    settings << QLatin1String(kPlainTextSetting);
  }
  for (const Language* language : languages) {
    captions << captionOf(*language);
    settings << language->name;
  }
  const QStringList marked = withAccessKeys(captions);
  for (qsizetype i = 0; i < marked.size(); ++i) addItem(menu, marked[i], settings[i]);
}

QAction* LanguageMenu::addItem(QMenu* menu, const QString& caption, const QString& setting) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QStringLiteral("mnu_language_%1").arg(setting));
  action->setCheckable(true);
  items_->addAction(action);
  // A second item with the same setting would replace the first in this map.
  bySetting_.insert(setting, action);
  connect(action, &QAction::triggered, this, [this, setting] { emit languageChosen(setting); });
  return action;
}

void LanguageMenu::showChoice(const LanguageChoice& choice) {
  inUse_->setText(QStringLiteral("In use: %1").arg(describeChoice(choice)));
  // Plain text is looked up as "none". When no item holds the setting, the item checked before
  // stays checked.
  const QString setting =
      choice.language ? choice.language->name : QLatin1String(kPlainTextSetting);
  if (QAction* action = bySetting_.value(setting)) action->setChecked(true);
}

}  // namespace clipcase
