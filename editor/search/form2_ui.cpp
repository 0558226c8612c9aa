#include "search/form2_ui.h"

#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "app/spoken_names.h"
#include "app/twips_placement.h"
#include "datafile/data_file_schema.h"

namespace clipcase {

namespace {

// Design places and sizes, in twips.
struct Option {
  const char* caption;
  TwipsRect rect;  // inside its frame
};

constexpr TwipsRect kFieldFrameRect = {120, 120, 1935, 1455};
constexpr std::array<Option, 2> kFieldOptions = {{
    {kNameField, {120, 480, 1575, 255}},
    {kBodyField, {120, 840, 1575, 255}},
}};

// The wider step above "Has" sets the relational operators apart from the
// text operators.
constexpr TwipsRect kComparisonFrameRect = {2160, 120, 1695, 3255};
constexpr std::array<Option, 11> kComparisonOptions = {{
    {"=", {120, 360, 615, 195}},
    {">=", {120, 600, 615, 195}},
    {"<=", {120, 840, 615, 195}},
    {"<>", {120, 1080, 615, 195}},
    {"Has", {120, 1440, 615, 195}},
    {"StartsLike", {120, 1680, 1215, 195}},
    {"EndsLike", {120, 1920, 1095, 195}},
    {"StartLess", {120, 2160, 1335, 195}},
    {"EndLess", {120, 2400, 1455, 195}},
    {"StartGreater", {120, 2640, 1455, 195}},
    {"EndGreater", {120, 2880, 1335, 195}},
}};

constexpr TwipsRect kPhraseLabelRect = {120, 1800, 1935, 255};
constexpr TwipsRect kPhraseBoxRect = {120, 2040, 1935, 285};
constexpr TwipsRect kSearchButtonRect = {120, 2880, 975, 375};
constexpr TwipsRect kCancelButtonRect = {1080, 2880, 975, 375};

// The etched rule: a grey line with a white one just below it.
constexpr double kRuleLeft = 120;
constexpr double kRuleRight = 2040;
constexpr double kRuleGreyY = 2570;   // Line1(1)
constexpr double kRuleWhiteY = 2580;  // Line1(0)

template <size_t N>
void createOptions(QGroupBox* frame, const std::array<Option, N>& options, int controlArray,
                   std::array<QRadioButton*, N>& buttons) {
  for (size_t i = 0; i < N; ++i) {
    auto* button = new QRadioButton(QLatin1String(options[i].caption), frame);
    buttons[i] = placeInTwips(button, QStringLiteral("Option%1(%2)").arg(controlArray).arg(i),
                              options[i].rect);
  }
}

// Grows `control` to what its caption needs where its design size is too
// small for the face and scale in use, keeping its left edge and its
// vertical centre, so a column of options keeps its rhythm.
void growToCaption(QWidget* control) {
  const QSize hint = control->sizeHint();
  QRect r = control->geometry();
  if (hint.width() > r.width()) r.setWidth(hint.width());
  if (hint.height() > r.height()) {
    const int grow = hint.height() - r.height();
    r.setTop(r.top() - grow / 2);
    r.setHeight(hint.height());
  }
  control->setGeometry(r);
}

// Grows `container` so that its children, as grown, stay inside it with the
// design's margin at the right and bottom (and at the top for a frame's
// first option, under its title).
void growAroundChildren(QWidget* container, int margin) {
  QRect needed = container->rect();
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    needed |= child->geometry().adjusted(0, 0, margin, margin);
  }
  if (needed.top() < 0) {
    // A grown option reaching above the frame moves every option down.
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      child->move(child->x(), child->y() - needed.top());
    }
    needed.setTop(0);
  }
  container->resize(needed.size().expandedTo(container->minimumSizeHint()));
}

}  // namespace

void Form2Ui::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("Form2"));
  dialog->setWindowTitle(QStringLiteral("Search"));
  // A fixed dialog: a title and a close box, nothing to size or minimise.
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  dialog->setFixedSize(twipsToPixels(kWidth, dialog->logicalDpiX()),
                       twipsToPixels(kHeight, dialog->logicalDpiY()));
  // Made in the order of the focus chain, which then starts at the phrase
  // box right after the dialog itself.
  createPhrase(dialog);
  createRule(dialog);
  createButtons(dialog);
  createFieldFrame(dialog);
  createComparisonFrame(dialog);
  fitCaptions(dialog);
  setTabOrder();
}

