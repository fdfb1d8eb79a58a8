#include "tests/common/AllegroTestEnv.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

std::string dataDir() { return TAMBREL_DATA_DIR; }

std::string scratchDir() {
    static std::string dir;
    if (dir.empty()) {
        char pattern[] = "/tmp/tambrel-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        dir = made != nullptr ? made : "/tmp";
    }
    return dir;
}
