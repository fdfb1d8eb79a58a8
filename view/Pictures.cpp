#include "view/Pictures.h"

#include <cstring>

BITMAP* loadViewPicture(const std::string& path) {
    BITMAP* loaded = load_bitmap(path.c_str(), nullptr);
    if (loaded == nullptr || bitmap_color_depth(loaded) == 32) {
        return loaded;
    }
    // The raw pixel arithmetic of the view assumes 0xRRGGBB in 32 bits.
    BITMAP* converted = create_bitmap_ex(32, loaded->w, loaded->h);
    if (converted != nullptr) {
        blit(loaded, converted, 0, 0, 0, 0, loaded->w, loaded->h);
    }
    destroy_bitmap(loaded);
    return converted;
}

BITMAP* loadViewPicture(const std::string& path, int minWidth, int minHeight) {
    BITMAP* picture = loadViewPicture(path);
    if (picture != nullptr && (picture->w < minWidth || picture->h < minHeight)) {
        destroy_bitmap(picture);
        return nullptr;
    }
    return picture;
}

void freePicture(BITMAP*& picture) {
    if (picture != nullptr) {
        destroy_bitmap(picture);
        picture = nullptr;
    }
}

