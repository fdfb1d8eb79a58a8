// Driving the front end's screens without a display: the frame and the
// screen as memory pictures, the held keys set pass by pass from a script,
// typed keys from a queue, and a working folder with chosen list files.
#pragma once

#include <allegro.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace stage {

// A fresh working folder, entered, holding links to the generated data and
// the given list files ("maps" -> the text of maps/maps.txt); a list left
// out is the generated one. Leaves the folder again when it goes.
using Lists = std::map<std::string, std::string>;

class Folder {
public:
    explicit Folder(const std::map<std::string, std::string>& lists = {});
    ~Folder();
    std::string path;

private:
    std::string saved;
};

// The frame and the screen as memory pictures, and the seams of the screens
// (the pass sleep and the typed keys) pointed at the script below.
class Screen {
public:
    Screen();
    ~Screen();
    BITMAP* frame;
};

// A key typed (into the typed-key buffer) at a pass's sleep, for a script.
constexpr int typed(int code) { return 0x10000 + code; }

// Keys held from one pass's sleep on, a list per pass (typed(c) entries are
// typed instead); after the last the script holds `endKey` (ENTER unless
// said otherwise). A screen still open 50 passes later fails the test and
// gets ESC; one that outlasts that too is stopped by an exception.
void script(const std::vector<std::vector<int>>& passes, int endKey = KEY_ENTER);
// Sleeps the screens took so far (one per pass).
int passes();
// Runs a screen under the script, called by `screenName` in its failures.
int run(const std::string& screenName, const std::function<int()>& screen);
// Keys typed before the screen opens, oldest first.
void type(const std::string& text);
// Keys still waiting in the typed-key buffer.
int typedWaiting();
// Releases every key.
void releaseKeys();

// The number of pixels of `color` in the frame rectangle (x, y, w, h).
int count(BITMAP* picture, int x, int y, int w, int h, int color);
// True when some white text pixel lies in the rectangle.
bool textIn(BITMAP* picture, int x, int y, int w, int h);
// True when the frame shows exactly `text`, white on black, from (x, y).
bool textAt(BITMAP* picture, int x, int y, const std::string& text);

}  // namespace stage
