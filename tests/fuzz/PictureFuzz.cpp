// Arbitrary bytes as a picture file, through the check and the library's
// reader, twice; and through the check for a game's map.
#include <allegro.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sim/PictureFile.h"
#include "sim/WorldSetup.h"
#include "tests/common/AllegroTestEnv.h"
#include "tests/common/CraftedPictures.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startAllegroForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The format follows the first byte, so every seed file keeps its own.
    const char* name = "input.tga";
    if (size > 0 && data[0] == 'B') name = "input.bmp";
    if (size > 0 && data[0] == 0x0A) name = "input.pcx";
    // A game's map bound refuses the odd widths of the editor's and nothing else.
    const PictureHeader any = checkPicture(name, data, size, mapPictureBound);
    const PictureFault game = checkPicture(name, data, size, gameMapBound).fault;
    if (game != (any.fault == PictureFault::none && any.width % 2 != 0 ? PictureFault::oddWidth : any.fault))
        std::abort();
    PictureFault fault = PictureFault::none;
    BITMAP* picture = readPicture32(name, data, size, mapPictureBound, &fault);
    if (picture == nullptr) {
        if (fault == PictureFault::none) std::abort();
        return 0;
    }
    if (bitmap_color_depth(picture) != 32 || !mapFits(picture->w, picture->h) || fault != PictureFault::none)
        std::abort();
    // The same bytes give the same pixels whatever the stack held: the host
    // and every player read one map file alike.
    crafted::scribbleStack();
    BITMAP* again = readPicture32(name, data, size, mapPictureBound, &fault);
    if (again == nullptr || again->w != picture->w || again->h != picture->h) std::abort();
    uint32_t mixed = 0;
    for (int y = 0; y < picture->h; y++) {
        const uint32_t* line = reinterpret_cast<const uint32_t*>(picture->line[y]);
        if (std::memcmp(line, again->line[y], sizeof(uint32_t) * picture->w) != 0) std::abort();
        for (int x = 0; x < picture->w; x++) mixed |= line[x];
    }
    destroy_bitmap(again);
    destroy_bitmap(picture);
    if ((mixed & 0xFF000000u) != 0) std::abort();
    return 0;
}
