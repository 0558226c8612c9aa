// The search dialog's construction, apart from its behaviour: every control
// with its name, caption, design place and size in twips (places inside a
// frame count from the frame's corner), the etched rule and the tab order.
#pragma once

#include <array>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace clipcase {

struct Form2Ui {
  // The dialog's size in twips, where every caption fits its design size;
  // the dialog grows where one does not.
  static constexpr double kWidth = 3975;
  static constexpr double kHeight = 3480;

  QGroupBox* fieldFrame = nullptr;                       // Frame1
  std::array<QRadioButton*, 2> fieldOptions = {};        // Option1(0), Option1(1)
  QGroupBox* comparisonFrame = nullptr;                  // Frame2
  std::array<QRadioButton*, 11> comparisonOptions = {};  // Option7(0) to Option7(10)
  QLabel* phraseLabel = nullptr;                         // Label1
  QLineEdit* phraseBox = nullptr;                        // Text1
  QPushButton* searchButton = nullptr;                   // Command1
  QPushButton* cancelButton = nullptr;                   // Command2

  // Builds the dialog's contents, no option chosen and the phrase empty.
  void setupUi(QDialog* dialog);

 private:
  void createFieldFrame(QDialog* dialog);
  void createComparisonFrame(QDialog* dialog);
  void createPhrase(QDialog* dialog);
  void createRule(QDialog* dialog);
  void createButtons(QDialog* dialog);
  void setTabOrder();
  // Grows the controls their captions do not fit, and what holds them.
  void fitCaptions(QDialog* dialog);
};

}  // namespace clipcase
