// The chart's window: the place filling the form under a row of buttons (Arrange, Save, Print, Print whole
// chart, Export), the file's name in the caption, and a status line: members, roots, what the last action did.
#pragma once

#include <memory>
#include <string>

#include "chart_document.h"
#include "controls/button.h"
#include "controls/forms.h"
#include "controls/label.h"

namespace Chart {

class TChartWindow : public vcl::TForm {
  VCL_CLASS(TChartWindow, vcl::TForm)
 public:
  explicit TChartWindow(vcl::TComponent* AOwner);
  ~TChartWindow() override;

  // Shows Document's place in the window (it stays owned by the document's holder), dragging with auto-scroll
  // and the outline; arranges it when some member has no stored position.
  void Open(std::unique_ptr<TChartDocument> Document);
  TChartDocument* Document() const { return FDocument.get(); }

  // The buttons' actions, each ending with its line in the status.
  void ArrangeClick(vcl::TObject* Sender);
  void SaveClick(vcl::TObject* Sender);
  void PrintClick(vcl::TObject* Sender);
  void PrintWholeClick(vcl::TObject* Sender);
  void ExportClick(vcl::TObject* Sender);

  const std::string& StatusText() const { return FStatusText; }

 private:
  vcl::TButton* AddButton(const char* Caption, int Left, int Width, void (TChartWindow::*Click)(vcl::TObject*));
  // The buttons along the top, the place under them to the status line, the status line along the bottom.
  void Layout();
  // "N members, R roots. " and What, in the status line; the text also goes to standard error when it is a fault.
  void SetStatus(const std::string& What);
  // Runs Action; a platform error it raises ends in the status line as "Failed what: message".
  template <class F>
  void Attempt(const char* What, F&& Action);

  std::unique_ptr<TChartDocument> FDocument;
  vcl::TLabel* FStatus = nullptr;
  std::string FStatusText;
};

}  // namespace Chart
