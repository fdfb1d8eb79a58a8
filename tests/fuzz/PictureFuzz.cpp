// Arbitrary bytes as a picture file, through the check and the library's reader.
#include <allegro.h>

#include <cstdint>
#include <cstdlib>

#include "sim/PictureFile.h"
#include "sim/WorldSetup.h"
#include "tests/common/AllegroTestEnv.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startAllegroForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The format follows the first byte, so every seed file keeps its own.
    const char* name = "input.tga";
    if (size > 0 && data[0] == 'B') name = "input.bmp";
    if (size > 0 && data[0] == 0x0A) name = "input.pcx";
    PictureFault fault = PictureFault::none;
    BITMAP* picture = readPicture32(name, data, size, mapPictureBound, &fault);
    if (picture == nullptr) {
        if (fault == PictureFault::none) std::abort();
        return 0;
    }
    if (bitmap_color_depth(picture) != 32 || picture->w > mapPictureBound.maxWidth ||
        picture->h > mapPictureBound.maxHeight || fault != PictureFault::none)
        std::abort();
    uint32_t mixed = 0;
    for (int y = 0; y < picture->h; y++) {
        const uint32_t* line = reinterpret_cast<const uint32_t*>(picture->line[y]);
        for (int x = 0; x < picture->w; x++) mixed |= line[x];
    }
    destroy_bitmap(picture);
    if ((mixed & 0xFF000000u) != 0) std::abort();
    return 0;
}
