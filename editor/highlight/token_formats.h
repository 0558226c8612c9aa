// How each kind of token is drawn in the body box, taken from the window's
// palette so that it reads on a light background and on a dark one alike.
#pragma once

#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <array>

class QPalette;

namespace clipcase {

enum class TokenKind { kKeyword, kType, kComment, kString, kNumber, kPreprocessor, kCount };

// The kind the library's element name stands for ("keyword", "preproc",
// "todo"), or false for text drawn plain ("normal", "symbol").
bool tokenKindOf(const QString& element, TokenKind* kind);

// The ratio of the two colours' relative luminances (1 to 21), as readability
// guidelines measure contrast.
double contrastRatio(const QColor& a, const QColor& b);

class TokenFormats {
 public:
  // Every token's colour is at least this contrasted with the background.
  static constexpr double kMinimumContrast = 4.5;

  explicit TokenFormats(const QPalette& palette);

  const QTextCharFormat& format(TokenKind kind) const;

 private:
  std::array<QTextCharFormat, static_cast<size_t>(TokenKind::kCount)> formats_;
};

}  // namespace clipcase
