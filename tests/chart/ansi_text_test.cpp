// UTF-8 captions as the platform's Windows-1252 text: Latin-1 letters, the code page's own 0x80-0x9F characters,
// and '?' for what it cannot show.
#include <gtest/gtest.h>

#include "ansi_text.h"

namespace Chart::test {
namespace {

TEST(TAnsiTextTest, ConvertsUtf8ToWindows1252) {
  const struct {
    std::string Utf8, Ansi;
  } cases[] = {{"plain ASCII, 123", "plain ASCII, 123"},
               {"Zoë Łukasz", "Zo\xEB ?ukasz"},
               {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},                        // U+00A0 and U+00FF: the same bytes
               {"\xE2\x82\xAC \xE2\x80\x9C\xE2\x80\x9D \xC5\xB8", "\x80 \x93\x94 \x9F"},  // euro, quotes, Y diaeresis
               {"日本", "??"},
               {"\xF0\x9F\x98\x80!", "?!"}};
  for (const auto& c : cases) EXPECT_EQ(Utf8ToAnsi(c.Utf8), c.Ansi) << c.Utf8;
}

}  // namespace
}  // namespace Chart::test
