// Sets up the editor's globals around a memory map and the stand-in pictures,
// and frees them afterwards, as the program does between start-up and exit.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/Clipboard.h"
#include "editor/EditLoop.h"
#include "editor/Editor.h"
#include "editor/MapRules.h"
#include "tests/editor/fixture/EditorPictures.h"

// Every pixel of a picture, row by row.
inline std::vector<int> pixelsOf(BITMAP* b) {
    std::vector<int> v;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) v.push_back(getpixel(b, x, y));
    return v;
}

inline int countColour(BITMAP* b, int colour) {
    int n = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) n += getpixel(b, x, y) == colour;
    return n;
}

class EditorSession : public ::testing::Test {
   protected:
    void startEditor(int width, int height, int fill = 0x0000FE) {
        underlay = drawFixturePickMap();
        overlay = drawFixtureGrid();
        brick = drawFixtureBrick();
        hud = drawFixtureBackground();
        page = create_bitmap(screenWidth, screenHeight);
        display = create_bitmap(screenWidth, screenHeight);
        clear_to_color(display, 0);
        mapWidth = width;
        mapHeight = height;
        wip = create_bitmap(width, height);
        clear_to_color(wip, fill);
        clipboard = create_bitmap(width, height);
        emptyClipboard();
        viewx = viewy = 0;
        clickhi = 1;
        inputCooldown = 0;
        mapPath.clear();
        mapFileUnread = false;
        mouse_z = clickhi;
    }

    // Puts the mouse over the top face of cell offsets (i, j) at the click height.
    static void pointAt(int i, int j) {
        mouse_x = faceX(i);
        mouse_y = faceY(i, j);
    }

    // One edit pass with the key held and no cooldown left.
    void pressOnce(int k) {
        inputCooldown = 0;
        key[k] = 1;
        editPass(display);
        key[k] = 0;
    }

    void TearDown() override {
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        mouse_b = 0;
        mouse_x = mouse_y = 0;
        mouse_z = 1;
        for (BITMAP** b : {&underlay, &overlay, &brick, &hud, &page, &wip, &clipboard, &display}) {
            if (*b != nullptr) destroy_bitmap(*b);
            *b = nullptr;
        }
    }

    int cell(int x, int y) const { return getpixel(wip, x, y); }

    // The mouse position over the top face of cell offsets (i, j) at the click height.
    static int faceX(int i) { return 24 * i + 31; }
    static int faceY(int i, int j) { return 24 * j + (i % 2 ? 50 : 38) - 10 * clickhi; }

    BITMAP* display = nullptr;
};
