// The help window's page view: a text browser that reads qthelp:// pages,
// and the pictures and links inside them, out of the help engine, and hands
// links to the web or to mail to the desktop.
#pragma once

#include <QTextBrowser>

class QHelpEngineCore;

namespace clipcase {

class HelpBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  HelpBrowser(QHelpEngineCore& engine, QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override;

 private:
  QHelpEngineCore& engine_;
};

}  // namespace clipcase
