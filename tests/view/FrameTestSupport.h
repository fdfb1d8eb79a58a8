// What the frame-drawing tests share: a small sample view, a record of the
// samples played, and picture comparisons.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/viewshots/SampleView.h"

// Replaces the view's sample player for the life of the object.
class SampleRecorder {
public:
    SampleRecorder();
    ~SampleRecorder();
    std::vector<SAMPLE*> played;
};

// Points Allegro's `screen` at a memory picture the size of the frame, and
// gives the frame a picture of its own, for the life of the object.
class ScreenStandIn {
public:
    ScreenStandIn();
    ~ScreenStandIn();
    BITMAP* target;

private:
    BITMAP* oldScreen;
    BITMAP* oldFrame;
};

BITMAP* copyOf(BITMAP* picture);
int pixel(BITMAP* b, int x, int y);

// The number of pixels of `picture` that differ from `reference`.
int differingPixels(BITMAP* picture, BITMAP* reference);

// True when `text` in `color` on `background` is exactly what the picture
// shows in the text's box at (x, y).
bool textShownAt(BITMAP* picture, int x, int y, const std::string& text, int color, int background);
// True when the picture holds only `background` in the rectangle.
bool blankAt(BITMAP* picture, int x, int y, int w, int h, int background);

// A sample view whose map is the given levels; freed after each test.
class SampleViewTest : public ::testing::Test {
protected:
    void build(const SampleMap& map, int numWizards, int gameType, int me);
    void TearDown() override;
    // Puts the local wizard on tile (col, row).
    void standOn(int col, int row);
    void push(const QueueEntry& e) { lv->drawQueue[lv->drawQueueSize++] = e; }
    void pushEvent(const QueueEntry& e) { lv->eventQueue[lv->eventQueueSize++] = e; }
    // loadPlayerMap, then a copy of the play view before the sprites.
    void drawFrame();

    ClientLevel* lv = nullptr;
    BITMAP* before = nullptr;
    SampleMap map{};
};

// A map of one level everywhere.
SampleMap flatMap(int width, int height, int level);
