// The JSON reader over a table of inputs: well-formed ones give the rows and keep every value as written,
// malformed ones the exact `FILE:LINE:COLUMN: what is wrong` message.
#include <gtest/gtest.h>

#include "chart_test_support.h"

namespace Chart::test {
namespace {

struct TJsonGood {
  const char* Name;
  std::string Text;
  std::vector<std::string> Captions;
};

class TJsonGoodTest : public testing::TestWithParam<TJsonGood> {};

TEST_P(TJsonGoodTest, GivesTheCaptions) {
  const TReadResult r = ReadChartText("t.json", GetParam().Text);
  ASSERT_EQ(r.Message, "");
  std::vector<std::string> captions;
  for (const TChartRow& row : r.Rows) captions.push_back(row.Caption);
  EXPECT_EQ(captions, GetParam().Captions);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TJsonGoodTest,
    testing::Values(
        TJsonGood{"EmptyArray", " [ ] ", {}},
        TJsonGood{"Plain", "[{\"id\":\"1\",\"caption\":\"A\"},{\"id\":\"2\",\"parent\":\"1\",\"caption\":\"B\"}]",
                  {"A", "B"}},
        TJsonGood{"NumbersAsIds", "[{\"id\":1,\"caption\":\"A\"},{\"id\":2,\"parent\":1,\"caption\":\"B\"}]", {"A", "B"}},
        TJsonGood{"Escapes", R"([{"id":"1","caption":"a\"b\\c\/d\n\t\u00e9\ud83d\ude00"}])",
                  {"a\"b\\c/d\n\t\xC3\xA9\xF0\x9F\x98\x80"}},
        TJsonGood{"NonAscii", "[{\"id\":\"zoë\",\"caption\":\"日本語, Łódź\"}]", {"日本語, Łódź"}},
        TJsonGood{"CommasAndNewlinesInStrings", "[{\"id\":\"1\",\"caption\":\"a, b\\nc\"}]", {"a, b\nc"}},
        TJsonGood{"ByteOrderMarkAndCrLf", "\xEF\xBB\xBF[\r\n{\"id\":\"1\",\"caption\":\"A\"}\r\n]\r\n", {"A"}},
        TJsonGood{"EmptyAndMissingCaptions", "[{\"id\":\"1\",\"caption\":\"\"},{\"id\":\"2\"},{\"id\":\"3\",\"caption\":null}]",
                  {"", "", ""}},
        TJsonGood{"NullsMeanNone", "[{\"id\":\"1\",\"parent\":null,\"width\":null,\"color\":null,\"caption\":\"A\"}]",
                  {"A"}},
        TJsonGood{"UnknownKeysOfEveryKind",
                  "[{\"id\":\"1\",\"caption\":\"A\",\"o\":{\"k\":[1,2.5e3,true,false,null,{}]},\"n\":-0.5,\"b\":true}]",
                  {"A"}},
        TJsonGood{"FiveMegabyteLine", "[{\"id\":\"1\",\"caption\":\"" + std::string(5 << 20, 'x') + "\"}]",
                  {std::string(5 << 20, 'x')}}),
    [](const testing::TestParamInfo<TJsonGood>& info) { return std::string(info.param.Name); });

struct TJsonBad {
  const char* Name;
  std::string Text;
  std::string Message;
};

class TJsonBadTest : public testing::TestWithParam<TJsonBad> {};

