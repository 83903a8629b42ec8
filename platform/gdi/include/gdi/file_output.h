// Files the drawing service writes: a bitmap's pixels as a PNG image, and the error every file writer of the
// service raises. A file is written whole or not at all: it goes to a temporary file beside the target, which is
// renamed over the target only once everything is written, and removed on any failure.
#pragma once

#include <string>

#include "base/sysutils.h"
#include "gdi/gdi.h"

namespace vcl {

// A file could not be made or written: the message names the file and the cause ("Cannot create file "F". ..."
// when it cannot be made, "Cannot write file "F": ..." when writing or finishing it failed).
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

// Writes the surface's pixels (opaque, 8 bits a channel) to FileName as a PNG image through cairo. Raises
// EFCreateError; leaves no partial file.
void SaveSurfaceToPng(const TSurface& Surface, const std::string& FileName);
// The same for a bitmap's pixels; EInvalidGraphic "Bitmap image is not valid" for a handle that is no bitmap.
void SaveBitmapToPng(HBITMAP Bitmap, const std::string& FileName);

}  // namespace vcl
