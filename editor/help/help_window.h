// The help window: the help file's topics (Contents, Index and full-text
// Search tabs) beside the page view.  One window serves the whole run; it is
// not modal and does not keep the program running once the main window has
// closed.
#pragma once

#include <QMainWindow>
#include <QUrl>

class QHelpEngine;
class QLineEdit;
class QTabWidget;

namespace clipcase {

class HelpBrowser;

class HelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit HelpWindow(QHelpEngine& engine, QWidget* parent = nullptr);

  // Brings the window up with the Contents tab in front, on the first
  // topic when it shows no page yet.
  void showContents(const QUrl& firstTopic);
  // Brings the window up on the page at `url`.
  void showPage(const QUrl& url);

  HelpBrowser* page() const { return page_; }
  QTabWidget* tabs() const { return tabs_; }
  QHelpEngine& engine() const { return engine_; }

  static const QString kTitle;

 private:
  QWidget* createIndexTab();
  QWidget* createSearchTab();
  void createActions();
  void bringUp();
  void updateTitle();
  void focusTab(int index);
  void markInContents();
  void openContents();

  QHelpEngine& engine_;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* indexFilter_ = nullptr;
  QWidget* searchQuery_ = nullptr;
  HelpBrowser* page_ = nullptr;
};

}  // namespace clipcase
