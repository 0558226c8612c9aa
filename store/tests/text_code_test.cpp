// The store's codec and trim, as the conversions and the editor use them.
#include "tessel32/text_code.h"

#include <gtest/gtest.h>

#include <string>

namespace tessel32 {
namespace {

TEST(TextCodeTest, EveryByteComesBackThroughItsCharacter) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(ByteOf1252(CharacterOf1252(byte)), byte) << b;
  }
}

TEST(TextCodeTest, CharactersAndTheirBytes) {
  const struct {
    char32_t character;
    std::optional<unsigned char> byte;
  } cases[] = {
      {U'A', 'A'},
      {U'\0', 0x00},
      {U'\u20AC', 0x80},  // euro sign
      {U'\u0081', 0x81},
      {U'\u009D', 0x9D},  // undefined bytes: C1 controls
      {U'\u0178', 0x9F},
      {U'\u00A0', 0xA0},
      {U'\u00FF', 0xFF},
      {U'\u2122', 0x99},
      {U'\u0080', std::nullopt},  // the C1 control 80 is the euro's byte's, not its own
      {U'\u0100', std::nullopt},
      {U'\u2603', std::nullopt},
      {U'\U0001F600', std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ByteOf1252(c.character), c.byte) << static_cast<uint32_t>(c.character);
    if (c.byte) EXPECT_EQ(CharacterOf1252(*c.byte), c.character) << static_cast<int>(*c.byte);
  }
}

TEST(TextCodeTest, OnlyBlanksAreTrimmed) {
  const struct {
    std::string text;
    std::string trimmed;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"  a b  ", "a b"},
      {"\ta\t", "\ta\t"},
      {"\r\nx \r\n", "\r\nx \r\n"},
      {std::string("\0 a", 3), std::string("\0 a", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace tessel32
