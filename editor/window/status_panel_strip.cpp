#include "window/status_panel_strip.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

namespace clipcase {

namespace {

constexpr int kGap = 2;  // between two panels

}  // namespace

StatusPanelStrip::StatusPanelStrip(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StatusPanelStrip::addPanel(QLabel* panel, int designWidth, bool stretch) {
  panel->setParent(this);
  panels_.append({panel, designWidth, stretch});
  arrange();
  updateGeometry();
}

QSize StatusPanelStrip::sizeHint() const {
  int width = 0;
  for (const Panel& panel : panels_) width += widthOf(panel) + kGap;
  return {width, panelHeight()};
}

QSize StatusPanelStrip::minimumSizeHint() const {
  return {0, panelHeight()};
}

bool StatusPanelStrip::event(QEvent* event) {
  // A panel whose text changed asks for a new layout.
  if (event->type() == QEvent::LayoutRequest) arrange();
  return QWidget::event(event);
}

void StatusPanelStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

int StatusPanelStrip::widthOf(const Panel& panel) const {
  return std::max(panel.designWidth, panel.label->sizeHint().width());
}

int StatusPanelStrip::panelHeight() const {
  int height = 0;
  for (const Panel& panel : panels_) height = std::max(height, panel.label->sizeHint().height());
  return height;
}

void StatusPanelStrip::arrange() {
  // What the strip would need with every fixed panel at its design width and
  // the stretching one at its text's, and how much of that the design widths
  // could give up without cutting a text.
  int needed = 0;
  int slack = 0;
  for (const Panel& panel : panels_) {
    const int text = panel.label->sizeHint().width();
    needed += (panel.stretch ? text : widthOf(panel)) + kGap;
    if (!panel.stretch) slack += widthOf(panel) - text;
  }
  const int over = std::clamp(needed - kGap - width(), 0, slack);
  // The fixed panels give up their room beyond their texts in proportion to
  // it, so a narrow window still shows every text whole.
  int x = 0;
  int slackSoFar = 0;
  int givenSoFar = 0;
  for (const Panel& panel : panels_) {
    int width = widthOf(panel);
    if (panel.stretch) {
      width = std::max(panel.label->sizeHint().width(), this->width() - x);
    } else if (slack > 0) {
      slackSoFar += width - panel.label->sizeHint().width();
      const int given = static_cast<int>(qint64(slackSoFar) * over / slack) - givenSoFar;
      givenSoFar += given;
      width -= given;
    }
    panel.label->setGeometry(x, 0, width, height());
    x += width + kGap;
  }
}

}  // namespace clipcase
