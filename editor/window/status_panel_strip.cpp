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
  int x = 0;
  for (const Panel& panel : panels_) {
    int width = widthOf(panel);
    if (panel.stretch) width = std::max(width, this->width() - x);
    panel.label->setGeometry(x, 0, width, height());
    x += width + kGap;
  }
}

}  // namespace clipcase
