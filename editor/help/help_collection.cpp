#include "help/help_collection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpSearchEngine>

#include "app/runtime_error.h"

namespace clipcase {

namespace {

const QString kStampKey = QStringLiteral("clipcase/helpFileStamp");

RuntimeError accessError(const QString& what) {
  return RuntimeError(kPathFileAccessError, QStringLiteral("Path/File access error: ") + what);
}

// What identifies one version of the help file: where it is, its size and
// when it was written.
QString stampOf(const QFileInfo& file) {
  return QStringLiteral("%1|%2|%3")
      .arg(file.canonicalFilePath())
      .arg(file.size())
      .arg(file.lastModified().toMSecsSinceEpoch());
}

}  // namespace

HelpCollection::HelpCollection(const QString& cacheDirectory, const QString& helpFileName) {
  const QDir helpCache(QDir(cacheDirectory).filePath(QStringLiteral("help")));
  collectionFile_ = helpCache.filePath(QFileInfo(helpFileName).completeBaseName() + ".qhc");
  engine_ = std::make_unique<QHelpEngine>(collectionFile_);
  // The collection is ours to write: it records the registered file.
  engine_->setReadOnly(false);
}

HelpCollection::~HelpCollection() = default;

void HelpCollection::load(const QString& helpFilePath) {
  const QFileInfo file(helpFilePath);
  if (!file.isReadable()) {
    throw accessError(QStringLiteral("the help file %1 cannot be read.").arg(helpFilePath));
  }
  const QString stamp = stampOf(file);
  if (!namespace_.isEmpty() && engine_->customValue(kStampKey).toString() == stamp) return;

  if (!QDir().mkpath(QFileInfo(collectionFile_).absolutePath()) || !openCollection()) {
    throw accessError(QStringLiteral("the help cache %1 cannot be written. %2")
                          .arg(collectionFile_, engine_->error()));
  }
  const QString name = QHelpEngineCore::namespaceName(file.absoluteFilePath());
  if (name.isEmpty()) {
    throw accessError(QStringLiteral("%1 is not a help file.").arg(helpFilePath));
  }
  if (engine_->customValue(kStampKey).toString() != stamp ||
      !engine_->registeredDocumentations().contains(name)) {
    registerOnly(file.absoluteFilePath());
    engine_->setCustomValue(kStampKey, stamp);
    engine_->searchEngine()->reindexDocumentation();
  } else {
    // Indexes the file only when the search index lacks it (a cache
    // cleaned in part).
    engine_->searchEngine()->scheduleIndexDocumentation();
  }
  namespace_ = name;
}

bool HelpCollection::openCollection() {
  if (engine_->setupData()) return true;
  if (!QFile::exists(collectionFile_) || !QFile::remove(collectionFile_)) return false;
  return engine_->setupData();
}

void HelpCollection::registerOnly(const QString& helpFilePath) {
  // The collection holds one file: an older build's or another copy's goes.
  for (const QString& registered : engine_->registeredDocumentations()) {
    engine_->unregisterDocumentation(registered);
  }
  if (!engine_->registerDocumentation(helpFilePath)) {
    throw accessError(QStringLiteral("the help file %1 cannot be opened. %2")
                          .arg(helpFilePath, engine_->error()));
  }
  // Contents and index follow the file just registered.
  engine_->contentModel()->createContents(QString());
  engine_->indexModel()->createIndex(QString());
}

}  // namespace clipcase
