/*
 * Loads the three menu pictures, draws them once and then polls the keys until ENTER is held, when
 * it returns the row of the cursor.
 */
#include "front/MainMenu.h"

#include <allegro.h>

#include "front/Assets.h"
#include "front/Cursor.h"
#include "front/Pacing.h"
#include "view/Frame.h"

namespace {
constexpr CursorSpot cursorSpots[4] = {{230, 354}, {230, 433}, {230, 512}, {230, 591}};
}  // namespace

const char* const menuPictureNames[menuPictureCount] = {"logo.bmp", "sliders.bmp", "options.bmp"};

int hostSplashScreen() {
    int selection = 0;
    BITMAP* logo = loadPicture(menuPictureNames[0]);
    BITMAP* sliders = loadPicture(menuPictureNames[1]);
    BITMAP* options = loadPicture(menuPictureNames[2]);
    // Any picture may be the missing one, so those that did load are freed before leaving.
    if (logo == nullptr || sliders == nullptr || options == nullptr) {
        if (logo) destroy_bitmap(logo);
        if (sliders) destroy_bitmap(sliders);
        if (options) destroy_bitmap(options);
        return menuFailed;
    }
    // A sub-bitmap shares the pixels of sliders, so sliders must live as long as the cursor is
    // drawn.
    BITMAP* menuCursor = create_sub_bitmap(sliders, 0, 128, 32, 32);

    draw_sprite(unstretchedBuffer, logo, 30, 30);
    draw_sprite(unstretchedBuffer, options, 262, 348);
    draw_sprite(unstretchedBuffer, menuCursor, cursorSpots[selection].x, cursorSpots[selection].y);
    showFrame();

    while (!key[KEY_ENTER]) {
        programRest(100);
        if (key[KEY_UP]) moveCursor(menuCursor, cursorSpots, 4, selection, 3);
        if (key[KEY_DOWN]) moveCursor(menuCursor, cursorSpots, 4, selection, 1);
    }

    destroy_bitmap(logo);
    destroy_bitmap(menuCursor);
    destroy_bitmap(sliders);
    destroy_bitmap(options);
    // The rows run from 0 to 3 in the order of MenuChoice.
    return selection;
}
