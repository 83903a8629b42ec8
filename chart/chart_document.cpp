/*
 * Turns a chart file into a place of member boxes and back into text. A form description is read
 * straight into components; CSV and JSON go through a table and rows before BuildMembers makes one
 * member per row. Table records, rows and members share one index, which is how StorePositions
 * finds the record of each member. Files hold content positions, so the scroll offset is taken off
 * when stored positions are restored and added when they are saved.
 */
#include "chart_document.h"

#include "ansi_text.h"
#include "caption_size.h"
#include "csv_reader.h"
#include "csv_writer.h"
#include "form_description.h"
#include "json_reader.h"
#include "json_writer.h"
#include "place_scope.h"
#include "place_as_read.h"

using Velmorin::THierarchyMember;
using Velmorin::THierarchyPlace;

namespace Chart {

namespace {

// The place's content origin in its client coordinates: members' Left/Top plus these are content positions.
vcl::TPoint ScrollOffset(THierarchyPlace* Place) {
  return {Place->HorzScrollBar()->Position(), Place->VertScrollBar()->Position()};
}

// Visits in Controls order and skips children that are not members. Visit must not add or remove
// controls, since the index runs over the live list.
template <class F>
void ForEachMember(THierarchyPlace* Place, F&& Visit) {
  for (int i = 0; i < Place->ControlCount(); ++i) {
    if (auto* member = dynamic_cast<THierarchyMember*>(Place->Controls(i))) Visit(member);
  }
}

}  // namespace

TChartDocument::TChartDocument(TSourceText Source, bool IgnorePositions)
    : FSource(std::move(Source)), FFormat(DetectFormat(FSource)), FIgnorePositions(IgnorePositions),
      FHolder(std::make_unique<vcl::TForm>(nullptr)) {
  if (FFormat == TChartFormat::Form) {
    FRootClass = RootClassOf(FSource.Text().substr(FSource.Start()));
    FPlace = ReadFormDescription(FSource, FHolder.get());
    FReadDragAutoScroll = FPlace->DragAutoScroll();
    FReadDragOutline = FPlace->DragOutline();
    FNeedsArrangement = IgnorePositions;
    // A form has no rows, so its parent links are recast as rows for FindParentLoops. A parent
    // that is not a member child of this place leaves ParentIndex at its default.
    std::vector<TChartRow> links;
    std::vector<THierarchyMember*> members;
    ForEachMember(FPlace, [&](THierarchyMember* member) { members.push_back(member); });
    for (THierarchyMember* member : members) {
      TChartRow& row = links.emplace_back();
      row.Id = member->Name().empty() ? "(unnamed)" : member->Name();
      const auto found = std::find(members.begin(), members.end(), member->ParentMember());
      if (found != members.end()) row.ParentIndex = int(found - members.begin());
    }
    for (const std::vector<int>& loop : FindParentLoops(links)) {
      std::string path;
      for (const int i : loop) path += links[std::size_t(i)].Id + " -> ";
      FWarnings.push_back(Name() + ": the parents form a loop: " + path + links[std::size_t(loop.front())].Id +
                          "; \"" + links[std::size_t(loop.front())].Id + "\" is taken as a root");
      // Every member of a loop has a parent on the place, so the scan in RootCount finds no root
      // there; this adds the one. It holds for a member that is its own parent too, as the form
      // keeps that link.
      ++FLoopCount;
    }
    return;
  }
  FTable = FFormat == TChartFormat::Csv ? ReadCsv(FSource) : ReadJson(FSource);
  FColumns = FindColumns(FSource, FTable, FFormat == TChartFormat::Csv);
  FRows = ReadRows(FSource, FTable, FColumns);
  for (const std::vector<int>& loop : FindParentLoops(FRows)) {
    FWarnings.push_back(DescribeLoop(FSource, FTable, FColumns, FRows, loop));
    // A row that is its own parent gets no parent member, so it counts as a root already.
    if (loop.size() > 1) ++FLoopCount;
  }
  BuildMembers();
}

TChartDocument::~TChartDocument() = default;

void TChartDocument::BuildMembers() {
  FPlace = new THierarchyPlace(FHolder.get());
  FPlace->SetParent(FHolder.get());
  FPlace->SetBounds(0, 0, 640, 480);
  Velmorin::TPlaceUpdate update(*FPlace);
  TCaptionSizer sizer(FPlace->Font());
  FMembers.reserve(FRows.size());
  for (const TChartRow& row : FRows) {
    auto* member = new THierarchyMember(FHolder.get());
    FMembers.push_back(member);
    const std::string caption = Utf8ToAnsi(row.Caption);
    TBoxSize size;
    // Measured only when a side is missing; a side the row gives then replaces the measured one.
    // With both given, SimpleCaption keeps its default, true.
    if (!row.Width || !row.Height) size = sizer.Size(caption);
    if (row.Width) size.Width = *row.Width;
    if (row.Height) size.Height = *row.Height;
    member->SetSimpleCaption(size.SimpleCaption);
    // Both coordinates are needed: a row with x but no y starts at 0, 0 and marks the chart for
    // arrangement.
    const bool placed = row.X && row.Y && !FIgnorePositions;
    if (!placed) FNeedsArrangement = true;
    member->SetBounds(placed ? *row.X : 0, placed ? *row.Y : 0, size.Width, size.Height);
    member->SetCaption(caption);
    if (row.Color) member->SetColor(*row.Color);
    member->SetParent(FPlace);
  }
  // A second pass, because a row may name a parent further down, whose member does not exist
  // during the first.
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    const int parent = FRows[i].ParentIndex;
    if (parent >= 0 && std::size_t(parent) != i) FMembers[i]->SetParentMember(FMembers[std::size_t(parent)]);
  }
}

