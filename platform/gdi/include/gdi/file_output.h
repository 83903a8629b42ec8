// Files the drawing service writes: a bitmap's pixels as a PNG image. A file is written whole or not at all
// (base/file_replacement.h, which also declares EFCreateError, the error every file writer raises).
#pragma once

#include <string>

#include "base/file_replacement.h"
#include "base/sysutils.h"
#include "gdi/gdi.h"

namespace vcl {

// Writes the surface's pixels (opaque, 8 bits a channel) to FileName as a PNG image through cairo. Raises
// EFCreateError; leaves no partial file.
void SaveSurfaceToPng(const TSurface& Surface, const std::string& FileName);
// The same for a bitmap's pixels; EInvalidGraphic "Bitmap image is not valid" for a handle that is no bitmap.
void SaveBitmapToPng(HBITMAP Bitmap, const std::string& FileName);

}  // namespace vcl
