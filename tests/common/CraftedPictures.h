// Picture files made byte by byte: hostile and damaged headers that every
// loading road must refuse, and paletted copies of pictures in the three
// formats, as paint programs write them (8 bits per palette channel).
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

#include "sim/PictureCheck.h"

namespace crafted {

using Bytes = std::string;

struct Refusal {
    std::string what;
    const char* extension;  // ".bmp", ".pcx", ".tga" or another
    Bytes bytes;
    PictureFault fault;
    // Refused as a map only: any other picture may be that size.
    bool mapOnly = false;
};

// Files that must be refused before the library reads them, each with its
// reason; the refused twins below among them. Those of an odd width are
// refused only where a game is played.
std::vector<Refusal> refusals();

// A file beside its whole twin, as paint programs write that: the file reads
// exactly the twin's pixels, or it is refused with `fault`.
struct Twin {
    std::string what;
    const char* extension;
    Bytes bytes;
    Bytes whole;
    PictureFault fault;  // none when it reads as its twin
};

// Paletted BMPs cut in the padding of their last stored row, and TGAs whose
// rows are stored from the right, top or bottom first.
std::vector<Twin> twins();

// A 1-bit BMP map, void but for its top row at level 1: a map of any size in
// little memory, quick to draw random places on and to render.
Bytes voidMap(int width, int height);

// A 70-byte 1-bit BMP of 8 x 4 whose palette is missing: the reader leaves
// its own unset, so the colours must come from the file, all 0.
Bytes bmpWithoutPalette();

// An 8-bit paletted copy of a 32-bit picture of at most 256 colours (empty
// when it has more): a BMP, a run-length PCX, or a colour-mapped TGA.
Bytes palettedBmp(BITMAP* picture);
Bytes palettedPcx(BITMAP* picture);
Bytes palettedTga(BITMAP* picture);

// Fills the stack below the caller with non-zero bytes, so that a reader
// which uses a local it never set gives other pixels than one that does not.
void scribbleStack();

bool writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);

}  // namespace crafted
