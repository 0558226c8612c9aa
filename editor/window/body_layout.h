// The body box's size follows the window: it fills the window's full width
// from its left edge, and its height from its top edge down to the status
// bar.  Its top left corner stays where the window's design puts it.
#pragma once

#include <QObject>
#include <optional>

class QWidget;

namespace clipcase {

// What the rule is computed from, in twips: the size of the window's inner
// area (below the menu bar, down to the window's bottom edge, so including
// the status bar), the body box's left and top edges, the status bar's
// height.
struct BodyLayoutMeasures {
  double innerWidth = 0;
  double innerHeight = 0;
  double bodyLeft = 0;
  double bodyTop = 0;
  double statusBarHeight = 0;
};

// The body box's new width and height in twips.  Each is computed on its
// own, and each is nullopt when it would be negative, which leaves that
// side of the box as it is: a window made smaller than the body's top plus
// the status bar keeps the body's last height.
struct BodySize {
  std::optional<double> width;
  std::optional<double> height;
};

// The top edge and the status bar's height count in whole twips, halves
// rounded to the even neighbour.
BodySize bodySizeFor(const BodyLayoutMeasures& measures);

// Applies the rule to the body box each time the window's inner area
// (`client`, the area between the menu bar and the status bar) changes size.
class BodyLayout : public QObject {
  Q_OBJECT

 public:
  BodyLayout(QWidget* client, QWidget* body, QWidget* statusBar, QObject* parent);

  void apply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* client_;
  QWidget* body_;
  QWidget* statusBar_;
};

}  // namespace clipcase
