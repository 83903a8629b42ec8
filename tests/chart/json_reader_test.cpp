// The JSON reader over a table of inputs: well-formed ones give the rows and keep every value as written,
// malformed ones the exact `FILE:LINE:COLUMN: what is wrong` message.
#include <gtest/gtest.h>

#include "chart_test_support.h"

namespace Chart::test {
namespace {

// Feeds JSON texts to the chart reader through two parameterised suites and one test of its own.
// The first suite hands each text and its expected captions to ExpectCaptions; the second compares
// the message ReadChartText returns with the whole expected one. The last test looks into the
// table itself, at columns, cell kinds and key order. A new input is normally one more line in a
// table, its first field being the case's name.
class TJsonGoodTest : public testing::TestWithParam<TGoodCase> {};

TEST_P(TJsonGoodTest, GivesTheCaptions) { ExpectCaptions("t.json", GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Inputs, TJsonGoodTest,
    testing::Values(
        TGoodCase{"EmptyArray", " [ ] ", {}},
        TGoodCase{"Plain", "[{\"id\":\"1\",\"caption\":\"A\"},{\"id\":\"2\",\"parent\":\"1\",\"caption\":\"B\"}]",
                  {"A", "B"}},
        TGoodCase{"NumbersAsIds", "[{\"id\":1,\"caption\":\"A\"},{\"id\":2,\"parent\":1,\"caption\":\"B\"}]", {"A", "B"}},
        TGoodCase{"Escapes", R"([{"id":"1","caption":"a\"b\\c\/d\n\t\u00e9\ud83d\ude00"}])",
                  {"a\"b\\c/d\n\t\xC3\xA9\xF0\x9F\x98\x80"}},
        TGoodCase{"NonAscii", "[{\"id\":\"zoë\",\"caption\":\"日本語, Łódź\"}]", {"日本語, Łódź"}},
        TGoodCase{"CommasAndNewlinesInStrings", "[{\"id\":\"1\",\"caption\":\"a, b\\nc\"}]", {"a, b\nc"}},
        TGoodCase{"ByteOrderMarkAndCrLf", "\xEF\xBB\xBF[\r\n{\"id\":\"1\",\"caption\":\"A\"}\r\n]\r\n", {"A"}},
        TGoodCase{"EmptyAndMissingCaptions", "[{\"id\":\"1\",\"caption\":\"\"},{\"id\":\"2\"},{\"id\":\"3\",\"caption\":null}]",
                  {"", "", ""}},
        TGoodCase{"NullsMeanNone", "[{\"id\":\"1\",\"parent\":null,\"width\":null,\"color\":null,\"caption\":\"A\"}]",
                  {"A"}},
        TGoodCase{"UnknownKeysOfEveryKind",
                  "[{\"id\":\"1\",\"caption\":\"A\",\"o\":{\"k\":[1,2.5e3,true,false,null,{}]},\"n\":-0.5,\"b\":true}]",
                  {"A"}},
        TGoodCase{"FiveMegabyteLine", "[{\"id\":\"1\",\"caption\":\"" + std::string(5 << 20, 'x') + "\"}]",
                  {std::string(5 << 20, 'x')}}),
    CaseName<TGoodCase>);

// A suite of its own because its parameter is a TBadCase, which pairs a text with a message
// instead of captions.
class TJsonBadTest : public testing::TestWithParam<TBadCase> {};

TEST_P(TJsonBadTest, SaysWhereAndWhat) {
  // The whole message is compared, so a change to the wording, the line or the column has to be
  // made in the table as well.
  EXPECT_EQ(ReadChartText("t.json", GetParam().Text).Message, GetParam().Message);
}

