#include "help/help_browser.h"

#include <QDesktopServices>
#include <QHelpEngineCore>

namespace clipcase {

namespace {

const QString kHelpScheme = QStringLiteral("qthelp");

}  // namespace

HelpBrowser::HelpBrowser(QHelpEngineCore& engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
  setObjectName(QStringLiteral("helpPage"));
  setOpenLinks(true);
  setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  const QUrl url = name.isRelative() ? source().resolved(name) : name;
  if (url.scheme() == kHelpScheme) return engine_.fileData(url);
  return QTextBrowser::loadResource(type, url);
}

void HelpBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type) {
  const QUrl resolved = url.isRelative() ? source().resolved(url) : url;
  if (resolved.scheme() == kHelpScheme) {
    QTextBrowser::doSetSource(resolved, type);
  } else {
    // A page of the help never leaves the help: the web and mail open in
    // the desktop's own programs.
    QDesktopServices::openUrl(resolved);
  }
}

}  // namespace clipcase
