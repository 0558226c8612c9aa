#include "highlight/code_highlighter.h"

#include <srchilite/formatter.h>
#include <srchilite/formattermanager.h>
#include <srchilite/formatterparams.h>
#include <srchilite/sourcehighlighter.h>

#include <QEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <boost/make_shared.hpp>
#include <ctime>
#include <exception>

#include "highlight/language_catalogue.h"
#include "highlight/language_definitions.h"

namespace clipcase {

namespace {

// The library's element names that are drawn in colour.
constexpr const char* kColouredElements[] = {
    "keyword", "type",   "usertype", "classname",   "predef_var", "predef_func", "comment",
    "todo",    "string", "regexp",   "specialchar", "number",     "preproc"};

// Text drawn plain: the library reports it all the same.
class PlainText : public srchilite::Formatter {
 public:
  void format(const std::string&, const srchilite::FormatterParams*) override {}
};

// Where a piece of a long line that starts at `start` ends: at its length,
// or just after the last blank before that, so a word is rarely cut.
size_t pieceEnd(const std::string& line, size_t start) {
  const size_t limit = start + CodeHighlighter::kPieceLength;
  if (limit >= line.size()) return line.size();
  const size_t blank = line.find_last_of(" \t", limit - 1);
  if (blank != std::string::npos && blank > start + CodeHighlighter::kPieceLength / 2) {
    return blank + 1;
  }
  return limit;
}

}  // namespace

// Colours what the library reports as one element.
class CodeHighlighter::TokenFormatter : public srchilite::Formatter {
 public:
  TokenFormatter(CodeHighlighter& owner, TokenKind kind) : owner_(owner), kind_(kind) {}
  void format(const std::string& text, const srchilite::FormatterParams* params) override {
    if (params == nullptr || params->start < 0) return;
    owner_.colourToken(owner_.pieceStart_ + params->start, static_cast<int>(text.size()), kind_);
  }

