/*
 * Shows boxes with QMessageBox or, while recording is on, stores each request in one process-wide
 * record that the test calls fill and read. Real boxes offer only OK and return kOk; recorded ones
 * return queued answers first-in first-out, or kOk once the queue is empty.
 */
#include "message_box.h"

#include <QMessageBox>

#include "app_identity.h"

namespace clipcase {

namespace {

struct Seam {
  bool recording = false;
  QList<ShownMessage> shown;
  QList<int> answers;
  std::function<void(const ShownMessage&)> whenShown;
};

Seam& seam() {
  static Seam s;
  return s;
}

QMessageBox::Icon iconFor(int style) {
  // Only the icon bits count: a style of 49 masks to 48, a Warning icon.
  switch (style & 0x70) {
    case MessageBox::kCritical:
      return QMessageBox::Critical;
    case MessageBox::kExclamation:
      return QMessageBox::Warning;
    case MessageBox::kInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int MessageBox::show(QWidget* parent, const QString& text, int style, const QString& title) {
  const QString caption = title.isEmpty() ? kAppTitle : title;
  if (seam().recording) {
    seam().shown.append({text, style, caption});
    if (seam().whenShown) seam().whenShown(seam().shown.last());
    // The hook runs before the answer is taken, so it sees the box as last recorded.
    return seam().answers.isEmpty() ? kOk : seam().answers.takeFirst();
  }
  QMessageBox box(iconFor(style), caption, text, QMessageBox::Ok, parent);
  box.exec();
  return kOk;
}

void MessageBox::setRecording(bool on) {
  seam().recording = on;
  seam().shown.clear();
  seam().answers.clear();
  seam().whenShown = nullptr;
}

QList<ShownMessage> MessageBox::takeShown() {
  QList<ShownMessage> shown;
  // Swapping empties the record, so each call returns only the boxes since the last one.
  shown.swap(seam().shown);
  return shown;
}

void MessageBox::setNextAnswer(int answer) {
  seam().answers.append(answer);
}

void MessageBox::setWhenShown(std::function<void(const ShownMessage&)> hook) {
  seam().whenShown = std::move(hook);
}

}  // namespace clipcase
