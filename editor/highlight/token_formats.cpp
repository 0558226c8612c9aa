/*
 * Builds one character format per token kind from the palette's Base colour. For each kind, its
 * hue and saturation are stepped through lightness, starting at the middle, until the colour meets
 * kMinimumContrast against the background. Luminance and contrast follow the WCAG
 * relative-luminance formulas. tokenKindOf maps the library's element names onto these kinds.
 */
#include "highlight/token_formats.h"

#include <QFont>
#include <QHash>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace clipcase {

namespace {

double channel(double value) {
  // Turns a gamma-encoded sRGB channel (0 to 1) into linear light.
  return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The colour of `hue` nearest the middle lightness that still reads on
// `background`: darker on a light background, lighter on a dark one.
QColor readable(int hue, double saturation, const QColor& background) {
  // A background below 0.18 relative luminance counts as dark; lightness then rises from 0.5,
  // otherwise it falls.
  const bool darkBackground = luminance(background) < 0.18;
  QColor colour;
  // The 51 steps reach lightness 0 or 1, and when none of them meets the minimum, the last colour
  // tried is kept. On white (luminance 1), the colour needs a luminance of at most 1.05/4.5 − 0.05
  // ≈ 0.183.
  for (int step = 0; step <= 50; ++step) {
    const double lightness = darkBackground ? 0.5 + step * 0.01 : 0.5 - step * 0.01;
    colour = QColor::fromHslF(hue / 360.0, saturation, lightness);
    if (contrastRatio(colour, background) >= TokenFormats::kMinimumContrast) break;
  }
  return colour;
}

struct Look {
  TokenKind kind;
  int hue;
  double saturation;
  bool bold;
  bool italic;
};

// Each TokenKind before kCount has exactly one entry here, so format() never returns an unset
// format.
constexpr Look kLooks[] = {
    {TokenKind::kKeyword, 220, 0.85, true, false},
    {TokenKind::kType, 180, 0.80, false, false},
    {TokenKind::kComment, 110, 0.45, false, true},
    {TokenKind::kString, 5, 0.75, false, false},
    {TokenKind::kNumber, 285, 0.70, false, false},
    {TokenKind::kPreprocessor, 30, 0.90, false, false},
};

}  // namespace

bool tokenKindOf(const QString& element, TokenKind* kind) {
  static const QHash<QString, TokenKind> kinds = {
      {"keyword", TokenKind::kKeyword},      {"type", TokenKind::kType},
      {"usertype", TokenKind::kType},        {"classname", TokenKind::kType},
      {"predef_var", TokenKind::kType},      {"predef_func", TokenKind::kType},
      {"comment", TokenKind::kComment},      {"todo", TokenKind::kComment},
      {"string", TokenKind::kString},        {"regexp", TokenKind::kString},
      {"specialchar", TokenKind::kString},   {"number", TokenKind::kNumber},
      {"preproc", TokenKind::kPreprocessor},
  };
  const auto it = kinds.constFind(element);
  if (it == kinds.constEnd()) return false;
  *kind = *it;
  return true;
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // Lighter over darker, each plus 0.05: black on white gives (1+0.05)/(0+0.05) = 21, and equal
  // colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TokenFormats::TokenFormats(const QPalette& palette) {
  const QColor background = palette.color(QPalette::Active, QPalette::Base);
  for (const Look& look : kLooks) {
    QTextCharFormat format;
    format.setForeground(readable(look.hue, look.saturation, background));
    if (look.bold) format.setFontWeight(QFont::Bold);
    if (look.italic) format.setFontItalic(true);
    formats_[static_cast<size_t>(look.kind)] = format;
  }
}

const QTextCharFormat& TokenFormats::format(TokenKind kind) const {
  return formats_[static_cast<size_t>(kind)];
}

}  // namespace clipcase