 private:
  CodeHighlighter& owner_;
  TokenKind kind_;
};

CodeHighlighter::CodeHighlighter(QPlainTextEdit* box, const LanguageCatalogue& catalogue,
                                 const QString& defaultLanguage)
    : QSyntaxHighlighter(box),
      box_(box),
      catalogue_(catalogue),
      default_(defaultLanguage),
      formats_(box->palette()),
      formatters_(
          std::make_unique<srchilite::FormatterManager>(srchilite::FormatterPtr(new PlainText))),
      params_(std::make_unique<srchilite::FormatterParams>()) {
  for (const char* element : kColouredElements) {
    TokenKind kind;
    if (tokenKindOf(QLatin1String(element), &kind)) {
      formatters_->addFormatter(element, srchilite::FormatterPtr(new TokenFormatter(*this, kind)));
    }
  }
  nameCheck_.setSingleShot(true);
  nameCheck_.setInterval(0);
  connect(&nameCheck_, &QTimer::timeout, this, &CodeHighlighter::refreshLanguage);
  box->installEventFilter(this);
  adopt(currentChoice(QString()));
  setDocument(box->document());
}

CodeHighlighter::~CodeHighlighter() = default;

void CodeHighlighter::setRecordName(const QString& name) {
  name_ = name;
  nameCheck_.start();
}

void CodeHighlighter::setDefaultLanguage(const QString& setting) {
  default_ = setting;
  refreshLanguage();
}

LanguageChoice CodeHighlighter::currentChoice(const QString& firstLine) const {
  return chooseLanguage(catalogue_, name_, firstLine, default_);
}

void CodeHighlighter::refreshLanguage() {
  nameCheck_.stop();
  if (adopt(currentChoice(document()->firstBlock().text()))) recolourAll();
}

void CodeHighlighter::recolourAll() {
  // Only the formats change: the document would still report a change of
  // contents, which the box passes on as textChanged to whoever counts
  // or checks the text.
  const QSignalBlocker quiet(document());
  rehighlight();
}

bool CodeHighlighter::adopt(const LanguageChoice& choice) {
  const bool newLanguage = !started_ || choice.language != choice_.language;
  if (!newLanguage && choice == choice_) return false;
  choice_ = choice;
  started_ = true;
  if (newLanguage) {
    engine_.reset();
    states_.startOver();
    if (choice.language != nullptr) {
      srchilite::HighlightStatePtr main =
          languageDefinition(catalogue_.directory(), choice.language->definition);
      if (main) {
        engine_ = std::make_unique<srchilite::SourceHighlighter>(main);
        engine_->setFormatterManager(formatters_.get());
        engine_->setOptimize(false);  // every token reports its own start
        engine_->setFormatterParams(params_.get());
      }
    }
  }
  emit choiceChanged(choice_);
  return newLanguage;
}

void CodeHighlighter::highlightBlock(const QString& text) {
  // The first line may name the language: a change re-highlights every line
  // after it, as their end states all change with it.
  if (currentBlock().blockNumber() == 0) adopt(currentChoice(text));
  if (!engine_) {
    setCurrentBlockState(-1);
    return;
  }
  if (!states_.restore(previousBlockState(), *engine_)) startFromMainState();
  // One byte per UTF-16 unit, so a byte's place is the character's; a
  // character past Latin-1 reads as "?", which no keyword holds.
  const QByteArray bytes = text.toLatin1();
  try {
    highlightPieces(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
  } catch (const std::exception&) {
    // The regular expression library gives up on a match that backtracks
    // too far: the rest of the line stays plain and the next starts afresh.
    startFromMainState();
  }
  setCurrentBlockState(states_.numberOf(*engine_));
  // States the library makes afresh for each line (a heredoc's end word)
  // pile up as the user types: past a bound the table starts over, once the
  // current event is done, with the whole body highlighted anew.
  if (states_.size() > kMostStates && !startOverPending_) {
    startOverPending_ = true;
    QTimer::singleShot(0, this, [this] {
      startOverPending_ = false;
      states_.startOver();
      recolourAll();
    });
  }
}

void CodeHighlighter::highlightPieces(const std::string& line) {
  const std::chrono::nanoseconds started = threadProcessorTime();
  size_t start = 0;
  do {
    // A line made to be slow (thousands of tokens, escapes that backtrack)
    // stops being coloured when its budget is spent: the rest stays plain,
    // and the next line goes on from the state reached.
    if (start > 0 && threadProcessorTime() - started > lineBudget_) break;
    const size_t end = pieceEnd(line, start);
    pieceStart_ = static_cast<int>(start);
    lastTokenEnd_ = -1;
    params_->start = 0;
    engine_->highlightParagraph(line.substr(start, end - start));
    start = end;
    // A comment that runs to the piece's end and ended with it ran to the
    // end of the line: "// ..." goes on in the next piece, which is comment
    // too, and needs no matching.
    if (start < line.size() && lastTokenEnd_ == static_cast<int>(end) &&
        lastTokenKind_ == TokenKind::kComment && inMainState()) {
      colourToken(static_cast<int>(start), static_cast<int>(line.size() - start),
                  TokenKind::kComment);
      break;
    }
  } while (start < line.size());
  pieceStart_ = 0;
}

std::chrono::nanoseconds CodeHighlighter::threadProcessorTime() {
  // The thread's own processor time: a busy machine does not shorten the
  // budget.
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

bool CodeHighlighter::inMainState() const {
  const srchilite::HighlightStateStackPtr stack = engine_->getStateStack();
  return engine_->getCurrentState() == engine_->getMainState() && (!stack || stack->empty());
}
void CodeHighlighter::colourToken(int start, int length, TokenKind kind) {
  setFormat(start, length, formats_.format(kind));
  lastTokenEnd_ = start + length;
  lastTokenKind_ = kind;
}

void CodeHighlighter::startFromMainState() {
  engine_->setCurrentState(engine_->getMainState());
  engine_->setStateStack(boost::make_shared<srchilite::HighlightStateStack>());
}

bool CodeHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::PaletteChange) {
    formats_ = TokenFormats(box_->palette());
    recolourAll();
  }
  return QSyntaxHighlighter::eventFilter(watched, event);
}

}  // namespace clipcase
