/*
 * Converts text between Windows-1252 and UTF-8, both ways resting on the store's ByteOf1252 and
 * CharacterOf1252. Going out, every byte passes through a table built once. Coming in, each UTF-8
 * character is decoded, checked and mapped back. A character with no byte becomes "?" and is
 * counted, and the first broken sequence stops the encoding with its offset.
 */
#include "code_page.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace tessel_convert {

namespace {

// Writes three bytes at most, the room each table entry has: U+20AC becomes E2 82 AC.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The UTF-8 form of every byte, made once: an export turns every stored
// byte through it.
struct Utf8Table {
  std::array<char, 256 * 3> bytes{};
  std::array<unsigned char, 256> sizes{};
  Utf8Table() {
    for (int b = 0; b < 256; ++b) {
      std::string one;
      AppendUtf8(CharacterOf1252(static_cast<unsigned char>(b)), one);
      sizes[b] = static_cast<unsigned char>(one.size());
      for (size_t i = 0; i < one.size(); ++i) bytes[3 * b + i] = one[i];
    }
  }
};

// Built on first use and only once, even when threads call it together.
const Utf8Table& Table() {
  static const Utf8Table table;
  return table;
}

// Decodes one UTF-8 character at `at`; nullopt for a broken sequence
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra;
  char32_t c;
  char32_t least;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // The lead needs `extra` bytes after it: an E2 lead with one byte left is broken, not read past
  // the end.
  if (text.size() - at <= static_cast<size_t>(extra)) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // Rejects overlong forms such as C0 80, which decodes to 0, below its least value of 0x80.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at += extra + 1;
  return c;
}

}  // namespace

void AppendUtf8From1252(std::string_view bytes, std::string& out) {
  const Utf8Table& table = Table();
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else {
      out.append(&table.bytes[3 * b], table.sizes[b]);
    }
  }
}

std::string Utf8From1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  AppendUtf8From1252(bytes, out);
  return out;
}

EncodedInto EncodeTo1252(std::string_view utf8, char* out) {
  EncodedInto result;
  const char* in = utf8.data();
  const size_t size = utf8.size();
  size_t written = 0;
  for (size_t at = 0; at < size;) {
    // Runs of ASCII, the most of any text, eight bytes at a time.
    while (size - at >= 8) {
      uint64_t eight;
      std::memcpy(&eight, in + at, 8);
      // Any byte with its top bit set ends the fast path, and that block goes through the
      // byte-wise steps below.
      if ((eight & 0x8080808080808080u) != 0) break;
      std::memcpy(out + written, &eight, 8);
      at += 8;
      written += 8;
    }
    if (at == size) break;
    const auto lead = static_cast<unsigned char>(in[at]);
    if (lead < 0x80) {
      out[written++] = static_cast<char>(lead);
      ++at;
      continue;
    }
    const size_t start = at;
    const std::optional<char32_t> c = DecodeUtf8(utf8, at);
    if (!c) {
      // Stops at the first broken sequence; `size` then counts only the bytes written before it.
      result.invalidAt = start;
      break;
    }
    if (const std::optional<unsigned char> byte = ByteOf1252(*c)) {
      out[written++] = static_cast<char>(*byte);
    } else {
      // Every unmappable character is counted, but only the first is kept, for the message.
      if (result.unmappable++ == 0) result.firstUnmappable = *c;
      out[written++] = '?';
    }
  }
  result.size = written;
  return result;
}

Encoded EncodeTo1252(std::string_view utf8) {
  Encoded result;
  // Sized to the UTF-8 length, the most the 1252 form can take, then cut to what was written.
  result.bytes.resize(utf8.size());
  const EncodedInto into = EncodeTo1252(utf8, result.bytes.data());
  result.bytes.resize(into.size);
  result.unmappable = into.unmappable;
  result.firstUnmappable = into.firstUnmappable;
  result.invalidAt = into.invalidAt;
  return result;
}

std::string CharacterName(char32_t character) {
  char name[16];
  // Four hex digits at least, more when needed: U+00E9, U+1F600.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

}  // namespace tessel_convert
