// One wizard's pictures in the view: the sprite sheet, the bolt and the glow.
#pragma once

#include <allegro.h>

#include <cstdint>

constexpr int wizardFrameColumns = 6;
constexpr int wizardFrameRows = 9;
constexpr int wizardFrameWidth = 40;
constexpr int wizardFrameHeight = 60;
constexpr int maxNameLength = 20;

class ClientWizard {
public:
    // Loads "wizsm.bmp", "magic.bmp" and "magic2.bmp" undyed and cuts the
    // frames. False when a picture is missing, unreadable or too small; what
    // was made is released then.
    bool initialize();
    // Frees the frames before the pictures they are cut from. Safe on a
    // wizard that holds no pictures.
    void destroy();

    BITMAP* sheet = nullptr;
    BITMAP* frames[wizardFrameColumns * wizardFrameRows] = {};  // col * 9 + row
    BITMAP* magicSprite = nullptr;
    BITMAP* hitSheet = nullptr;
    BITMAP* hitFrames[2] = {};
    char name[maxNameLength + 1];
    int32_t robeColor;  // the dyed sheet's pixel (17, 37): this player's text colour
};
