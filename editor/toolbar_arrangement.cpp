/*
 * Reads and writes a toolbar's key list through QSettings, with the place named by three
 * registry-style texts; settingsFor turns the subkey into organization and application names, and
 * restore rebuilds the toolbar from the stored keys, matching each to an action by its "key"
 * property.
 */
#include "toolbar_arrangement.h"

#include <QAction>
#include <QSettings>
#include <QToolBar>
#include <memory>

namespace clipcase {

const QString ToolbarArrangement::kSeparator = QStringLiteral("|");

namespace {

std::unique_ptr<QSettings> settingsFor(const QString& subKey) {
  // Example: "Software\Org\App\Sub" gives organization "Org" and application "App/Sub";
  // "Software\Org" gives application "Toolbar".
  QStringList parts = subKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  if (!parts.isEmpty() &&
      parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0) {
    parts.removeFirst();
  }
  const QString organization = parts.isEmpty() ? QString() : parts.takeFirst();
  const QString application =
      parts.isEmpty() ? QStringLiteral("Toolbar") : parts.join(QLatin1Char('/'));
  return std::make_unique<QSettings>(organization, application);
}

}  // namespace

QStringList ToolbarArrangement::current(const QToolBar& toolbar) {
  QStringList keys;
  for (const QAction* action : toolbar.actions()) {
    keys << (action->isSeparator() ? kSeparator : action->property("key").toString());
  }
  return keys;
}

void ToolbarArrangement::save(const QToolBar& toolbar, const QString& key, const QString& subKey,
                              const QString& value) {
  const std::unique_ptr<QSettings> settings = settingsFor(subKey);
  settings->beginGroup(key);
  settings->setValue(value, current(toolbar));
}

bool ToolbarArrangement::restore(QToolBar& toolbar, const QList<QAction*>& buttons,
                                 const QString& key, const QString& subKey, const QString& value) {
  const std::unique_ptr<QSettings> settings = settingsFor(subKey);
  settings->beginGroup(key);
  // A missing entry returns false before the toolbar is touched; a stored single text reads back
  // as a one-entry list.
  if (!settings->contains(value)) return false;
  const QStringList keys = settings->value(value).toStringList();
  for (QAction* action : toolbar.actions()) {
    toolbar.removeAction(action);
    // Separators are actions the toolbar made itself, so they are released; button actions are
    // only taken off, kept for re-adding.
    if (action->isSeparator()) action->deleteLater();
  }
  for (const QString& k : keys) {
    if (k == kSeparator) {
      toolbar.addSeparator();
      continue;
    }
    for (QAction* button : buttons) {
      // The contains check means a key listed twice adds its button once.
      if (button->property("key").toString() == k && !toolbar.actions().contains(button)) {
        toolbar.addAction(button);
        break;
      }
    }
  }
  return true;
}

}  // namespace clipcase
