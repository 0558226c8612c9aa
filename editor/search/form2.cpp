#include "search/form2.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "app/twips.h"
#include "datafile/store_reference.h"
#include "dialogs/message_box.h"
#include "record/ansi_text.h"

namespace clipcase {

namespace {

// The caption of the chosen option, the first in index order; none when no
// option is chosen.
template <size_t N>
std::optional<QString> chosenCaption(const std::array<QRadioButton*, N>& options) {
  for (const QRadioButton* option : options) {
    if (option->isChecked()) return option->text();
  }
  return std::nullopt;
}

// Only blanks count as nothing: a tab is a character to search for.
bool blanksOnly(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

}  // namespace

Form2::Form2(StoreReference& store, ModalDialogs& dialogs, QWidget* parent)
    : QDialog(parent), store_(store), dialogs_(dialogs) {
  ui_.setupUi(this);
  ui_.phraseBox->installEventFilter(this);
  ui_.phraseBox->setFocus();
  connect(ui_.searchButton, &QPushButton::clicked, this, &Form2::search);
  connect(ui_.cancelButton, &QPushButton::clicked, this, &Form2::cancel);
  placeOnScreen();
}

void Form2::placeOnScreen() {
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const double dpiX = logicalDpiX();
  const double dpiY = logicalDpiY();
  // In twips, with fractional division: centred across, and a quarter of the
  // free height from the top rather than the middle.  The design size
  // counts unless the captions made the dialog larger.
  const double width = std::max(Form2Ui::kWidth, pixelsToTwips(this->width(), dpiX));
  const double height = std::max(Form2Ui::kHeight, pixelsToTwips(this->height(), dpiY));
  const double left = (pixelsToTwips(area.width(), dpiX) - width) / 2;
  const double top = (pixelsToTwips(area.height(), dpiY) - height) / 4;
  move(area.x() + twipsToPixels(left, dpiX), area.y() + twipsToPixels(top, dpiY));
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
  // Typing into the phrase box replaces the phrase it had.
  if (watched == ui_.phraseBox && event->type() == QEvent::FocusIn) ui_.phraseBox->selectAll();
  return QDialog::eventFilter(watched, event);
}

void Form2::keyPressEvent(QKeyEvent* event) {
  // The dialog has no cancel button: Escape closes nothing.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Form2::closeEvent(QCloseEvent* event) {
  // Closed through the window frame: as Cancel, and the dialog is only
  // hidden, so its entries and place stay.
  searchCancelled_ = true;
  QDialog::closeEvent(event);
}

std::optional<SearchCriteria> Form2::checkedEntries() {
  const std::optional<QString> field = chosenCaption(ui_.fieldOptions);
  if (!field) {
    MessageBox::show(dialogs_, this, QStringLiteral("Please select a field to search "),
                     MessageBox::kExclamation, QStringLiteral("No field specified"));
    return std::nullopt;
  }
  const std::optional<QString> comparison = chosenCaption(ui_.comparisonOptions);
  if (!comparison) {
    MessageBox::show(dialogs_, this, QStringLiteral("Please select a comparison operator"),
                     MessageBox::kExclamation, QStringLiteral("No comparison operator specified"));
    return std::nullopt;
  }
  const QString phrase = ui_.phraseBox->text();
  if (blanksOnly(phrase)) {
    MessageBox::show(dialogs_, this, QStringLiteral("Please enter a search parameter"),
                     MessageBox::kExclamation, QStringLiteral("No search parameter specified"));
    return std::nullopt;
  }
  return SearchCriteria{*field, *comparison, phrase};
}

void Form2::search() {
  const std::optional<SearchCriteria> criteria = checkedEntries();
  if (!criteria) return;
  lastSearch_ = criteria;
  try {
    // The phrase goes as typed; the store trims and upper-cases it itself.
    store_.get().FindFirst(toAnsi(criteria->field), toAnsi(criteria->comparison),
                           tessel32::FieldValue::Text(toAnsi(criteria->phrase)));
  } catch (...) {
    // An error must not unwind through the dialog's event loop: keep it for
    // Find First, which raises it once the dialog has gone.
    searchError_ = std::current_exception();
    done(Rejected);
    return;
  }
  searchCancelled_ = false;
  done(Accepted);
}

void Form2::cancel() {
  searchCancelled_ = true;
  done(Rejected);
}

void Form2::rethrowSearchError() {
  if (std::exception_ptr error = std::exchange(searchError_, nullptr)) {
    std::rethrow_exception(error);
  }
}

}  // namespace clipcase
