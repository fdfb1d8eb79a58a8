#include "front/Assets.h"

#include <cstdio>

#include "view/Frame.h"
#include "view/Pictures.h"

BITMAP* loadPicture(const char* fileName) {
    BITMAP* b = loadViewPicture(fileName);
    if (b == nullptr) {
        std::fprintf(stderr, "Tambrel: cannot load \"%s\" from the data folder\n", fileName);
        if (unstretchedBuffer != nullptr) {
            printStatus("Cannot load %s", fileName);
            showFrame();
        }
    }
    return b;
}
