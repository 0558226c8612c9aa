/*
 * Runs the two help commands: each first goes through open, which finds the file, creates the
 * single HelpCollection and HelpWindow on first use and loads the collection again on every call;
 * then it shows either the contents or the page whose identifier is the context number. Any other
 * command, or a context number with no topic, raises RuntimeError.
 */
#include "help/qt_help_viewer.h"

#include <QHelpEngine>
#include <QHelpLink>
#include <QUrl>

#include "app/runtime_error.h"
#include "app/user_directories.h"
#include "help/help_collection.h"
#include "help/help_file_location.h"
#include "help/help_window.h"

namespace clipcase {

QtHelpViewer::QtHelpViewer(QString programDirectory, QString cacheDirectory)
    : programDirectory_(std::move(programDirectory)), cacheDirectory_(std::move(cacheDirectory)) {}

std::shared_ptr<HelpViewer> QtHelpViewer::forProgram(const QString& programDirectory) {
  return std::make_shared<QtHelpViewer>(programDirectory, userCacheDirectory());
}

QtHelpViewer::~QtHelpViewer() {
  // The window goes before the collection, since it holds widgets of the collection's engine.
  window_.reset();
  collection_.reset();
}

void QtHelpViewer::show(const QString& helpFile, int command, int context) {
  switch (command) {
    case kFinder:
      open(helpFile).showContents(firstTopic());
      return;
    case kContext: {
      HelpWindow& window = open(helpFile);
      const QList<QHelpLink> topics =
          collection_->engine().documentsForIdentifier(QString::number(context));
      if (topics.isEmpty()) {
        throw RuntimeError(kInvalidCallError,
                           QStringLiteral("Invalid procedure call or argument: the help file %1 "
                                          "has no topic with context number %2.")
                               .arg(helpFile)
                               .arg(context));
      }
      window.showPage(topics.first().url);
      return;
    }
    default:
      throw RuntimeError(
          kInvalidCallError,
          QStringLiteral("Invalid procedure call or argument: help command %1.").arg(command));
  }
}

HelpWindow& QtHelpViewer::open(const QString& helpFile) {
  const QString path = findHelpFile(programDirectory_, helpFile);
  // The collection is named after the first help file asked for; a later call with another file
  // reuses it.
  if (!collection_) collection_ = std::make_unique<HelpCollection>(cacheDirectory_, helpFile);
  collection_->load(path);
  if (!window_) window_ = std::make_unique<HelpWindow>(collection_->engine());
  return *window_;
}

QUrl QtHelpViewer::firstTopic() const {
  // The file's start page, the first entry of its contents.
  const QList<QUrl> starts =
      collection_->engine().files(collection_->namespaceName(), QString(), QStringLiteral("html"));
  const QUrl start(QStringLiteral("qthelp://%1/help/index.html").arg(collection_->namespaceName()));
  // Prefers help/index.html in the file's namespace, otherwise the first HTML file the engine
  // lists, or an empty URL when it lists none.
  return starts.contains(start) ? start : (starts.isEmpty() ? QUrl() : starts.first());
}

}  // namespace clipcase
