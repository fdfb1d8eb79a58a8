/*
 * Text and clearing go to the off-screen bitmap, which must exist first; showFrame then stretches
 * it by the shared margins and sizes.
 */
#include "view/Frame.h"

#include <cstdarg>
#include <cstdio>

#include "sim/GameTypes.h"

BITMAP* unstretchedBuffer = nullptr;
int marginWidth = 0;
int marginHeight = 0;
int stretchWidth = frameWidth;
int stretchHeight = frameHeight;
int statusLine = 0;

FrameFit fitFrame(int w, int h) {
    FrameFit f{0, 0, w, h};
    // A 1920 x 1080 desktop gives 4320 < 5760, so the height stays 1080, the width becomes 1440
    // and each side margin 240.
    if (4 * h < 3 * w) {
        f.stretchHeight = h;
        f.stretchWidth = 4 * f.stretchHeight / 3;
        f.marginWidth = (w - f.stretchWidth) / 2;
    } else if (4 * h > 3 * w) {
        f.stretchWidth = w;
        f.stretchHeight = 3 * f.stretchWidth / 4;
        f.marginHeight = (h - f.stretchHeight) / 2;
    }
    return f;
}

void showFrame() {
    stretch_sprite(screen, unstretchedBuffer, marginWidth, marginHeight, stretchWidth, stretchHeight);
}

void clearFrame() {
    clear_bitmap(unstretchedBuffer);
    showFrame();
}

void printStatus(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 511 characters plus the terminator.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    textprintf_ex(unstretchedBuffer, font, 10, 10 + 12 * statusLine, whiteInt, 0, "%s", text);
    statusLine += 1;
}
