// PNG files of surfaces and bitmaps, written by libpng. A chart is mostly flat colour in rows that repeat the row
// above, so the Up filter alone with zlib's level 3 (of its fast matcher) gives about a third of the time of
// libpng's defaults (level 6, every filter tried on every row) for files somewhat larger; the pixels are the same
// whatever the compression.
#include <png.h>

#include <bit>
#include <string>

#include "base/file_replacement.h"
#include "gdi/file_output.h"
#include "gdi_object.h"

namespace vcl {

namespace {

// What libpng's callbacks share with the writer: the file the bytes go to and the first error libpng reported.
struct TPngSink {
  TFileReplacement* File;
  std::string Error;
};

// libpng's write structures for one image, destroyed at the end of the scope.
class TPngWriteStruct {
 public:
  explicit TPngWriteStruct(TPngSink& Sink)
      : FPng(png_create_write_struct(PNG_LIBPNG_VER_STRING, &Sink, &TPngWriteStruct::OnError,
                                     &TPngWriteStruct::OnWarning)),
        FInfo(FPng ? png_create_info_struct(FPng) : nullptr) {}
  ~TPngWriteStruct() { png_destroy_write_struct(&FPng, FInfo ? &FInfo : nullptr); }
  TPngWriteStruct(const TPngWriteStruct&) = delete;
  TPngWriteStruct& operator=(const TPngWriteStruct&) = delete;

  bool Valid() const { return FPng && FInfo; }
  png_structp Png() const { return FPng; }
  png_infop Info() const { return FInfo; }

 private:
  // libpng's errors end in a long jump back to the writer (its frames hold nothing to unwind).
  static void OnError(png_structp Png, png_const_charp Message) {
    TPngSink* sink = static_cast<TPngSink*>(png_get_error_ptr(Png));
    if (sink->Error.empty()) sink->Error = Message;
    png_longjmp(Png, 1);
  }
  static void OnWarning(png_structp, png_const_charp) {}

  png_structp FPng;
  png_infop FInfo;
};

void OnWrite(png_structp Png, png_bytep Data, png_size_t Length) {
  TPngSink* sink = static_cast<TPngSink*>(png_get_io_ptr(Png));
  if (!sink->File->Write(Data, Length)) png_error(Png, "Write error");
}

void OnFlush(png_structp) {}

// Writes the rows, or returns false with Sink.Error set. Holds no object with a destructor across the jump.
bool WriteRows(const TPngWriteStruct& Writer, const TSurface& Surface) {
  png_structp png = Writer.Png();
  png_infop info = Writer.Info();
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, png_get_error_ptr(png), &OnWrite, &OnFlush);
  png_set_IHDR(png, info, png_uint_32(Surface.Width()), png_uint_32(Surface.Height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  // A surface's pixel is x8r8g8b8 in a 32-bit word: in memory B, G, R, unused on a little-endian machine, unused,
  // R, G, B on a big-endian one; libpng drops the unused byte and orders the rest as RGB.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int y = 0; y < Surface.Height(); ++y) {
    png_write_row(png, reinterpret_cast<png_const_bytep>(Surface.Row(y)));
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

void SaveSurfaceToPng(const TSurface& Surface, const std::string& FileName) {
  TFileReplacement file(FileName);
  TPngSink sink{&file, {}};
  {
    TPngWriteStruct writer(sink);
    if (!writer.Valid()) file.Fail("out of memory");
    if (!WriteRows(writer, Surface)) {
      std::string why = sink.Error;
      file.Fail(why.empty() ? "the image could not be written" : why);
    }
  }
  file.Commit();
}

void SaveBitmapToPng(HBITMAP Bitmap, const std::string& FileName) {
  TBitmapObject* bitmap = AsBitmap(Bitmap);
  if (!bitmap) throw EInvalidGraphic(strings::SInvalidBitmap);
  SaveSurfaceToPng(bitmap->Surface, FileName);
}

}  // namespace vcl
