// One chart file opened: what was read (kept whole, so saving loses nothing), the place of members built from it,
// and the file's text written back with the members' current positions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Velmorin.h"
#include "chart_format.h"
#include "chart_rows.h"
#include "chart_table.h"
#include "controls/forms.h"
#include "source_text.h"

namespace Chart {

class TChartDocument {
 public:
  // Reads Source in the format it has and builds its place (in a holder form that is never shown). Raises
  // EChartInput for bad input, with nothing built. IgnorePositions: every member is to be arranged, whatever x and
  // y the rows give.
  TChartDocument(TSourceText Source, bool IgnorePositions);
  ~TChartDocument();
  TChartDocument(const TChartDocument&) = delete;
  TChartDocument& operator=(const TChartDocument&) = delete;

  const std::string& Name() const { return FSource.Name(); }
  TChartFormat Format() const { return FFormat; }
  Velmorin::THierarchyPlace* Place() const { return FPlace; }
  // The holder form that owns the place and its members.
  vcl::TForm* Holder() const { return FHolder.get(); }
  // Messages for standard error found while reading (each loop of parents, once).
  const std::vector<std::string>& Warnings() const { return FWarnings; }

  // The member children of the place, and those of them an arrangement takes as roots.
  int MemberCount() const;
  int RootCount() const;
  // True when some member has no stored position (or positions are ignored): the place is to be arranged.
  bool NeedsArrangement() const { return FNeedsArrangement; }
  // After an arrangement, the members whose rows give x and y are put back there (unless positions are ignored).
  void RestoreStoredPositions();

  // The file's text with the members' current positions in content coordinates (the place scrolled to its
  // origin): CSV and JSON with x and y filled in and every other cell as read; a form description as one.
  std::string SaveText();

 private:
  void BuildMembers();
  // Each member's content position; the table's x and y cells set to them.
  void StorePositions();

  TSourceText FSource;
  TChartFormat FFormat;
  bool FIgnorePositions;
  TChartTable FTable;
  TChartColumns FColumns;
  std::vector<TChartRow> FRows;
  std::string FRootClass;
  bool FReadDragAutoScroll = false, FReadDragOutline = false;  // a form description's, as read
  std::unique_ptr<vcl::TForm> FHolder;
  Velmorin::THierarchyPlace* FPlace = nullptr;
  std::vector<Velmorin::THierarchyMember*> FMembers;  // CSV and JSON: one per row, in row order
  int FLoopCount = 0;  // loops of two or more members: each gives the arrangement one root more
  bool FNeedsArrangement = false;
  std::vector<std::string> FWarnings;
};

}  // namespace Chart
