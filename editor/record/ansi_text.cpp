#include "record/ansi_text.h"

#include <QList>
#include <algorithm>
#include <array>

namespace clipcase {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
// The five bytes the code page leaves undefined stand for the C1 control
// of the same number, so every byte comes back as it went out.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char16_t decodeByte(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t{byte};
}

// Byte to character, all 256 of them.
constexpr std::array<char16_t, 256> kDecode = [] {
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[static_cast<size_t>(b)] = decodeByte(static_cast<unsigned char>(b));
  return table;
}();

// Character to byte: the table's inverse, '?' for a character the code page
// cannot hold.
char encodeCodePoint(uint codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<char>(codePoint);
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return '?';
}

bool isBlank(char c) {
  return c == ' ';
}

}  // namespace

std::string toAnsi(const QString& text) {
  // One byte per code point, so a character outside the Basic Multilingual
  // Plane is one "?", not two.
  const QList<uint> codePoints = text.toUcs4();
  std::string bytes;
  bytes.reserve(static_cast<size_t>(codePoints.size()));
  for (uint codePoint : codePoints) bytes.push_back(encodeCodePoint(codePoint));
  return bytes;
}

QString fromAnsi(const std::string& bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  for (size_t i = 0; i < bytes.size(); ++i) {
    text[static_cast<qsizetype>(i)] = QChar(kDecode[static_cast<unsigned char>(bytes[i])]);
  }
  return text;
}

QString bodyToStored(const QString& shown) {
  QString stored = shown;
  stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return stored;
}

QString bodyToShown(const QString& stored) {
  QString shown = stored;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

int storedLength(const QString& shown) {
  return static_cast<int>(bodyToStored(shown).toUcs4().size());
}

std::string storedForm(std::string bytes, int length) {
  if (length < 0) length = 0;
  if (bytes.size() > static_cast<size_t>(length)) bytes.resize(static_cast<size_t>(length));
  size_t end = bytes.size();
  while (end > 0 && isBlank(bytes[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && isBlank(bytes[begin])) ++begin;
  return bytes.substr(begin, end - begin);
}

TextLoss lossOnStoring(const QString& text, int length) {
  const QList<uint> codePoints = text.toUcs4();
  qsizetype end = codePoints.size();
  while (end > 0 && codePoints[end - 1] == ' ') --end;
  TextLoss loss;
  loss.cut = static_cast<int>(std::max<qsizetype>(0, end - length));
  const qsizetype kept = std::min<qsizetype>(end, std::max(length, 0));
  for (qsizetype i = 0; i < kept; ++i) {
    const uint codePoint = codePoints[i];
    if (codePoint != '?' && encodeCodePoint(codePoint) == '?') ++loss.replaced;
  }
  return loss;
}

}  // namespace clipcase
