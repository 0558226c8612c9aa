// Colours the body box by the record's language.  Only how the text is
// drawn changes: the text, the undo stack and the modified flag stay as they
// are, and printing, copying and saving see the plain text.
//
// The language follows the record (see chooseLanguage): the name's
// extension, a first line that names one, or the default setting.  The
// library highlights a line at a time from the state the line before ended
// in, so an edit re-highlights from its line on, as far as the end states
// change.
#pragma once

#include <QString>
#include <QSyntaxHighlighter>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>

#include "highlight/block_states.h"
#include "highlight/language_choice.h"
#include "highlight/token_formats.h"

class QPlainTextEdit;

namespace srchilite {
class FormatterManager;
struct FormatterParams;
class SourceHighlighter;
}  // namespace srchilite

namespace clipcase {

class LanguageCatalogue;

class CodeHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  // A line longer than this is highlighted in pieces of about this length
  // (cut after a blank where one is near), each starting in the state the
  // one before ended in: the library's matching costs the square of a
  // line's length, and a 3 300-character line in one piece takes a good part
  // of a second.  A comment that runs to a piece's end and is closed only
  // by the line's end goes on to the line's end; a string that a piece cuts
  // ends with the piece.
  static constexpr int kPieceLength = 80;
  // The processor time one line may take: a line of real code takes well
  // under a millisecond, a 3 300-character one about one.
  static constexpr std::chrono::milliseconds kLineBudget{3};

  // Colours `box`, in its palette's colours, with the languages of
  // `catalogue`; starts with the default language and no name.
  explicit CodeHighlighter(QPlainTextEdit* box, const LanguageCatalogue& catalogue,
                           const QString& defaultLanguage = QStringLiteral("vbscript"));
  ~CodeHighlighter() override;

  // The record's name, as the name box shows it.  The choice is checked once
  // the current event is done: the name and the body of a record shown next
  // arrive one after the other.
  void setRecordName(const QString& name);
  // The default language (a language's name or "none"); re-highlights now
  // when the choice changes.
  void setDefaultLanguage(const QString& setting);
  QString defaultLanguage() const { return default_; }

  const LanguageChoice& choice() const { return choice_; }
  // Tests set another budget for a line (kLineBudget by default).
  void setLineBudget(std::chrono::nanoseconds budget) { lineBudget_ = budget; }
  // Chooses the language afresh from the name, the first line and the
  // default, and re-highlights the body when it changed.
  void refreshLanguage();
  // Highlights the whole body afresh, without a word to the box's listeners
  // (its text did not change).
  void recolourAll();

 signals:
  // The language in use, or why it is used, changed.
  void choiceChanged(const clipcase::LanguageChoice& choice);

 protected:
  void highlightBlock(const QString& text) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TokenFormatter;

  LanguageChoice currentChoice(const QString& firstLine) const;
  // Takes `choice`; true when its language differs from the one before (the
  // block states start over).
  bool adopt(const LanguageChoice& choice);
  void highlightPieces(const std::string& line);
  void colourToken(int start, int length, TokenKind kind);
  void startFromMainState();
  bool inMainState() const;
  static std::chrono::nanoseconds threadProcessorTime();

  QPlainTextEdit* box_;
  const LanguageCatalogue& catalogue_;
  QString name_;
  QString default_;
  LanguageChoice choice_;
  TokenFormats formats_;
  BlockStates states_;
  std::unique_ptr<srchilite::FormatterManager> formatters_;
  std::unique_ptr<srchilite::FormatterParams> params_;
  std::unique_ptr<srchilite::SourceHighlighter> engine_;  // null for plain text
  static constexpr int kMostStates = 50000;

  std::chrono::nanoseconds lineBudget_ = kLineBudget;
  bool started_ = false;  // whether choice_'s language was loaded
  bool startOverPending_ = false;
  int pieceStart_ = 0;  // where the piece being highlighted starts in its line
  // The last token coloured: where it ends in its line, and its kind.
  int lastTokenEnd_ = -1;
  TokenKind lastTokenKind_ = TokenKind::kKeyword;
  QTimer nameCheck_;
};

}  // namespace clipcase
