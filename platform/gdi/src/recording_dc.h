// Internal: the drawing calls of a device-backed DC, which go to its device instead of a surface.
#pragma once

#include <vector>

#include "device_context.h"

namespace vcl {

// Fails a call the DC's device cannot perform: ERROR_NOT_SUPPORTED as the last error, and 0.
int DeviceUnsupported();

}  // namespace vcl
