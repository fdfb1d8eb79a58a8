/*
 * Loads one wizard's three pictures and cuts two of them into frames; the frames are sub-bitmaps
 * sharing their sheet's pixels, so a change to a sheet shows in its frames too.
 */
#include "view/ClientWizard.h"

#include "view/Pictures.h"

bool ClientWizard::initialize() {
    sheet = loadViewPicture("wizsm.bmp", wizardFrameColumns * wizardFrameWidth, wizardFrameRows * wizardFrameHeight);
    magicSprite = loadViewPicture("magic.bmp");
    hitSheet = loadViewPicture("magic2.bmp", 2 * wizardFrameWidth, wizardFrameHeight);
    bool ok = sheet != nullptr && magicSprite != nullptr && hitSheet != nullptr;
    for (int col = 0; ok && col < wizardFrameColumns; col++) {
        for (int row = 0; ok && row < wizardFrameRows; row++) {
            // Frames lie column by column: column 2, row 3 goes to 2 * 9 + 3 = 21, the index
            // drawWizard works out.
            BITMAP*& frame = frames[col * wizardFrameRows + row];
            frame = create_sub_bitmap(sheet, wizardFrameWidth * col, wizardFrameHeight * row, wizardFrameWidth,
                                      wizardFrameHeight);
            ok = frame != nullptr;
        }
    }
    for (int k = 0; ok && k < 2; k++) {
        hitFrames[k] = create_sub_bitmap(hitSheet, wizardFrameWidth * k, 0, wizardFrameWidth, wizardFrameHeight);
        ok = hitFrames[k] != nullptr;
    }
    // A failure ends the loops early, so destroy may meet slots that are still null.
    if (!ok) {
        destroy();
    }
    return ok;
}

void ClientWizard::destroy() {
    for (BITMAP*& frame : frames) {
        freePicture(frame);
    }
    freePicture(sheet);
    freePicture(magicSprite);
    freePicture(hitFrames[0]);
    freePicture(hitFrames[1]);
    freePicture(hitSheet);
}
