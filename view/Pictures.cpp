/*
 * Wraps picture loading, freeing and rotated drawing for the view, with null standing for a
 * picture that could not be had.
 */
#include "view/Pictures.h"

#include "sim/PictureFile.h"

#include <cstring>

BITMAP* loadViewPicture(const std::string& path, PictureFault* fault) {
    return loadPicture32(path.c_str(), screenPictureBound, fault);
}

BITMAP* loadViewPicture(const std::string& path, int minWidth, int minHeight) {
    BITMAP* picture = loadViewPicture(path);
    // A picture too small in either direction is destroyed here, so the caller has nothing to free
    // on null.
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

void pivotSprite(BITMAP* target, BITMAP* sprite, int x, int y, int cx, int cy, fixed angle) {
    constexpr int one = 0x10000;  // 1.0 in Allegro's 16.16 fixed point
    // Multiplying by 65536 is defined for negative points: -3 becomes -196608.
    target->vtable->pivot_scaled_sprite_flip(target, sprite, x * one, y * one, cx * one, cy * one, angle, one,
                                             FALSE);
}
