// The run-time information and message maps of the test spies.
#include "controls_test_support.h"

namespace vcl::test {

VCL_CLASS_TABLE(TSpyBox)
VCL_END_CLASS_TABLE

VCL_CLASS_TABLE(TSpyContainer)
VCL_END_CLASS_TABLE

VCL_BEGIN_MESSAGE_MAP(TSpyContainer)
  VCL_MESSAGE(WM_PAINT, WMPaint)
VCL_END_MESSAGE_MAP

}  // namespace vcl::test