TEST_P(TJsonBadTest, SaysWhereAndWhat) {
  EXPECT_EQ(ReadChartText("t.json", GetParam().Text).Message, GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TJsonBadTest,
    testing::Values(
        TJsonBad{"Empty", "", "t.json:1:1: no JSON value (the file holds no text)"},
        TJsonBad{"NotAnArray", "{\"id\":1}", "t.json:1:1: the chart must be a JSON array of objects, one per row"},
        TJsonBad{"RowNotObject", "[1]", "t.json:1:2: each row must be a JSON object"},
        TJsonBad{"TrailingComma", "[{\"id\":\"a\"},]", "t.json:1:13: each row must be a JSON object"},
        TJsonBad{"MissingComma", "[{\"id\":\"1\"} {\"id\":\"2\"}]", "t.json:1:13: expected ',' or ']' after a row"},
        TJsonBad{"ArrayNotClosed", "[{\"id\":\"1\"}", "t.json:1:12: the array is not closed (expected ',' or ']')"},
        TJsonBad{"MissingColon", "[{\"id\" \"1\"}]", "t.json:1:8: expected ':' after the key"},
        TJsonBad{"KeyNotString", "[{id:\"1\"}]", "t.json:1:3: expected a key (a string in double quotes)"},
        TJsonBad{"StringNotClosed", "[{\"id\":\"1}]", "t.json:1:8: a string is not closed"},
        TJsonBad{"ControlCharacter", "[{\"id\":\"a\tb\"}]",
                 "t.json:1:10: a control character inside a string (write it as an escape)"},
        TJsonBad{"UnknownEscape", "[{\"id\":\"a\\qb\"}]", "t.json:1:10: an unknown escape in a string"},
        TJsonBad{"LoneSurrogate", "[{\"id\":\"\\ud800x\"}]", "t.json:1:9: a lone UTF-16 surrogate in a \\u escape"},
        TJsonBad{"BadNumber", "[{\"id\":\"1\",\"x\":01}]", "t.json:1:17: expected ',' or '}' after a value"},
        TJsonBad{"BadWord", "[{\"id\":\"1\",\"b\":tru}]",
                 "t.json:1:16: expected a value (a string, number, object, array, true, false or null)"},
        TJsonBad{"TextAfterArray", "[]x", "t.json:1:3: text after the end of the array"},
        TJsonBad{"MissingId", "[{\"caption\":\"A\"}]", "t.json:1:2: the row has no \"id\""},
        TJsonBad{"DuplicateKey", "[{\"id\":\"a\",\"ID\":\"b\"}]", "t.json:1:12: the key \"ID\" appears twice in this row"},
        TJsonBad{"DuplicateId", "[\n {\"id\":\"a\"},\n {\"id\":\"a\"}\n]", "t.json:3:8: duplicate id \"a\" (first on line 2)"},
        TJsonBad{"UnknownParent", "[{\"id\":\"a\",\"parent\":\"b\"}]", "t.json:1:21: parent \"b\" names no row"},
        TJsonBad{"IdOfWrongType", "[{\"id\":true}]", "t.json:1:8: \"id\" must be a string or a number, not true"},
        TJsonBad{"CaptionOfWrongType", "[{\"id\":\"1\",\"caption\":5}]", "t.json:1:22: \"caption\" must be a string, not 5"},
        TJsonBad{"ColourOfWrongType", "[{\"id\":\"1\",\"color\":[255]}]", "t.json:1:20: \"color\" must be a string, not [255]"},
        TJsonBad{"WidthAsString", "[{\"id\":\"1\",\"width\":\"5\"}]",
                 "t.json:1:20: \"width\" must be a whole number from 1 to 100000, not \"5\""},
        TJsonBad{"WidthFraction", "[{\"id\":\"1\",\"width\":1.5}]",
                 "t.json:1:20: \"width\" must be a whole number from 1 to 100000, not 1.5"},
        TJsonBad{"ColumnCountsCharacters", "[{\"id\":\"é\",\"width\":0}]",
                 "t.json:1:20: \"width\" must be a whole number from 1 to 100000, not 0"},
        TJsonBad{"TooDeep", "[{\"id\":\"1\",\"z\":" + std::string(300, '[') + std::string(300, ']') + "}]",
                 "t.json:1:272: arrays and objects nested deeper than 256"},
        TJsonBad{"NotUtf8", "[{\"id\":\"\xC0\xAF\"}]", "t.json:1:9: not UTF-8 text (a malformed byte sequence)"},
        TJsonBad{"FiveMegabyteStringNotClosed", "[{\"id\":\"" + std::string(5 << 20, 'x'),
                 "t.json:1:8: a string is not closed"}),
    [](const testing::TestParamInfo<TJsonBad>& info) { return std::string(info.param.Name); });

// Values of keys the chart does not read keep their JSON text; the keys their order.
TEST(TJsonReaderTest, KeepsUnknownValuesAsWritten) {
  const TReadResult r = ReadChartText("t.json", "[{\"z\":{\"k\": [1, 2.50]},\"id\":\"1\",\"caption\":\"A\",\"n\":1e3}]");
  ASSERT_EQ(r.Message, "");
  ASSERT_EQ(r.Table.Columns, (std::vector<std::string>{"z", "id", "caption", "n"}));
  EXPECT_EQ(r.Table.Records[0].Cells[0].Value, "{\"k\": [1, 2.50]}");
  EXPECT_EQ(r.Table.Records[0].Cells[0].Kind, TCellKind::Composite);
  EXPECT_EQ(r.Table.Records[0].Cells[3].Value, "1e3");
  EXPECT_EQ(r.Table.Records[0].Order, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace Chart::test
