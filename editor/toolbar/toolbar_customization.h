// The toolbar's user customization: a permission, off at start, and the
// customize dialog.  The Customize toolbar command turns the permission on
// and opens the dialog.  A double-click on the toolbar turns the permission
// on and does nothing else; once it is on, a double-click opens the dialog,
// as the classic toolbar control does.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class QAction;
class QToolBar;

namespace clipcase {

class ModalDialogs;

class ToolbarCustomization : public QObject {
  Q_OBJECT

 public:
  ToolbarCustomization(QToolBar& toolbar, const QList<QAction*>& buttons,
                       std::shared_ptr<ModalDialogs> dialogs, QWidget* window);

  bool allowed() const { return allowed_; }
  // The Customize toolbar command.
  void customize();
  // Lays the toolbar out as saved; an arrangement naming a button twice or
  // one that does not exist leaves the built-in one.
  void restore(const std::optional<QStringList>& saved);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolBar& toolbar_;
  QList<QAction*> buttons_;
  std::shared_ptr<ModalDialogs> dialogs_;
  QWidget* window_;
  bool allowed_ = false;
};

}  // namespace clipcase
