#include "toolbar/toolbar_arrangement.h"

#include <QAction>
#include <QSettings>
#include <QToolBar>
#include <memory>

#include "app/app_identity.h"

namespace clipcase {

const QString ToolbarArrangement::kSeparator = QStringLiteral("|");

namespace {

std::unique_ptr<QSettings> settingsFor(const QString& subKey) {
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

ToolbarArrangement::Place ToolbarArrangement::Place::editor() {
  return {kToolbarKey, kToolbarSubKey, kToolbarValue};
}

QStringList ToolbarArrangement::current(const QToolBar& toolbar) {
  QStringList keys;
  for (const QAction* action : toolbar.actions()) {
    keys << (action->isSeparator() ? kSeparator : action->property("key").toString());
  }
  return keys;
}

std::optional<QStringList> ToolbarArrangement::read(const Place& place) {
  const std::unique_ptr<QSettings> settings = settingsFor(place.subKey);
  settings->beginGroup(place.key);
  if (!settings->contains(place.value)) return std::nullopt;
  const QVariant value = settings->value(place.value);
  switch (value.typeId()) {
    case QMetaType::UnknownType:  // an empty list is stored as no value
      return QStringList();
    case QMetaType::QString:  // a list of one
    case QMetaType::QStringList:
      return value.toStringList();
    default:
      return std::nullopt;  // no arrangement of ours
  }
}

std::optional<QString> ToolbarArrangement::save(const QToolBar& toolbar, const Place& place) {
  const std::unique_ptr<QSettings> settings = settingsFor(place.subKey);
  settings->beginGroup(place.key);
  settings->setValue(place.value, current(toolbar));
  settings->sync();
  if (settings->status() != QSettings::NoError) return settings->fileName();
  return std::nullopt;
}

void ToolbarArrangement::apply(QToolBar& toolbar, const QList<QAction*>& buttons,
                               const QStringList& keys) {
  for (QAction* action : toolbar.actions()) {
    // The toolbar only hides the button it made for the action and leaves
    // deleting it to the event loop, which does not always come round to it
    // (a restore at start-up); until then the accessibility tree holds a
    // hidden copy of every button.  Nothing else refers to it.
    QWidget* shown = toolbar.widgetForAction(action);
    toolbar.removeAction(action);
    delete shown;
    if (action->isSeparator()) action->deleteLater();
  }
  for (const QString& k : keys) {
    if (k == kSeparator) {
      toolbar.addSeparator();
      continue;
    }
    for (QAction* button : buttons) {
      if (button->property("key").toString() == k && !toolbar.actions().contains(button)) {
        toolbar.addAction(button);
        break;
      }
    }
  }
}

}  // namespace clipcase
