#include "tests/common/AllegroTestEnv.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The scratch folder goes with the process that made it, however many tests
// wrote into it; a forked child leaves its parent's folder alone.
struct Scratch {
    std::string dir;
    pid_t owner = 0;
    ~Scratch() {
        if (dir.empty() || owner != getpid()) return;
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};
Scratch& scratch() {
    static Scratch s;
    return s;
}

}  // namespace

void startAllegroForTests() {
    // The layout the X11 driver gives at 24-bit depth; must precede any picture.
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro without a display\n");
        std::exit(1);
    }
    set_color_depth(32);
    // Never install_timer() here: it crashes under SYSTEM_NONE.
}

std::string dataDir() { return TAMBREL_TEST_DATA_DIR; }

std::string scratchDir() {
    Scratch& s = scratch();
    if (s.dir.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/tambrel-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror(("cannot make the scratch folder " + pattern).c_str());
            std::exit(1);
        }
        s.dir = pattern;
        s.owner = getpid();
    }
    return s.dir;
}
