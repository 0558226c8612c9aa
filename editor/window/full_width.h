// Widgets that run the full width of their parent, from where they stand to
// its right edge, however wide the window is made: the toolbar and the
// etched rules above and below it.  A toolbar narrower than its buttons then
// shows its extension button for the ones that do not fit.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace clipcase {

class FullWidth : public QObject {
  Q_OBJECT

 public:
  // Keeps each of `widgets` (children of `parent`) as wide as `parent`.
  FullWidth(QWidget* parent, const QList<QWidget*>& widgets);

  void apply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* parent_;
  QList<QPointer<QWidget>> widgets_;
};

}  // namespace clipcase
