/*
 * Shows one chart document in a form and runs the button actions on it. The constructor builds the
 * buttons and the status line with no document yet; Open then takes the document over, places it
 * and arranges it if needed. Open has to come before a button action or SetStatus, since these
 * read FDocument. The export, print, arrange and file-writing steps run through Attempt, so a
 * platform exception ends as a status text and the window stays usable.
 */
#include "chart_window.h"

#include <iostream>

#include "chart_output.h"
#include "classes/classbuilder.h"
#include "file_output.h"

namespace Chart {

namespace {

constexpr int kButtonTop = 4;
constexpr int kButtonHeight = 25;
constexpr int kGap = 4;
constexpr int kStatusHeight = 18;

}  // namespace

VCL_CLASS_TABLE(TChartWindow)
VCL_END_CLASS_TABLE

TChartWindow::TChartWindow(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetBounds(60, 40, 900, 640);
  SetCaption("velmorin-chart");
  int left = kGap;
  // Gives the next button's left edge and moves on by its width and a gap: the first 75 wide
  // button lies at 4, the second at 4 + 75 + 4 = 83.
  const auto next = [&](int width) {
    const int at = left;
    left += width + kGap;
    return at;
  };
  AddButton("Arrange", next(75), 75, &TChartWindow::ArrangeClick);
  AddButton("Save", next(75), 75, &TChartWindow::SaveClick);
  AddButton("Print", next(75), 75, &TChartWindow::PrintClick);
  AddButton("Print whole chart", next(120), 120, &TChartWindow::PrintWholeClick);
  AddButton("Export", next(75), 75, &TChartWindow::ExportClick);
  FStatus = new vcl::TLabel(this);
  FStatus->SetParent(this);
  // Connected once FStatus exists, because Layout uses it without a test.
  OnResize = vcl::TNotifyEvent([this](vcl::TObject*) { Layout(); });
  Layout();
}

TChartWindow::~TChartWindow() = default;

vcl::TButton* TChartWindow::AddButton(const char* Caption, int Left, int Width,
                                      void (TChartWindow::*Click)(vcl::TObject*)) {
  auto* button = new vcl::TButton(this);
  button->SetParent(this);
  button->SetBounds(Left, kButtonTop, Width, kButtonHeight);
  button->SetCaption(Caption);
  // Click is a member pointer, so one helper serves buttons with different actions.
  button->OnClick = vcl::TNotifyEvent::Bind(this, Click);
  return button;
}

void TChartWindow::Layout() {
  const int top = kButtonTop + kButtonHeight + kGap;
  // The top of the place is 4 + 25 + 4 = 33. With a client height of 600 the status line starts at
  // 582 and the place is 582 - 33 - 2 = 547 high. In a very low window the status line stops at 33
  // and the place shrinks to 0, never to a negative height.
  const int statusTop = std::max(top, ClientHeight() - kStatusHeight);
  // There is no document between construction and Open, and a resize can already call this.
  if (FDocument) FDocument->Place()->SetBounds(0, top, ClientWidth(), std::max(0, statusTop - top - 2));
  FStatus->SetBounds(kGap, statusTop + 2, std::max(0, ClientWidth() - 2 * kGap), kStatusHeight - 4);
}

void TChartWindow::Open(std::unique_ptr<TChartDocument> Document) {
  // Stored first, because Layout, SetStatus and the drop handler all reach the document through
  // FDocument.
  FDocument = std::move(Document);
  Velmorin::THierarchyPlace* place = FDocument->Place();
  SetCaption(FDocument->Name() + " - velmorin-chart");
  place->SetParent(this);
  place->SetDragAutoScroll(true);
  place->SetDragOutline(true);
  place->OnDragDrop = vcl::TDragDropEvent([this](vcl::TObject*, vcl::TObject* Source, int X, int Y) {
    if (auto* member = dynamic_cast<Velmorin::THierarchyMember*>(Source)) {
      const Velmorin::THierarchyPlace* p = FDocument->Place();
      // X and Y are relative to the visible part, so the scroll positions are added: a drop at 50
      // with the bar at 200 is reported as 250.
      SetStatus("Moved \"" + member->Caption() + "\" to " + std::to_string(X + p->HorzScrollBar()->Position()) +
                ", " + std::to_string(Y + p->VertScrollBar()->Position()) + " (not saved yet).");
    }
  });
  Layout();
  // Comes after Layout, so the place already has its size in the window when the members are
  // arranged.
  if (FDocument->NeedsArrangement()) {
    ArrangeChart(*FDocument);
    SetStatus("Opened " + FDocument->Name() + "; arranged the members without a stored position.");
  } else {
    SetStatus("Opened " + FDocument->Name() + ".");
  }
}

void TChartWindow::SetStatus(const std::string& What) {
  const auto counted = [](int N, const char* One, const char* Many) {
    return std::to_string(N) + " " + (N == 1 ? One : Many);
  };
  FStatusText = counted(FDocument->MemberCount(), "member", "members") + ", " +
                counted(FDocument->RootCount(), "root", "roots") + ". " + What;
  FStatus->SetCaption(FStatusText);
}

template <class F>
void TChartWindow::Attempt(const char* What, F&& Action) {
  try {
    Action();
  } catch (const vcl::EAbort&) {
    SetStatus(std::string(What) + " given up.");
  } catch (const vcl::Exception& e) {
    std::cerr << FDocument->Name() << ": " << What << " failed: " << e.Message() << "\n";
    SetStatus(std::string(What) + " failed: " + e.Message());
  }
}

void TChartWindow::ArrangeClick(vcl::TObject*) {
  Attempt("Arranging", [&] {
    ArrangeChart(*FDocument);
    SetStatus("Arranged every member as tidy trees.");
  });
}

void TChartWindow::SaveClick(vcl::TObject*) {
  // A chart from standard input carries the name "-", and there is no file to write it back to.
  if (FDocument->Name() == "-") {
    SetStatus("Not saved: the chart was read from standard input.");
    return;
  }
  Attempt("Saving", [&] {
    // The text is built in full before the file is touched, so a failure in SaveText leaves the
    // old file alone.
    WriteWholeFile(FDocument->Name(), FDocument->SaveText());
    SetStatus("Saved " + FDocument->Name() + ".");
  });
}

void TChartWindow::PrintClick(vcl::TObject*) {
  Attempt("Printing", [&] {
    FDocument->Place()->Print();
    SetStatus("Printed what shows on the default printer.");
  });
}

void TChartWindow::PrintWholeClick(vcl::TObject*) {
  Attempt("Printing the whole chart", [&] {
    PrintChart(*FDocument, TPageMode::Fit);
    SetStatus("Printed the whole chart on one page of the default printer.");
  });
}

void TChartWindow::ExportClick(vcl::TObject*) {
  const std::string file = ExportFileFor(FDocument->Name());
  Attempt("Exporting", [&] {
    ExportChart(*FDocument, file);
    SetStatus("Exported the whole chart to " + file + ".");
  });
}

}  // namespace Chart
