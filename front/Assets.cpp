#include "front/Assets.h"

#include <cstdio>

#include "view/Frame.h"

BITMAP* loadPicture(const char* fileName) {
    BITMAP* b = load_bitmap(fileName, nullptr);
    if (b == nullptr) {
        std::fprintf(stderr, "Tambrel: cannot load \"%s\" from the data folder\n", fileName);
        if (unstretchedBuffer != nullptr) {
            printStatus("Cannot load %s", fileName);
            showFrame();
        }
    }
    return b;
}