void Form2Ui::fitCaptions(QDialog* dialog) {
  // The design sizes were made for one face at one scale; another face, a
  // larger font or the style's larger indicators must not cut a caption.
  const int margin = twipsToPixels(kFieldFrameRect.left, dialog->logicalDpiX());
  for (QRadioButton* option : fieldOptions) growToCaption(option);
  for (QRadioButton* option : comparisonOptions) growToCaption(option);
  for (QWidget* control : {static_cast<QWidget*>(phraseLabel), static_cast<QWidget*>(searchButton),
                           static_cast<QWidget*>(cancelButton)}) {
    growToCaption(control);
  }
  growAroundChildren(fieldFrame, margin);
  growAroundChildren(comparisonFrame, margin);
  // The buttons side by side, and the comparison frame right of everything
  // in the left column.
  if (cancelButton->x() < searchButton->geometry().right()) {
    cancelButton->move(searchButton->geometry().right(), cancelButton->y());
  }
  const int gap =
      twipsToPixels(kComparisonFrameRect.left - kFieldFrameRect.left - kFieldFrameRect.width,
                    dialog->logicalDpiX());
  int leftColumn = 0;
  for (QWidget* w : {static_cast<QWidget*>(fieldFrame), static_cast<QWidget*>(phraseLabel),
                     static_cast<QWidget*>(phraseBox), static_cast<QWidget*>(cancelButton)}) {
    leftColumn = std::max(leftColumn, w->geometry().right() + 1);
  }
  if (comparisonFrame->x() < leftColumn + gap) {
    comparisonFrame->move(leftColumn + gap, comparisonFrame->y());
  }
  QRect needed(QPoint(0, 0), dialog->minimumSize());
  for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    needed |= child->geometry().adjusted(0, 0, margin, margin);
  }
  dialog->setFixedSize(needed.size().expandedTo(dialog->minimumSize()));
}

void Form2Ui::createFieldFrame(QDialog* dialog) {
  fieldFrame = placeInTwips(new QGroupBox(QStringLiteral("Field to Search"), dialog),
                            QStringLiteral("Frame1"), kFieldFrameRect);
  createOptions(fieldFrame, kFieldOptions, 1, fieldOptions);
}

void Form2Ui::createComparisonFrame(QDialog* dialog) {
  comparisonFrame = placeInTwips(new QGroupBox(QStringLiteral("Comparison"), dialog),
                                 QStringLiteral("Frame2"), kComparisonFrameRect);
  createOptions(comparisonFrame, kComparisonOptions, 7, comparisonOptions);
}

void Form2Ui::createPhrase(QDialog* dialog) {
  phraseLabel = placeInTwips(new QLabel(QStringLiteral("Search Phrase:"), dialog),
                             QStringLiteral("Label1"), kPhraseLabelRect);
  phraseBox = placeInTwips(new QLineEdit(dialog), QStringLiteral("Text1"), kPhraseBoxRect);
  nameByLabel(phraseLabel, phraseBox);
}

void Form2Ui::createRule(QDialog* dialog) {
  lineInTwips(dialog, QStringLiteral("Line1(1)"), kRuleLeft, kRuleRight, kRuleGreyY,
              QColor(0x80, 0x80, 0x80));
  lineInTwips(dialog, QStringLiteral("Line1(0)"), kRuleLeft, kRuleRight, kRuleWhiteY,
              QColor(Qt::white));
}

void Form2Ui::createButtons(QDialog* dialog) {
  searchButton = placeInTwips(new QPushButton(QStringLiteral("Search"), dialog),
                              QStringLiteral("Command1"), kSearchButtonRect);
  cancelButton = placeInTwips(new QPushButton(QStringLiteral("Cancel"), dialog),
                              QStringLiteral("Command2"), kCancelButtonRect);
  // Neither is the default or the cancel button: a focused push button in a
  // dialog would otherwise take Enter.
  for (QPushButton* button : {searchButton, cancelButton}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

void Form2Ui::setTabOrder() {
  // The design's order is Frame1, Frame2, Text1, Label1, Command1, Command2,
  // then the options; frames and labels take no focus.
  QWidget* previous = phraseBox;
  auto chain = [&previous](QWidget* next) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  };
  chain(searchButton);
  chain(cancelButton);
  for (QRadioButton* option : fieldOptions) chain(option);
  for (QRadioButton* option : comparisonOptions) chain(option);
}

}  // namespace clipcase
