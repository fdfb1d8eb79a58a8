// The fixed 1024 x 768 off-screen frame every screen draws into, and the
// rectangle of the screen it is stretched onto. The front end fits it at
// start-up; the view draws the game into it.
#pragma once

#include <allegro.h>

constexpr int frameWidth = 1024;
constexpr int frameHeight = 768;
constexpr int streamBufferSize = 10240;

extern BITMAP* unstretchedBuffer;
extern int marginWidth;
extern int marginHeight;
extern int stretchWidth;
extern int stretchHeight;
extern int statusLine;

struct FrameFit {
    int marginWidth;
    int marginHeight;
    int stretchWidth;
    int stretchHeight;
};

// The largest 4:3 rectangle centred on a desktop of this size.
FrameFit fitFrame(int desktopWidth, int desktopHeight);

// Masked stretch of the whole frame onto the fitted screen rectangle.
void showFrame();
// Black frame, shown.
void clearFrame();
// Status line `statusLine` at (10, 10 + 12 k), white on black; moves to the next line.
void printStatus(const char* format, ...) __attribute__((format(printf, 1, 2)));
