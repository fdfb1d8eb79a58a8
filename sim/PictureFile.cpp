#include "sim/PictureFile.h"

#include <cstdint>

BITMAP* loadPicture32(const char* path) {
    // At 32 bits the loader's own conversion is exact; at any other depth the
    // picture is loaded as stored and then widened, so no colour bit is lost.
    PALETTE palette;
    const int conversion = get_color_conversion();
    if (get_color_depth() != 32) set_color_conversion(COLORCONV_NONE);
    BITMAP* loaded = load_bitmap(path, palette);
    set_color_conversion(conversion);
    if (loaded == nullptr) return nullptr;
    BITMAP* picture = loaded;
    if (bitmap_color_depth(loaded) != 32) {
        picture = create_bitmap_ex(32, loaded->w, loaded->h);
        if (picture != nullptr) {
            select_palette(palette);
            blit(loaded, picture, 0, 0, 0, 0, loaded->w, loaded->h);
            unselect_palette();
        }
        destroy_bitmap(loaded);
        if (picture == nullptr) return nullptr;
    }
    for (int y = 0; y < picture->h; y++) {
        uint32_t* line = reinterpret_cast<uint32_t*>(picture->line[y]);
        for (int x = 0; x < picture->w; x++) line[x] &= 0xFFFFFFu;
    }
    return picture;
}
