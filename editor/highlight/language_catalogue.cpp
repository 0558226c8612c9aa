#include "highlight/language_catalogue.h"

#include <srchilite/langmap.h>
#include <srchilite/settings.h>

#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace clipcase {

namespace {

// Names people know languages by; a definition not named here shows its own
// name with a capital.
const QHash<QString, QString>& titles() {
  static const QHash<QString, QString> table = {
      {"ada", "Ada"},
      {"asm", "Assembler"},
      {"awk", "Awk"},
      {"bat", "Batch"},
      {"c", "C"},
      {"caml", "OCaml"},
      {"cobol", "COBOL"},
      {"coffeescript", "CoffeeScript"},
      {"cpp", "C++"},
      {"csharp", "C#"},
      {"css", "CSS"},
      {"d", "D"},
      {"desktop", "INI"},
      {"diff", "Diff"},
      {"erlang", "Erlang"},
      {"fortran", "Fortran"},
      {"go", "Go"},
      {"haskell", "Haskell"},
      {"haskell_literate", "Haskell (literate)"},
      {"html", "HTML"},
      {"java", "Java"},
      {"javascript", "JavaScript"},
      {"json", "JSON"},
      {"latex", "LaTeX"},
      {"lisp", "Lisp"},
      {"lua", "Lua"},
      {"makefile", "Makefile"},
      {"nohilite", "Text"},
      {"pascal", "Pascal"},
      {"perl", "Perl"},
      {"php", "PHP"},
      {"postscript", "PostScript"},
      {"proto", "Protocol Buffers"},
      {"python", "Python"},
      {"r", "R"},
      {"ruby", "Ruby"},
      {"rust", "Rust"},
      {"scala", "Scala"},
      {"sh", "Shell"},
      {"sql", "SQL"},
      {"tcl", "Tcl"},
      {"vbscript", "Visual Basic"},
  };
  return table;
}

// Names lang.map lacks that snippets use: Visual Basic's own extensions and
// the interpreters a "#!" line names and Emacs's modes.  lang.map's own entry wins.
const QHash<QString, QString>& ourNames() {
  static const QHash<QString, QString> table = {
      {"vb", "vbscript.lang"},
      {"bas", "vbscript.lang"},
      {"frm", "vbscript.lang"},
      {"node", "javascript.lang"},
      {"nodejs", "javascript.lang"},
      {"dash", "sh.lang"},
      {"zsh", "sh.lang"},
      {"tclsh", "tcl.lang"},
      {"wish", "tcl.lang"},
      {"gawk", "awk.lang"},
      {"mawk", "awk.lang"},
      {"nawk", "awk.lang"},
      {"rscript", "r.lang"},
      // Emacs modes.
      {"c++", "cpp.lang"},
      {"shell-script", "sh.lang"},
      {"cperl", "perl.lang"},
      {"js2", "javascript.lang"},
      {"emacs-lisp", "lisp.lang"},
      {"visual-basic", "vbscript.lang"},
      {"vbnet", "vbscript.lang"},
  };
  return table;
}

QString titleOf(const QString& name) {
  const QString known = titles().value(name);
  if (!known.isEmpty()) return known;
  QString title = name;
  if (!title.isEmpty()) title[0] = title[0].toUpper();
  return title;
}

}  // namespace

LanguageCatalogue::LanguageCatalogue(const QString& directory) : directory_(directory) {
  std::vector<std::pair<QString, QString>> entries;
  try {
    srchilite::LangMap map(directory.toStdString(), "lang.map");
    map.open();
    for (auto it = map.begin(); it != map.end(); ++it) {
      entries.emplace_back(QString::fromStdString(it->first), QString::fromStdString(it->second));
    }
  } catch (...) {  // no map, or one the library cannot parse: plain text only
    entries.clear();
  }
  for (const auto& [name, definition] : entries) add(name, definition);
  for (auto it = ourNames().begin(); it != ourNames().end(); ++it) {
    if (!byName_.contains(it.key())) add(it.key(), it.value());
  }
  // Titles sort the list; the names are looked up by index, so renumber.
  std::vector<Language> sorted = languages_;
  std::sort(sorted.begin(), sorted.end(), [](const Language& a, const Language& b) {
    return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
  });
  QHash<QString, int> position;
  for (int i = 0; i < static_cast<int>(sorted.size()); ++i) position.insert(sorted[i].name, i);
  for (auto it = byName_.begin(); it != byName_.end(); ++it) {
    it.value() = position.value(languages_[static_cast<size_t>(it.value())].name);
  }
  languages_ = std::move(sorted);
}

void LanguageCatalogue::add(const QString& name, const QString& definition) {
  if (name.isEmpty() || !definition.endsWith(QLatin1String(".lang"))) return;
  // A name whose file is missing (lang.map names a few the package lacks) or
  // that reaches outside the directory names no language.
  if (definition.contains(u'/') || !QFileInfo(directory_ + u'/' + definition).isFile()) return;
  const QString own = definition.chopped(5);
  auto known = std::find_if(languages_.begin(), languages_.end(), [&](const Language& language) {
    return language.definition == definition;
  });
  if (known == languages_.end()) {
    languages_.push_back({own, definition, titleOf(own)});
    known = languages_.end() - 1;
  }
  const int index = static_cast<int>(known - languages_.begin());
  byName_.insert(name, index);
  if (!byName_.contains(own)) byName_.insert(own, index);
}

const Language* LanguageCatalogue::forName(const QString& name) const {
  for (const QString& key : {name, name.toLower()}) {
    const auto it = byName_.constFind(key);
    if (it != byName_.constEnd()) return &languages_[static_cast<size_t>(*it)];
  }
  return nullptr;
}

const Language* LanguageCatalogue::forFileName(const QString& fileName) const {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  if (dot < 0 || dot + 1 == fileName.size()) return nullptr;
  const QString extension = fileName.mid(dot + 1);
  // An extension is one word: "notes. python" names no language.
  if (extension.contains(u' ')) return nullptr;
  return forName(extension);
}

QString LanguageCatalogue::installedDirectory() {
  // The library's own directory, as it was built: not the environment
  // variable or the per-user file the library's command-line tool reads.
  return QString::fromStdString(srchilite::Settings::getDefaultDataDir());
}

const LanguageCatalogue& LanguageCatalogue::installed() {
  static const LanguageCatalogue catalogue(installedDirectory());
  return catalogue;
}

}  // namespace clipcase