// Lines and columns count from 1, and columns count characters, not bytes: in
// ColumnCountsCharacters the two-byte é takes one column, which puts the 0 at column 20. BadNumber
// stops at column 17 because 0 is already a complete number and the 1 after it is unexpected. In
// TooDeep the value starts at column 16, so column 272 is its 257th bracket, the first past the
// limit of 256; the row's own array and object are not counted. Keys match without regard to case,
// so "ID" repeats "id".
INSTANTIATE_TEST_SUITE_P(
    Inputs, TJsonBadTest,
    testing::Values(
        TBadCase{"Empty", "", "t.json:1:1: no JSON value (the file holds no text)"},
        TBadCase{"NotAnArray", "{\"id\":1}", "t.json:1:1: the chart must be a JSON array of objects, one per row"},
        TBadCase{"RowNotObject", "[1]", "t.json:1:2: each row must be a JSON object"},
        TBadCase{"TrailingComma", "[{\"id\":\"a\"},]", "t.json:1:13: each row must be a JSON object"},
        TBadCase{"MissingComma", "[{\"id\":\"1\"} {\"id\":\"2\"}]", "t.json:1:13: expected ',' or ']' after a row"},
        TBadCase{"ArrayNotClosed", "[{\"id\":\"1\"}", "t.json:1:12: the array is not closed (expected ',' or ']')"},
        TBadCase{"MissingColon", "[{\"id\" \"1\"}]", "t.json:1:8: expected ':' after the key"},
        TBadCase{"KeyNotString", "[{id:\"1\"}]", "t.json:1:3: expected a key (a string in double quotes)"},
        TBadCase{"StringNotClosed", "[{\"id\":\"1}]", "t.json:1:8: a string is not closed"},
        TBadCase{"ControlCharacter", "[{\"id\":\"a\tb\"}]",
                 "t.json:1:10: a control character inside a string (write it as an escape)"},
        TBadCase{"UnknownEscape", "[{\"id\":\"a\\qb\"}]", "t.json:1:10: an unknown escape in a string"},
        TBadCase{"LoneSurrogate", "[{\"id\":\"\\ud800x\"}]", "t.json:1:9: a lone UTF-16 surrogate in a \\u escape"},
        TBadCase{"BadNumber", "[{\"id\":\"1\",\"x\":01}]", "t.json:1:17: expected ',' or '}' after a value"},
        TBadCase{"BadWord", "[{\"id\":\"1\",\"b\":tru}]",
                 "t.json:1:16: expected a value (a string, number, object, array, true, false or null)"},
        TBadCase{"TextAfterArray", "[]x", "t.json:1:3: text after the end of the array"},
        TBadCase{"MissingId", "[{\"caption\":\"A\"}]", "t.json:1:2: the row has no \"id\""},
        TBadCase{"DuplicateKey", "[{\"id\":\"a\",\"ID\":\"b\"}]", "t.json:1:12: the key \"ID\" appears twice in this row"},
        TBadCase{"DuplicateId", "[\n {\"id\":\"a\"},\n {\"id\":\"a\"}\n]", "t.json:3:8: duplicate id \"a\" (first on line 2)"},
        TBadCase{"UnknownParent", "[{\"id\":\"a\",\"parent\":\"b\"}]", "t.json:1:21: parent \"b\" names no row"},
        TBadCase{"IdOfWrongType", "[{\"id\":true}]", "t.json:1:8: \"id\" must be a string or a number, not true"},
        TBadCase{"CaptionOfWrongType", "[{\"id\":\"1\",\"caption\":5}]", "t.json:1:22: \"caption\" must be a string, not 5"},
        TBadCase{"ColourOfWrongType", "[{\"id\":\"1\",\"color\":[255]}]", "t.json:1:20: \"color\" must be a string, not [255]"},
        TBadCase{"WidthAsString", "[{\"id\":\"1\",\"width\":\"5\"}]",
                 "t.json:1:20: \"width\" must be a whole number from 1 to 100000, not \"5\""},
        TBadCase{"WidthFraction", "[{\"id\":\"1\",\"width\":1.5}]",
                 "t.json:1:20: \"width\" must be a whole number from 1 to 100000, not 1.5"},
        TBadCase{"ColumnCountsCharacters", "[{\"id\":\"é\",\"width\":0}]",
                 "t.json:1:20: \"width\" must be a whole number from 1 to 100000, not 0"},
        TBadCase{"TooDeep", "[{\"id\":\"1\",\"z\":" + std::string(300, '[') + std::string(300, ']') + "}]",
                 "t.json:1:272: arrays and objects nested deeper than 256"},
        TBadCase{"NotUtf8", "[{\"id\":\"\xC0\xAF\"}]", "t.json:1:9: not UTF-8 text (a malformed byte sequence)"},
        TBadCase{"FiveMegabyteStringNotClosed", "[{\"id\":\"" + std::string(5 << 20, 'x'),
                 "t.json:1:8: a string is not closed"}),
    CaseName<TBadCase>);

// Values of keys the chart does not read keep their JSON text; the keys their order.
TEST(TJsonReaderTest, KeepsUnknownValuesAsWritten) {
  const TReadResult r = ReadChartText("t.json", "[{\"z\":{\"k\": [1, 2.50]},\"id\":\"1\",\"caption\":\"A\",\"n\":1e3}]");
  // The table is only worth indexing when the read succeeded, so a message ends the test here.
  ASSERT_EQ(r.Message, "");
  // The columns follow the order in which the keys appear in the row, not a fixed order with id
  // first.
  ASSERT_EQ(r.Table.Columns, (std::vector<std::string>{"z", "id", "caption", "n"}));
  // The space after the colon and the trailing zero of 2.50 survive, which a value parsed and
  // written again could lose.
  EXPECT_EQ(r.Table.Records[0].Cells[0].Value, "{\"k\": [1, 2.50]}");
  EXPECT_EQ(r.Table.Records[0].Cells[0].Kind, TCellKind::Composite);
  // The exponent form stays as it is and does not become 1000.
  EXPECT_EQ(r.Table.Records[0].Cells[3].Value, "1e3");
  // Order holds column indexes. This single row created the columns itself, so they simply count
  // up.
  EXPECT_EQ(r.Table.Records[0].Order, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace Chart::test
