// A surface's pixels encoded as a PNG file (8-bit RGB, exactly the surface's pixels), handed out piece by piece so
// that the caller decides where the bytes go and what becomes of a file left half written.
#pragma once

#include <functional>
#include <string>

#include "gdi/surface.h"

namespace vcl {

// Takes the next piece of the file; false stops the encoding.
using TPngSink = std::function<bool(const unsigned char* Data, unsigned Length)>;

// Encodes the whole surface through Sink. Gives an empty text when every byte was taken, else what went wrong (the
// encoder's own text, or that the sink stopped).
std::string WriteSurfacePng(const TSurface& Surface, const TPngSink& Sink);

}  // namespace vcl
