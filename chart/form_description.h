// A chart kept as a form description: read through the platform's reader into a holder form that is never shown,
// written back through its writer, the root keeping the class name it was written with.
#pragma once

#include <string>

#include "Velmorin.h"
#include "controls/forms.h"
#include "source_text.h"

namespace Chart {

// Reads Source into Holder (a fresh form) and gives the first hierarchy place it holds. Raises EChartInput
// `NAME:LINE:1: the reader's message` (line 1 when the reader names none); nothing read is kept then.
Velmorin::THierarchyPlace* ReadFormDescription(const TSourceText& Source, vcl::TForm* Holder);

// Holder and everything it owns as a form description, the root under RootClass (the class it was read as).
std::string WriteFormDescription(vcl::TForm* Holder, const std::string& RootClass);

// The class named in the description's first `object Name: TClass` line; empty when there is none.
std::string RootClassOf(const std::string& Text);

}  // namespace Chart
