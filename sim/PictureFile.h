// Pictures read from files, whatever colour depth the program runs at.
#pragma once

#include <allegro.h>

#include <cstddef>

#include "sim/PictureCheck.h"

// The picture at 32 bits per pixel with every pixel read exactly as
// 0x00RRGGBB (the raw pixel arithmetic of the world and the view relies on
// it), paletted files included; or null, with the reason in `fault` when one
// is given. The file is checked before the library reads it, and refused when
// it lies beyond `bound`.
BITMAP* loadPicture32(const char* path, const PictureBound& bound, PictureFault* fault = nullptr);

// The same from bytes in memory; `name` gives the format by its extension.
BITMAP* readPicture32(const char* name, const unsigned char* bytes, size_t size, const PictureBound& bound,
                      PictureFault* fault = nullptr);
