// The application's icon decoder, which the tests also feed directly: only the controls layer and the tests include
// it; not installed.
#pragma once

#include <cstddef>

#include "controls/application.h"

namespace vcl {

// Decodes an ICO file (the first image: 1, 4, 8, 24 or 32 bits per pixel with its AND mask) into 0xAARRGGBB
// pixels, top row first. Gives false for data it does not understand.
bool DecodeIcon(const unsigned char* Data, std::size_t Size, TApplication::TIconImage& Image);

}  // namespace vcl
