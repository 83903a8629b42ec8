/*
 * Turns the argument list into options in one pass, stopping at the first mistake, and supplies
 * the export name and the manual page. An error is returned as text beside the options read so
 * far, so a caller must look at Error before using Options. Rules that involve two options are
 * tested after the pass, when the order of the arguments no longer matters.
 */
#include "chart_options.h"

namespace Chart {

TParsedOptions ParseOptions(const std::vector<std::string>& Arguments) {
  TParsedOptions parsed;
  TChartOptions& o = parsed.Options;
  for (std::size_t i = 0; i < Arguments.size(); ++i) {
    const std::string& a = Arguments[i];
    if (a == "--help" || a == "-h") {
      // Returns at once, so nothing after --help is checked and a missing file is no error. A
      // mistake before it has already been returned.
      o.Help = true;
      return parsed;
    }
    if (a == "--export") {
      if (i + 1 >= Arguments.size()) {
        parsed.Error = "--export needs the file to write (OUT.pdf, OUT.svg, OUT.ps or OUT.png)";
        return parsed;
      }
      // Steps over the file name, so the loop does not read it as an argument of its own. A later
      // --export replaces an earlier one.
      o.ExportFile = Arguments[++i];
    } else if (a == "--print") {
      o.Print = true;
    } else if (a == "--fit" || a == "--actual-size") {
      // PagesGiven is tested rather than Pages, which reads Fit even when neither option was
      // given. Giving the same option twice is refused too.
      if (o.PagesGiven) {
        parsed.Error = "give one of --fit and --actual-size";
        return parsed;
      }
      o.PagesGiven = true;
      o.Pages = a == "--fit" ? TPageMode::Fit : TPageMode::ActualSize;
    } else if (a == "--arrange") {
      o.Arrange = true;
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" has size 1, so it does not come here but is taken as the file, meaning standard
      // input.
      parsed.Error = "unknown option " + a;
      return parsed;
    } else if (!o.File.empty()) {
      parsed.Error = "one chart file at a time (" + o.File + " and " + a + ")";
      return parsed;
    } else {
      o.File = a;
    }
  }
  // These checks need the whole command line: in "--fit org.csv --export org.pdf" the page option
  // comes before the export it goes with.
  if (o.File.empty()) {
    parsed.Error = "no chart file given";
  } else if (o.PagesGiven && !o.Batch()) {
    parsed.Error = "--fit and --actual-size go with --export or --print";
  }
  return parsed;
}

std::string ExportFileFor(const std::string& Name) {
  if (Name == "-") return "chart.pdf";
  const std::size_t slash = Name.rfind('/');
  const std::size_t dot = Name.rfind('.');
  // After a slash, a dot counts only past the first character of the name. In "data/org.csv" the
  // slash is at 4 and the dot at 8, giving "data/org.pdf". In "a.b/org" the dot at 1 comes before
  // the slash at 3, so the result is "a.b/org.pdf". In "data/.org" the dot follows the slash
  // directly, and the result is "data/.org.pdf".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? Name.substr(0, dot) : Name) + ".pdf";
}

// The page is one string literal that lasts as long as the program, so the caller must not free
// it. Nothing ties its words to the code: a change to the options in ParseOptions, to
// MaxOneLineWidth (the 200 pixels), to the known columns or to the detection of formats has to be
// repeated here by hand.
const char* HelpText() {
  // In a raw literal, quotes and line breaks stand for themselves, but a closing parenthesis
  // directly followed by a double quote would end the text early.
  return R"(VELMORIN-CHART(1)                  Velmorin                  VELMORIN-CHART(1)

NAME
    velmorin-chart - turn a hierarchy file into a chart to arrange, adjust,
    save, print and export

SYNOPSIS
    velmorin-chart FILE [--arrange]
    velmorin-chart FILE --export OUT.pdf|OUT.svg|OUT.ps|OUT.png
                   [--fit | --actual-size] [--arrange]
    velmorin-chart FILE --print [--fit | --actual-size] [--arrange]
    velmorin-chart --help

DESCRIPTION
    Reads FILE (a path, or - for standard input) and shows it as a hierarchy
    place of member boxes, a connector from each member to its parent. Rows
    with x and y keep their places; the others are arranged as tidy trees.
    Boxes without width and height are sized to their caption: one line up to
    200 pixels wide, word-wrapped in a box 200 pixels wide beyond that.

    The window has the buttons Arrange (arrange every member again), Save
    (write FILE back), Print (what shows, one page), Print whole chart (every
    member, one page) and Export (the whole chart beside FILE as FILE.pdf).
    Members are moved by dragging them; the place scrolls while a member is
    held near its edge. The status line says how many members and roots there
    are and what the last action did.

    With --export or --print nothing is shown and no display is needed.

INPUT
    The format is taken from the extension (.csv, .json, .dfm), else from the
    text: '[' starts JSON, "object" a form description, anything else is CSV.

    CSV (RFC 4180, UTF-8, an optional byte-order mark, CRLF or LF): a header
    row naming the columns id, parent and caption, optionally color, width,
    height, x and y, in any order and any case; other columns are kept.
    Fields holding commas, quotes or line breaks are quoted ("" for a quote).
    An empty parent makes a root.

    JSON: an array of objects with the same keys. id and parent are strings
    or numbers, caption and color strings, width, height, x and y whole
    numbers; null or a missing key means none. Other keys are kept.

    Captions are shown in the platform's Windows-1252 text: a character it
    lacks shows as '?' (the file keeps it when saved).

    color is #RRGGBB or a colour name: black, maroon, green, olive, navy,
    purple, teal, gray, silver, red, lime, yellow, blue, fuchsia, aqua, white,
    or a platform colour such as clBtnFace.

    A form description (.dfm): a form holding a THierarchyPlace, read and
    written by the platform's form reader and writer.

OUTPUT
    Save writes FILE in its own format: CSV and JSON with x and y filled in
    (columns added when missing) and every other value as it was read; a form
    description as a form description. x and y are content positions, from
    the chart's top-left corner.

OPTIONS
    --export OUT    write the whole chart to OUT: PDF, SVG or PostScript
                    (sharp text at any size) or PNG (the screen's pixels),
                    by the extension of OUT, on one page of the chart's own
                    size; with --fit or --actual-size (PDF and PostScript
                    only) on A4 pages as --print lays them out
    --print         print the whole chart on the default printer
    --fit           (the default for --print) on one page, made smaller
                    where it does not fit, never larger
    --actual-size   screen pixels at their size on paper, over as many pages
                    as needed, each with a footer saying where it lies
    --arrange       arrange every member, ignoring the stored x and y
    -h, --help      print this page

DIAGNOSTICS
    Bad input is reported as
        FILE:LINE:COLUMN: what is wrong
    (malformed CSV or JSON, a missing column, a duplicate id, a parent that
    names no row, a value of the wrong type); then nothing is written and the
    exit status is 2. A loop in the parents is reported once on standard
    error; its first row is taken as a root.

EXIT STATUS
    0   success
    1   the display, the printer or the output file failed
    2   bad input or bad options

EXAMPLES
    velmorin-chart org.csv
    velmorin-chart org.csv --export org.pdf
    velmorin-chart org.csv --export org-a4.pdf --actual-size
    velmorin-chart org.json --arrange --export org.png
    generate-org | velmorin-chart - --print
)";
}

}  // namespace Chart
