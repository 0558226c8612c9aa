// The languages the body box can be coloured in: GNU Source-highlight's
// language definitions (one ".lang" file each) and the names its lang.map
// gives them, file extensions among them ("py", "sh", "cpp").
#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace clipcase {

struct Language {
  QString name;        // the definition's own name: "python", "sh", "vbscript"
  QString definition;  // its file: "python.lang"
  QString title;       // what a menu shows: "Python", "Shell"
};

class LanguageCatalogue {
 public:
  // Reads `directory`/lang.map.  A missing or unreadable map leaves the
  // catalogue empty: the body is then shown as plain text.  Names whose
  // definition file is not in the directory are left out.
  explicit LanguageCatalogue(const QString& directory);
  // The catalogue of the installed library's own data directory.
  static const LanguageCatalogue& installed();
  // The directory the library keeps its definitions in.
  static QString installedDirectory();

  QString directory() const { return directory_; }
  // Every language with a definition, by title.
  const std::vector<Language>& languages() const { return languages_; }
  // The language lang.map gives `name` ("python", "bash", "py"), tried as
  // written and then in lower case; null when it names none.
  const Language* forName(const QString& name) const;
  // The language of a file name's extension, as lang.map reads it: as
  // written, then in lower case ("sort.c" is C, "list.C" C++, "TOOL.PY"
  // Python); null without an extension that names one.
  const Language* forFileName(const QString& fileName) const;

 private:
  void add(const QString& name, const QString& definition);

  QString directory_;
  std::vector<Language> languages_;
  QHash<QString, int> byName_;  // lang.map's names (and a few of ours), to languages_
};

}  // namespace clipcase
