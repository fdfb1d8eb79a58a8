/*
 * Hands a picture load through and reports a failure on stderr, adding a status line only once the
 * frame buffer exists to draw it on.
 */
#include "front/Assets.h"

#include <cstdio>

#include "view/Frame.h"
#include "view/Pictures.h"

BITMAP* loadPicture(const char* fileName) {
    PictureFault fault = PictureFault::none;
    BITMAP* b = loadViewPicture(fileName, &fault);
    if (b == nullptr) {
        std::fprintf(stderr, "Tambrel: \"%s\" in the data folder %s\n", fileName, pictureFaultText(fault));
        if (unstretchedBuffer != nullptr) {
            printStatus("%s %s", fileName, pictureFaultText(fault));
            showFrame();
        }
    }
    return b;
}
