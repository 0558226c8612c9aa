// The status bar's panels, side by side from the left.  Each panel is as
// wide as its design width, and wider when its text needs it, so a long
// record number or count is never cut.  A window narrower than all the
// design widths takes the room from the panels' blank beyond their texts,
// so that the last panel's text still shows whole; only a window narrower
// than the texts themselves cuts the last ones off at its edge, instead of
// squeezing a panel below its text.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace clipcase {

class StatusPanelStrip : public QWidget {
 public:
  explicit StatusPanelStrip(QWidget* parent);

  // Adds `panel` after the others, at least `designWidth` pixels wide; a
  // stretching panel also takes the room left at the right.
  void addPanel(QLabel* panel, int designWidth, bool stretch = false);

  QSize sizeHint() const override;
  // No width of its own: the window may be narrower than the panels.
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Panel {
    QLabel* label;
    int designWidth;
    bool stretch;
  };
  int widthOf(const Panel& panel) const;
  int panelHeight() const;
  void arrange();

  QList<Panel> panels_;
};

}  // namespace clipcase
