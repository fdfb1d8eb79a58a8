/*
 * Runs a screen in a test with scripted keys in place of a player. The Screen object swaps the
 * drawing bitmaps, the clock's sleep and the typed-key functions for its own and puts the old ones
 * back at the end; each sleep of the running screen then counts as one pass and sets the keys for
 * the next. Script, pass counter and typed characters are shared by the whole file, and building a
 * Screen clears them, so script and type have to be called after it. Folder supplies a working
 * directory with the data files, and the last functions look at the pixels drawn.
 */
#include "tests/front/ScreenStage.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <sys/stat.h>

#include "front/Pacing.h"
#include "front/SetupScreens.h"
#include "tests/common/AllegroTestEnv.h"
#include "view/Frame.h"

namespace stage {

namespace {
// One list of keys for each pass; an empty list is a pass with nothing pressed.
std::vector<std::vector<int>> plan;
int planEnd = KEY_ENTER;
int slept = 0;
std::deque<int> typedQueue;
int folders = 0;
std::string running = "the screen";

// Five seconds of a real screen's passes: no script needs more after its end.
constexpr size_t passesAfterPlan = 50;
// With a script of three passes, the end key is held in passes 3 to 52, ESC in 53 to 62, and pass
// 63 throws.
constexpr size_t passesAfterCancel = 10;

void nextPass(int) {
    // A key is thus down for a single pass unless the script names it again.
    releaseKeys();
    const size_t pass = static_cast<size_t>(slept++);
    if (pass < plan.size()) {
        for (int k : plan[pass]) {
            // Codes from typed(0) upward are characters for the typed queue; lower ones are
            // indices into key.
            if (k >= typed(0)) {
                typedQueue.push_back(k - typed(0));
            } else {
                key[k] = 1;
            }
        }
        return;
    }
    const size_t after = pass - plan.size();
    if (after < passesAfterPlan) {
        key[planEnd] = 1;
        return;
    }
    if (after == passesAfterPlan) {
        ADD_FAILURE() << running << " still runs " << passesAfterPlan
                      << " passes after its script ended: cancelled with ESC";
    }
    if (after < passesAfterPlan + passesAfterCancel) {
        key[KEY_ESC] = 1;
        return;
    }
    // The exception is the way out of a screen loop that ignores ESC too.
    throw std::runtime_error(running + " does not end even when cancelled");
}
int keyWaiting() { return typedQueue.empty() ? 0 : 1; }
int nextKey() {
    if (typedQueue.empty()) return 0;
    int k = typedQueue.front();
    typedQueue.pop_front();
    return k;
}
void dropKeys() { typedQueue.clear(); }

void link(const std::string& from, const std::string& to) {
    if (symlink(from.c_str(), to.c_str()) != 0) std::perror(to.c_str());
}
}  // namespace

Folder::Folder(const std::map<std::string, std::string>& lists) {
    char here[4096];
    saved = getcwd(here, sizeof here) != nullptr ? here : ".";
    path = scratchDir() + "/screens" + std::to_string(folders++);
    mkdir(path.c_str(), 0755);
    const std::string data = dataDir();
    for (const char* file : {"logo.bmp", "sliders.bmp", "wizlg.bmp", "options.bmp", "panel.bmp"}) {
        link(data + "/" + file, path + "/" + file);
    }
    for (const char* folder : {"maps", "bricks", "backgrounds"}) {
        const std::string dir = path + "/" + folder;
        const std::string listName = std::string(folder) + ".txt";
        mkdir(dir.c_str(), 0755);
        // Every picture the generated list can name.
        std::error_code failed;
        for (const auto& e : std::filesystem::directory_iterator(data + "/" + folder, failed)) {
            const std::string name = e.path().filename().string();
            // The list must not be linked here: writing a given list below would follow the link
            // and overwrite the real data file.
            if (name != listName) link(e.path().string(), dir + "/" + name);
        }
        if (failed) std::fprintf(stderr, "%s/%s: %s\n", data.c_str(), folder, failed.message().c_str());
        const std::string list = dir + "/" + listName;
        auto given = lists.find(folder);
        if (given == lists.end()) {
            link(data + "/" + folder + "/" + folder + ".txt", list);
        } else if (given->second != "<none>") {
            std::ofstream(list) << given->second;
        }
    }
    if (chdir(path.c_str()) != 0) std::perror(path.c_str());
}

Folder::~Folder() {
    if (chdir(saved.c_str()) != 0) std::perror(saved.c_str());
}

namespace {
// There is one set of saved values, so two Screen objects must not exist at the same time.
BITMAP* savedFrame = nullptr;
BITMAP* savedScreen = nullptr;
PaceClock savedClock;
TypedKeys savedTyped;
}  // namespace

Screen::Screen() {
    savedFrame = unstretchedBuffer;
    savedScreen = screen;
    savedClock = paceClock;
    savedTyped = ::typedKeys;
    frame = create_bitmap(frameWidth, frameHeight);
    clear_bitmap(frame);
    unstretchedBuffer = frame;
    screen = create_bitmap(frameWidth, frameHeight);
    // Only the sleep is replaced; the other members of the clock stay as they were.
    paceClock.sleepMs = nextPass;
    ::typedKeys = {keyWaiting, nextKey, dropKeys};
    plan.clear();
    planEnd = KEY_ENTER;
    slept = 0;
    typedQueue.clear();
    releaseKeys();
}

Screen::~Screen() {
    releaseKeys();
    destroy_bitmap(screen);
    destroy_bitmap(frame);
    screen = savedScreen;
    unstretchedBuffer = savedFrame;
    paceClock = savedClock;
    ::typedKeys = savedTyped;
}

void script(const std::vector<std::vector<int>>& passes, int endKey) {
    plan = passes;
    planEnd = endKey;
    slept = 0;
}

int passes() { return slept; }

int run(const std::string& screenName, const std::function<int()>& screen) {
    // Resets the name in a destructor, so it is also reset when nextPass throws through the
    // screen.
    struct Named {
        explicit Named(const std::string& name) { running = name; }
        ~Named() { running = "the screen"; }
    } named(screenName);
    return screen();
}

void type(const std::string& text) {
    // Without the cast, characters above 127 could become negative key codes.
    for (char c : text) typedQueue.push_back(static_cast<unsigned char>(c));
}
int typedWaiting() { return static_cast<int>(typedQueue.size()); }

void releaseKeys() {
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
}

int count(BITMAP* picture, int x, int y, int w, int h, int color) {
    int n = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (getpixel(picture, i, j) == color) n++;
    return n;
}

bool textIn(BITMAP* picture, int x, int y, int w, int h) { return count(picture, x, y, w, h, 0xFFFFFF) > 0; }

// Draws the text in white on black into a bitmap of its own and compares every pixel, so the
// background behind the text must be black as well.
bool textAt(BITMAP* picture, int x, int y, const std::string& text) {
    const int w = text_length(font, text.c_str());
    const int h = text_height(font);
    BITMAP* expected = create_bitmap_ex(32, w, h);
    if (expected == nullptr) return false;
    clear_to_color(expected, 0);
    textout_ex(expected, font, text.c_str(), 0, 0, 0xFFFFFF, 0);
    bool same = true;
    for (int j = 0; j < h && same; j++)
        for (int i = 0; i < w && same; i++) same = getpixel(picture, x + i, y + j) == getpixel(expected, i, j);
    destroy_bitmap(expected);
    return same;
}

}  // namespace stage