int TChartDocument::MemberCount() const {
  int count = 0;
  ForEachMember(FPlace, [&](THierarchyMember*) { ++count; });
  return count;
}

int TChartDocument::RootCount() const {
  int count = FLoopCount;
  ForEachMember(FPlace, [&](THierarchyMember* member) {
    const THierarchyMember* parent = member->ParentMember();
    if (!parent || parent->Parent() != FPlace) ++count;
  });
  return count;
}

void TChartDocument::RestoreStoredPositions() {
  if (FIgnorePositions || FFormat == TChartFormat::Form) return;
  const vcl::TPoint offset = ScrollOffset(FPlace);
  Velmorin::TPlaceUpdate update(*FPlace);
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    const TChartRow& row = FRows[i];
    if (row.X && row.Y) {
      // With the place scrolled by 120, a stored x of 500 becomes Left 380; StorePositions adds
      // the 120 back and writes 500.
      FMembers[i]->SetBounds(*row.X - offset.X, *row.Y - offset.Y, FMembers[i]->Width(), FMembers[i]->Height());
    }
  }
}

void TChartDocument::StorePositions() {
  const vcl::TPoint offset = ScrollOffset(FPlace);
  const std::size_t x = std::size_t(FTable.Ensure("x"));
  const std::size_t y = std::size_t(FTable.Ensure("y"));
  // ReadRows refuses a JSON position written as text, so the kind must follow the format for the
  // saved file to be read again.
  const TCellKind kind = FFormat == TChartFormat::Json ? TCellKind::Number : TCellKind::Text;
  for (std::size_t i = 0; i < FMembers.size(); ++i) {
    TChartRecord& record = FTable.Records[i];
    record.Cells[x] = {kind, std::to_string(FMembers[i]->Left() + offset.X), record.Cells[x].Offset};
    record.Cells[y] = {kind, std::to_string(FMembers[i]->Top() + offset.Y), record.Cells[y].Offset};
  }
}

std::string TChartDocument::SaveText() {
  switch (FFormat) {
    case TChartFormat::Csv:
      StorePositions();
      return WriteCsv(FTable, FSource.HasByteOrderMark());
    case TChartFormat::Json:
      StorePositions();
      return WriteJson(FTable);
    case TChartFormat::Form:
      break;
  }
  // Lives until the return value has been built, so the form is written while it is in effect.
  const TPlaceAsRead asRead(FPlace, FHolder.get(), FReadDragAutoScroll, FReadDragOutline);
  return WriteFormDescription(FHolder.get(), FRootClass);
}

}  // namespace Chart
