/*
 * Redirects the view's sample player and Allegro's screen for the life of an object, and gives the
 * tests a small view with pixel comparisons to judge it by. A test calls build, then standOn, then
 * drawFrame, which draws the play view and keeps a copy in `before`; whatever drawQueues adds
 * later shows as a difference from it. The pictures made here have 32 bits, and the raw pixel
 * reads depend on that.
 */
#include "tests/view/FrameTestSupport.h"

#include "view/Frame.h"
#include "view/SamplePlayer.h"

namespace {
// The player hook is a plain function without an object, so this names the recorder it writes to.
// One recorder may live at a time.
SampleRecorder* recorder = nullptr;
void record(SAMPLE* s) { recorder->played.push_back(s); }
}  // namespace

SampleRecorder::SampleRecorder() {
    recorder = this;
    playViewSample = record;
}

SampleRecorder::~SampleRecorder() {
    // The hook goes back before the pointer is cleared, since record uses the pointer unchecked.
    playViewSample = playSampleOnce;
    recorder = nullptr;
}

ScreenStandIn::ScreenStandIn() : oldScreen(screen), oldFrame(unstretchedBuffer) {
    target = create_bitmap_ex(32, frameWidth, frameHeight);
    // The two pictures start in different colours, so a frame never copied to the screen cannot
    // compare as equal.
    clear_to_color(target, 0x123456);
    screen = target;
    unstretchedBuffer = create_bitmap_ex(32, frameWidth, frameHeight);
    clear_to_color(unstretchedBuffer, 0x204060);
}

ScreenStandIn::~ScreenStandIn() {
    destroy_bitmap(unstretchedBuffer);
    destroy_bitmap(target);
    screen = oldScreen;
    unstretchedBuffer = oldFrame;
}

// The caller destroys the copy.
BITMAP* copyOf(BITMAP* picture) {
    BITMAP* b = create_bitmap_ex(32, picture->w, picture->h);
    blit(picture, b, 0, 0, 0, 0, picture->w, picture->h);
    return b;
}

// Reads without clipping, so the point must lie inside the picture.
int pixel(BITMAP* b, int x, int y) { return _getpixel32(b, x, y); }

int differingPixels(BITMAP* picture, BITMAP* reference) {
    int n = 0;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x)
            if (_getpixel32(picture, x, y) != _getpixel32(reference, x, y)) ++n;
    return n;
}

bool textShownAt(BITMAP* picture, int x, int y, const std::string& text, int color, int background) {
    const int w = text_length(font, text.c_str());
    const int h = text_height(font);
    BITMAP* ref = create_bitmap_ex(32, w, h);
    textprintf_ex(ref, font, 0, 0, color, background, "%s", text.c_str());
    bool same = true;
    // getpixel gives -1 outside the picture, so text running over an edge counts as not shown.
    for (int j = 0; j < h && same; ++j)
        for (int i = 0; i < w && same; ++i)
            if (getpixel(picture, x + i, y + j) != _getpixel32(ref, i, j)) same = false;
    destroy_bitmap(ref);
    return same;
}

bool blankAt(BITMAP* picture, int x, int y, int w, int h, int background) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (getpixel(picture, x + i, y + j) != background) return false;
    return true;
}

SampleMap flatMap(int width, int height, int level) {
    return SampleMap{width, height, std::vector<int>(static_cast<size_t>(width * height), level)};
}

void SampleViewTest::build(const SampleMap& m, int numWizards, int gameType, int me) {
    map = m;
    lv = makeSampleView(map, numWizards, gameType, me);
}

// Leaves both pointers as they were; a test that calls this itself must clear them before the
// fixture's own call.
void SampleViewTest::TearDown() {
    if (before != nullptr) destroy_bitmap(before);
    if (lv != nullptr) freeSampleView(lv);
}

void SampleViewTest::standOn(int col, int row) {
    lv->me.x = tileCenterX(col);
    lv->me.y = tileCenterY(col, row);
}

void SampleViewTest::drawFrame() {
    lv->loadPlayerMap();
    if (before != nullptr) destroy_bitmap(before);
    before = copyOf(lv->playView);
}
