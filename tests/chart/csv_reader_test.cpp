// The CSV reader over a table of inputs: well-formed ones give the rows and cells written, malformed ones the
// exact `FILE:LINE:COLUMN: what is wrong` message.
#include <gtest/gtest.h>

#include "chart_test_support.h"

namespace Chart::test {
namespace {

// Feeds CSV held in strings through ReadChartText and compares the captions or the message that
// comes back. The name t.csv selects the CSV reader by its ending and also opens each message. Two
// tables supply one test per input, and a last test looks into the records and rows themselves.
// Because ReadChartText goes on from the reader to the column search and the row checks, the
// faults listed include unknown parents and bad widths besides broken quoting. The first fault
// raised ends the reading, so a case can yield one message only.
const std::string kBom = "\xEF\xBB\xBF";

class TCsvGoodTest : public testing::TestWithParam<TGoodCase> {};

// An input that is wrongly refused fails on its message first, which tells more than a difference
// in captions.
TEST_P(TCsvGoodTest, GivesTheCaptions) { ExpectCaptions("t.csv", GetParam()); }

// Inside quotes a line end is data and keeps its own bytes, CR LF or LF, while a doubled quote
// becomes one. Outside them CR LF, LF and a lone CR each end a record. A bare empty field and a
// quoted empty one give the same empty caption. The long line holds 5 << 20 = 5242880 letters,
// followed by a comma and a quoted y that must survive the same rules.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TCsvGoodTest,
    testing::Values(
        TGoodCase{"QuotedComma", "id,parent,caption\n1,,\"Smith, John\"\n2,1,\"a,b,c\"\n", {"Smith, John", "a,b,c"}},
        TGoodCase{"QuotedNewline", "id,parent,caption\r\n1,,\"two\r\nlines\"\r\n2,1,\"lf\nonly\"\r\n",
                 {"two\r\nlines", "lf\nonly"}},
        TGoodCase{"QuotedQuote", "id,parent,caption\n1,,\"say \"\"hi\"\"\"\n", {"say \"hi\""}},
        TGoodCase{"ByteOrderMark", kBom + "id,parent,caption\n1,,A\n", {"A"}},
        TGoodCase{"CrLf", "id,parent,caption\r\n1,,A\r\n2,1,B\r\n", {"A", "B"}},
        TGoodCase{"LoneCr", "id,parent,caption\r1,,A\r2,1,B", {"A", "B"}},
        TGoodCase{"NoFinalLineEnd", "id,parent,caption\n1,,A", {"A"}},
        TGoodCase{"EmptyCaptions", "id,parent,caption\n1,,\n2,1,\"\"\n", {"", ""}},
        TGoodCase{"NonAscii", "id,parent,caption\n1,,Zoë Łukasz\n2,1,日本語 ✓\n", {"Zoë Łukasz", "日本語 ✓"}},
        TGoodCase{"BlankLinesSkipped", "id,parent,caption\n\n1,,A\n\n", {"A"}},
        TGoodCase{"ColumnsInAnyOrderAndCase", "Caption,PARENT,Id\nA,,1\nB,1,2\n", {"A", "B"}},
        TGoodCase{"FiveMegabyteLine",
                 "id,parent,caption\n1,,\"" + std::string(5 << 20, 'x') + ",\"\"y\"\"\"\n",
                 {std::string(5 << 20, 'x') + ",\"y\""}}),
    CaseName<TGoodCase>);

// The place named depends on the fault. Surplus fields are reported where the first extra one
// starts (2:6 for "1,,A,extra"), a short record at its first character, and an unclosed field at
// its opening quote, however far the text runs on.
class TCsvBadTest : public testing::TestWithParam<TBadCase> {};

// A text read without a fault leaves the message empty, so an input that is wrongly accepted fails
// here too.
TEST_P(TCsvBadTest, SaysWhereAndWhat) { EXPECT_EQ(ReadChartText("t.csv", GetParam().Text).Message, GetParam().Message); }

INSTANTIATE_TEST_SUITE_P(
    Inputs, TCsvBadTest,
    testing::Values(
        TBadCase{"Empty", "", "t.csv:1:1: no header row (the file holds no text)"},
        TBadCase{"OnlyByteOrderMark", kBom, "t.csv:1:1: no header row (the file holds no text)"},
        TBadCase{"MissingHeader", "1,,Boss\n2,1,Worker\n",
                "t.csv:1:1: the header row names no \"id\" column (it must name id, parent and caption)"},
        TBadCase{"MissingCaptionColumn", kBom + "id,parent,name\n1,,A\n",
                "t.csv:1:1: the header row names no \"caption\" column (it must name id, parent and caption)"},
        TBadCase{"ColumnNamedTwice", "id,parent,caption,ID\n", "t.csv:1:19: the column \"id\" is named twice"},
        TBadCase{"DuplicateId", "id,parent,caption\n1,,A\n2,1,B\n1,,C\n", "t.csv:4:1: duplicate id \"1\" (first on line 2)"},
        TBadCase{"DuplicateIdCrLf", "id,parent,caption\r\n1,,A\r\n1,,\"B\r\nb\"\r\n3,7,C\r\n",
                "t.csv:3:1: duplicate id \"1\" (first on line 2)"},
        TBadCase{"UnknownParent", "id,parent,caption\n1,,A\n2,9,B\n", "t.csv:3:3: parent \"9\" names no row"},
        TBadCase{"UnknownParentAfterQuotedNewline", "id,parent,caption\n1,,\"a\nb\"\n2,x,B\n",
                "t.csv:4:3: parent \"x\" names no row"},
        TBadCase{"EmptyId", "id,parent,caption\n,,A\n", "t.csv:2:1: an empty id"},
        TBadCase{"WidthNotNumber", "id,parent,caption,width\n1,,A,wide\n",
                "t.csv:2:6: \"width\" must be a whole number from 1 to 100000, not \"wide\""},
        TBadCase{"HeightZero", "id,parent,caption,height\n1,,A,0\n",
                "t.csv:2:6: \"height\" must be a whole number from 1 to 100000, not \"0\""},
        TBadCase{"XFraction", "id,parent,caption,x,y\n1,,A,1.5,2\n", "t.csv:2:6: \"x\" must be a whole number, not \"1.5\""},
        TBadCase{"YSpace", "id,parent,caption,x,y\n1,,A,1, 2\n", "t.csv:2:8: \"y\" must be a whole number, not \" 2\""},
        TBadCase{"ColumnCountsCharactersNotBytes", "id,parent,caption,width\n1,,Zoë,x\n",
                "t.csv:2:8: \"width\" must be a whole number from 1 to 100000, not \"x\""},
        TBadCase{"BadColour", "id,parent,caption,color\n1,,A,blurple\n",
                "t.csv:2:6: \"color\" must be #RRGGBB or a colour name, not \"blurple\""},
        TBadCase{"ShortHexColour", "id,parent,caption,color\n1,,A,#FFF\n",
                "t.csv:2:6: \"color\" must be #RRGGBB or a colour name, not \"#FFF\""},
        TBadCase{"QuoteNotClosed", "id,parent,caption\n1,,\"open\n2,1,B\n", "t.csv:2:4: a quoted field is not closed"},
        TBadCase{"TextAfterQuote", "id,parent,caption\n1,,\"a\"b\n",
                "t.csv:2:7: text after the closing quote of a field (a quote inside it is written \"\")"},
        TBadCase{"QuoteInPlainField", "id,parent,caption\n1,,a\"b\n",
                "t.csv:2:5: a quote inside an unquoted field (quote the whole field)"},
        TBadCase{"TooManyFields", "id,parent,caption\n1,,A,extra\n", "t.csv:2:6: 4 fields where the header row names 3"},
        TBadCase{"TooFewFields", "id,parent,caption\n1,,A\n2,A\n", "t.csv:3:1: 2 fields where the header row names 3"},
        TBadCase{"NotUtf8", "id,parent,caption\n1,,caf\xE9\n", "t.csv:2:7: not UTF-8 text (a malformed byte sequence)"},
        TBadCase{"FiveMegabyteLineNotClosed", "id,parent,caption\n1,,\"" + std::string(5 << 20, 'x') + "\n",
                "t.csv:2:4: a quoted field is not closed"},
        TBadCase{"FiveMegabyteLineThenFault", "id,parent,caption\n1,," + std::string(5 << 20, 'x') + ",9\n",
                "t.csv:2:5242885: 4 fields where the header row names 3"}),
    CaseName<TBadCase>);

// Every cell is kept, those of columns the chart does not read too, as are the table's line ends.
TEST(TCsvReaderTest, KeepsUnknownColumnsAndTheLineEnds) {
  const TReadResult r = ReadChartText("t.csv", "id,parent,caption,Dept,color,width,height,x,y\r\n"
                                               "1,,Boss,\"Sales, North\",#FF8000,120,30,10,20\r\n"
                                               "2,1,Worker,,navy,,,,\r\n");
  ASSERT_EQ(r.Message, "");
  EXPECT_TRUE(r.Table.CrLf);
  // The header keeps its spelling, although the columns the chart reads are matched in any case.
  EXPECT_EQ(r.Table.Columns[3], "Dept");
  // Cells line up with Columns by index, and the quoted comma does not split the cell.
  EXPECT_EQ(r.Table.Records[0].Cells[3].Value, "Sales, North");
  // Stops the test here if a row is absent, as the lines below index both.
  ASSERT_EQ(r.Rows.size(), 2u);
  EXPECT_EQ(r.Rows[0].Color, vcl::RGB(0xFF, 0x80, 0x00));
  EXPECT_EQ(r.Rows[0].Width, 120);
  EXPECT_EQ(r.Rows[0].Height, 30);
  EXPECT_EQ(r.Rows[0].X, 10);
  EXPECT_EQ(r.Rows[0].Y, 20);
  EXPECT_EQ(r.Rows[1].Color, vcl::clNavy);
  // The parent is given as a position in Rows, counted from 0, not as its id: id "1" is row 0.
  EXPECT_EQ(r.Rows[1].ParentIndex, 0);
  // Empty cells in these columns are no fault and count as not given, unlike a written 0, which is
  // refused for a height.
  EXPECT_FALSE(r.Rows[1].Width || r.Rows[1].X);
}

}  // namespace
}  // namespace Chart::test
