// What a screen reader speaks for a control: a caption without its
// access-key marks, and a label's caption given to the control it names.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace clipcase {

// `caption` as spoken: each access-key "&" removed ("&&" stays one "&"),
// the closing colon of a label's caption dropped, blanks trimmed.
QString spokenCaption(const QString& caption);

// Links `label` to `control`: the label becomes the control's buddy (its
// access key, where it has one, moves the focus there, and the accessibility
// tree relates the two), and the control's accessible name is the label's
// spoken caption.  Qt derives no name from a buddy for some controls (list
// and item views), so the name is set on every one alike.
void nameByLabel(QLabel* label, QWidget* control);

}  // namespace clipcase
