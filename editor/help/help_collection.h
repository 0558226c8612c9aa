// The help engine over one help file, with its collection (the list of
// registered files, the contents and the keyword index) and its full-text
// search index kept in the per-user cache directory, never beside the
// program, which may be read-only.
#pragma once

#include <QString>
#include <memory>

class QHelpEngine;

namespace clipcase {

class HelpCollection {
 public:
  // A collection for help files called `helpFileName`, kept in
  // `cacheDirectory`.  Nothing is opened yet.
  HelpCollection(const QString& cacheDirectory, const QString& helpFileName);
  ~HelpCollection();

  // Makes the collection hold the help file at `helpFilePath`, registering
  // it again (and indexing it for search) when it is new or has changed
  // since the collection last saw it.  Raises RuntimeError 75 when the file
  // cannot be read or is no help file, or the cache cannot be written.
  void load(const QString& helpFilePath);

  QHelpEngine& engine() { return *engine_; }
  // The loaded file's namespace, as its qthelp:// addresses begin.
  const QString& namespaceName() const { return namespace_; }

 private:
  // Opens the collection, making it where there is none.  One the engine
  // cannot open (a damaged cache) is made afresh: all it holds comes from
  // the help file.  False when neither works.
  bool openCollection();
  void registerOnly(const QString& helpFilePath);

  QString collectionFile_;
  std::unique_ptr<QHelpEngine> engine_;
  QString namespace_;
};

}  // namespace clipcase
