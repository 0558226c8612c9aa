/*
 * Ties the customize dialog and saved-arrangement restore to one toolbar; the object is parented
 * to the window and filters the toolbar's own events, so a double-click either opens the dialog
 * or, the first time, only sets the permission.
 */
#include "toolbar/toolbar_customization.h"

#include <QEvent>
#include <QToolBar>

#include "dialogs/modal_dialogs.h"
#include "toolbar/customize_toolbar_dialog.h"
#include "toolbar/toolbar_arrangement.h"
#include "toolbar/toolbar_editing.h"

namespace clipcase {

ToolbarCustomization::ToolbarCustomization(QToolBar& toolbar, const QList<QAction*>& buttons,
                                           std::shared_ptr<ModalDialogs> dialogs, QWidget* window)
    : QObject(window),
      toolbar_(toolbar),
      buttons_(buttons),
      dialogs_(std::move(dialogs)),
      window_(window) {
  toolbar_.installEventFilter(this);
}

void ToolbarCustomization::customize() {
  // Set before the dialog opens, so a later double-click opens it directly.
  allowed_ = true;
  CustomizeToolbarDialog dialog(toolbar_, buttons_, window_);
  dialogs_->exec(dialog);
}

void ToolbarCustomization::restore(const std::optional<QStringList>& saved) {
  // An unsound list is dropped whole rather than applied in part.
  if (saved && toolbar_editing::isSoundArrangement(*saved)) {
    ToolbarArrangement::apply(toolbar_, buttons_, *saved);
  }
}

bool ToolbarCustomization::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &toolbar_ && event->type() == QEvent::MouseButtonDblClick) {
    if (allowed_) {
      customize();
    } else {
      allowed_ = true;
    }
    // Every toolbar double-click is swallowed here, so the toolbar itself never receives one.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace clipcase
