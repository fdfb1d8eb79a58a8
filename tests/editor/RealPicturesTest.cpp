// The generated editor pictures agree with the preview and the pick.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "editor/Pick.h"
#include "editor/Preview.h"
#include "tests/common/AllegroTestEnv.h"
#include "tests/editor/EditorSession.h"

namespace {
BITMAP* loadData(const char* name) { return load_bitmap((dataDir() + "/" + name).c_str(), nullptr); }

}  // namespace

class RealPictures : public EditorSession {
   protected:
    // Replaces the drawn fixtures with the picture files, so TearDown frees the loaded ones. The
    // order of slots must match editorPictureNames, or a picture would end up in the wrong role. A
    // missing file fails here, before the test body runs.
    void SetUp() override {
        startEditor(60, 40);
        BITMAP** slots[editorPictureCount] = {&underlay, &overlay, &brick, &hud};
        for (int k = 0; k < editorPictureCount; k++) {
            destroy_bitmap(*slots[k]);
            *slots[k] = loadData(editorPictureNames[k]);
            ASSERT_NE(*slots[k], nullptr) << editorPictureNames[k];
        }
    }
};

TEST_F(RealPictures, SizesFitTheScreenAndTheBlock) {
    for (BITMAP* b : {underlay, overlay, hud}) {
        EXPECT_GE(b->w, screenWidth);
        EXPECT_GE(b->h, screenHeight);
    }
    // The preview's block covers columns 0 to 48 and rows 0 to 34.
    EXPECT_GE(brick->w, 49);
    EXPECT_GE(brick->h, 35);
}

TEST_F(RealPictures, EveryTopFacePicksItsOwnCellAtEveryClickHeight) {
    for (int height : {0, 1, 4, 7}) {
        clickhi = height;
        // The view stays at (0, 0), so each screen offset is also the expected cell.
        for (int j = 0; j < 30; j++)
            for (int i = 0; i <= 40; i++) {
                int y = faceY(i, j);
                if (y + 10 * clickhi > screenHeight) continue;
                Pick pick = pickCellAt(faceX(i), y);
                ASSERT_TRUE(pick.found) << i << "," << j << " at height " << height;
                ASSERT_EQ(pick.x, i);
                ASSERT_EQ(pick.y, j);
            }
    }
}

TEST_F(RealPictures, AFlagFillStaysOnTheTopFace) {
    // Fills a copy, leaving brick unchanged for updateScreen. The start (24, 2) is the same point
    // within the block that a flag fill uses.
    BITMAP* face = create_bitmap(49, 35);
    blit(brick, face, 0, 0, 0, 0, 49, 35);
    floodfill(face, 24, 2, 0xFFFF00);
    const int faceArea = countColour(face, 0xFFFF00);
    destroy_bitmap(face);
    // Fewer pixels would mean the fill began on an outline; 49 * 25 or more would mean it ran out
    // of the face.
    ASSERT_GT(faceArea, 100);
    ASSERT_LT(faceArea, 49 * 25);

    for (int i : {0, 1}) {
        clear_to_color(wip, 0);
        putpixel(wip, i, 0, h2c(2) | 0x100);
        updateScreen(display);
        EXPECT_EQ(getpixel(display, i ? 55 : 31, i ? 30 : 18), 0xFFFF00) << "offset " << i;
        EXPECT_EQ(countColour(display, 0xFFFF00), faceArea) << "offset " << i;
    }
}
