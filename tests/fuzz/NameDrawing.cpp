/*
 * Checks the length and bytes of a name and draws it onto a small off-screen bitmap.
 * startNameDrawing has to run first, since it starts Allegro and creates the bitmap that drawName
 * writes to.
 */
#include "tests/fuzz/NameDrawing.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/common/AllegroTestEnv.h"

namespace {
BITMAP* canvas = nullptr;
}

void startNameDrawing() {
    startAllegroForTests();
    canvas = create_bitmap(256, 16);
}

void drawName(const char* name) {
    const size_t length = std::strlen(name);
    if (length > 20) {
        std::fprintf(stderr, "a name of %zu bytes\n", length);
        std::abort();
    }
    for (size_t k = 0; k < length; k++) {
        const unsigned char c = static_cast<unsigned char>(name[k]);
        if (c < 32 || c > 126) {
            std::fprintf(stderr, "byte 0x%02X in a name\n", c);
            std::abort();
        }
    }
    // Passed as an argument to "%s", a name such as "%s %n" is drawn and not interpreted.
    textprintf_ex(canvas, font, 0, 4, 0xFFFFFF, 0, "%s", name);
}
