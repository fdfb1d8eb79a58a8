/*
 * Drives the editor without a user: tests set the input globals (mouse position, buttons, wheel,
 * keys), run single passes of the edit loop, and compare the map, the display and the file on disk
 * with what must follow. startEditor comes first, as it sets up the map and the bitmaps the later
 * calls work on. The input cooldown lives on between passes, so a test that sends several inputs
 * by hand resets it in between. Save and reload work on the file named by mapPath, and a failure
 * is recognised by white pixels in a band at the bottom left.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/EditLoop.h"
#include "editor/Pick.h"
#include "sim/PictureFile.h"
#include "sim/WorldSetup.h"
#include "tests/common/AllegroTestEnv.h"
#include "tests/common/CraftedPictures.h"
#include "tests/editor/EditorSession.h"

namespace {
// White pixels of the failure line's band at the bottom left.
int failureLinePixels(BITMAP* b) {
    // Each comparison adds 0 or 1. The band is 400 pixels wide and 8 rows high, rows 738 to 745;
    // text moved out of it would make failures look like successes.
    int n = 0;
    for (int y = 738; y < 746; y++)
        for (int x = 0; x < 400; x++) n += getpixel(b, x, y) == 0xFFFFFF;
    return n;
}
}  // namespace

// Adds nothing to EditorSession; the name only groups the tests that share that fixture.
class Picking : public EditorSession {};

TEST_F(Picking, TheFaceUnderTheMouseAtTheClickHeightNamesItsCell) {
    startEditor(400, 200);
    const int offsets[][2] = {{0, 0},   {1, 0},   {2, 0},   {0, 1},  {1, 1},
                              {20, 15}, {39, 29}, {40, 29}, {40, 0}, {0, 29}};
    for (int corner : {0, 14}) {
        viewx = corner;
        // Corner 0 gives row 0 and corner 14 gives 14 / 14 * 10 = 10, so the second round looks
        // from cell (14, 10) and shows that the view's corner is added to the picked offset.
        viewy = corner / 14 * 10;
        for (int height : {0, 1, 3, 7}) {
            clickhi = height;
            for (const auto& o : offsets) {
                pointAt(o[0], o[1]);
                Pick pick = pickCell();
                ASSERT_TRUE(pick.found) << o[0] << "," << o[1] << " at height " << height;
                EXPECT_EQ(pick.x, viewx + o[0]);
                EXPECT_EQ(pick.y, viewy + o[1]);
                EXPECT_EQ(pick.mouseX, mouse_x);
                EXPECT_EQ(pick.mouseY, mouse_y);
            }
        }
    }
}

TEST_F(Picking, PointsOffThePickMapOrOffTheMapPickNothing) {
    startEditor(10, 5);
    // The first five points miss the cells drawn on the pick map. The last three hit a cell there
    // that is not on the 10 x 5 map: in the last one, offset column 3 seen from -14 is column -11.
    const struct {
        int x, y, clickhi, viewx;
        const char* what;
    } cases[] = {
        {31, 765, 1, 0, "pick point below the picture"},
        {1030, 40, 1, 0, "right of the picture"},
        {-1, 40, 1, 0, "left of the picture"},
        {31, -30, 0, 0, "above the picture"},
        {2, 2, 0, 0, "white between cells"},
        {faceX(12), 38, 1, 0, "column beyond the map"},
        {faceX(3), 24 * 6 + 50 - 10, 1, 0, "row beyond the map"},
        {faceX(3), 50 - 10, 1, -14, "view scrolled left of the map"},
    };
    for (const auto& c : cases) {
        clickhi = c.clickhi;
        viewx = c.viewx;
        EXPECT_FALSE(pickCellAt(c.x, c.y).found) << c.what;
    }
}

TEST_F(Picking, PointsBelowRow768PickNothingEvenOnATallPickMap) {
    startEditor(10, 5);
    // The old pick map is freed before its pointer is overwritten, or nothing could free it any
    // more.
    destroy_bitmap(underlay);
    underlay = create_bitmap(1024, 800);
    // One colour everywhere, so the two points below can differ only by their row: the taller
    // picture does have a row 769, and it must still be refused.
    clear_to_color(underlay, (1 << 16) | (2 << 8));
    EXPECT_TRUE(pickCellAt(5, 758).found) << "pick point y 768";
    EXPECT_FALSE(pickCellAt(5, 759).found) << "pick point y 769";
}

class Clipboard : public EditorSession {};

TEST_F(Clipboard, CopiedCellsKeepTheirPlacesAroundThePastedCorner) {
    startEditor(40, 30);
    putpixel(wip, 5, 5, 0xFE0000);
    putpixel(wip, 7, 3, 0x00FF00);
    copyCell(5, 5);
    copyCell(7, 3);
    // The paste corner is the smallest x and the smallest y copied, here from two different cells.
    // Relative to (5, 3) the cells lie at (0, 2) and (2, 0), so a paste at (20, 20) fills (20, 22)
    // and (22, 20).
    EXPECT_EQ(pastex, 5);
    EXPECT_EQ(pastey, 3);
    pasteAt(20, 20);
    EXPECT_EQ(cell(20, 22), 0xFE0000);
    EXPECT_EQ(cell(22, 20), 0x00FF00);
    EXPECT_EQ(cell(20, 20), 0x0000FE) << "uncopied cells of the box are skipped";
    // The clipboard keeps its cells; a paste near the edge drops what falls off.
    std::vector<int> before = pixelsOf(wip);
    // The targets would be (38, 30) and (40, 28), one row and one column past a 40 x 30 map. One
    // step back, at (37, 27), both just fit.
    pasteAt(38, 28);
    EXPECT_EQ(pixelsOf(wip), before) << "both cells fall beyond the map";
    pasteAt(37, 27);
    EXPECT_EQ(cell(37, 29), 0xFE0000);
    EXPECT_EQ(cell(39, 27), 0x00FF00);
}

TEST_F(Clipboard, AnEmptyClipboardPastesNothing) {
    startEditor(40, 30);
    putpixel(wip, 3, 3, 0xFEFEFE);
    copyCell(3, 3);
    emptyClipboard();
    // Empty means the corner stands at the last cell, (40 - 1, 30 - 1), from where any copied cell
    // can only pull it to a smaller or equal place.
    EXPECT_EQ(pastex, 39);
    EXPECT_EQ(pastey, 29);
    std::vector<int> before = pixelsOf(wip);
    for (int x : {0, 20, 39}) pasteAt(x, x / 2);
    EXPECT_EQ(pixelsOf(wip), before);
}

class EditPass : public EditorSession {};

TEST_F(EditPass, AHeldButtonActsEveryFifthPass) {
    startEditor(20, 10);
    pointAt(4, 3);
    mouse_b = 1;
    // Pass 1 acts and sets the cooldown to 5; passes 2 to 6 count it down, and the one that
    // reaches 0 acts again. Three raises take the cell from level 1 to 4, and pass 11 has just set
    // the cooldown anew.
    for (int pass = 1; pass <= 11; pass++) ASSERT_TRUE(editPass(display));
    EXPECT_EQ(cell(4, 3), h2c(4)) << "passes 1, 6 and 11 raise the cell";
    EXPECT_EQ(getpixel(display, mouse_x, mouse_y), 0x00FF00) << "a green dot at the mouse";
    EXPECT_EQ(inputCooldown, 5);
}

TEST_F(EditPass, BothButtonsInOnePassRaiseAndLowerAgain) {
    startEditor(20, 10);
    pointAt(5, 2);
    // Bits 1 and 2 are the left and the right button. One raise and one lowering cancel out, so
    // only the colour of the dot tells that both ran, and in which order.
    mouse_b = 3;
    editPass(display);
    EXPECT_EQ(cell(5, 2), 0x0000FE);
    EXPECT_EQ(getpixel(display, mouse_x, mouse_y), 0xFF0000) << "the red dot drawn after the green";
}

TEST_F(EditPass, InputsWithoutACellStillHoldTheCooldown) {
    startEditor(20, 10);
    mouse_x = 2;
    mouse_y = 2;  // white on the pick map
    for (int input : {KEY_F, KEY_C, KEY_V}) {
        // The input before left the cooldown at 5; without this reset the next key would not be
        // looked at, and the 5 checked below would prove nothing.
        inputCooldown = 0;
        key[input] = 1;
        std::vector<int> before = pixelsOf(wip);
        editPass(display);
        key[input] = 0;
        EXPECT_EQ(pixelsOf(wip), before);
        EXPECT_EQ(inputCooldown, 5);
    }
    inputCooldown = 0;
    mouse_b = 2;
    editPass(display);
    EXPECT_EQ(inputCooldown, 5);
    EXPECT_EQ(getpixel(display, 2, 2), 0) << "no dot without a cell";
}

TEST_F(EditPass, FlagOnVoidDoesNothingAndTwiceRestores) {
    startEditor(20, 10);
    putpixel(wip, 6, 4, 0);
    pointAt(6, 4);
    key[KEY_F] = 1;
    editPass(display);
    EXPECT_EQ(cell(6, 4), 0);
    EXPECT_EQ(getpixel(display, mouse_x, mouse_y), 0) << "no dot on a void cell";
    pointAt(7, 4);
    // F is still held from the void cell, so clearing the cooldown is enough to make it act again.
    inputCooldown = 0;
    editPass(display);
    // The flag is a 1 in the green channel, added to 0x0000FE and taken away by the second press;
    // the height in blue stays.
    EXPECT_EQ(cell(7, 4), 0x0001FE);
    EXPECT_EQ(getpixel(display, mouse_x, mouse_y), 0x00FFFF);
    inputCooldown = 0;
    editPass(display);
    EXPECT_EQ(cell(7, 4), 0x0000FE);
}

TEST_F(EditPass, TurnOnAnOddWidthHoldsNoCooldown) {
    startEditor(11, 5);
    // A marked corner would move if the map turned. Unlike the inputs above, a refused turn leaves
    // the cooldown at 0.
    putpixel(wip, 0, 0, 0xFE0000);
    key[KEY_R] = 1;
    editPass(display);
    EXPECT_EQ(cell(0, 0), 0xFE0000);
    EXPECT_EQ(inputCooldown, 0);
}

TEST_F(EditPass, WheelWrapsAndShowsTheClickHeightInEveryPass) {
    startEditor(20, 10);
    inputCooldown = 3;
    // Past the top the height starts over at 0 instead of keeping the remainder: 9 gives 0, not 9
    // - 8 = 1. Below 0 it goes to 7.
    mouse_z = 9;
    editPass(display);
    EXPECT_EQ(clickhi, 0) << "two notches past 7";
    int white = 0;
    for (int y = 748; y < 756; y++)
        for (int x = 1; x < 9; x++) white += getpixel(display, x, y) == 0xFFFFFF;
    EXPECT_GT(white, 0) << "the number drawn despite the cooldown";
    mouse_z = -1;
    editPass(display);
    EXPECT_EQ(clickhi, 7);
}

TEST_F(EditPass, ScrollRedrawsAndEscapeLeaves) {
    startEditor(20, 10);
    key[KEY_LEFT] = 1;
    key[KEY_DOWN] = 1;
    EXPECT_TRUE(editPass(display));
    // One pass scrolls by 14 columns or 10 rows, and two arrows held together both count. The view
    // may leave the map, as -14 shows.
    EXPECT_EQ(viewx, -14);
    EXPECT_EQ(viewy, 10);
    EXPECT_EQ(pixelsOf(display), pixelsOf(page));
    key[KEY_ESC] = 1;
    EXPECT_FALSE(editPass(display));
}

TEST_F(EditPass, GridIsDrawnRaisedByTheClickHeight) {
    startEditor(20, 10);
    clickhi = 2;
    // The pass takes the click height from the wheel, so the wheel has to agree with the height
    // set above or the grid would be drawn at another one.
    mouse_z = 2;
    key[KEY_G] = 1;
    editPass(display);
    // The left tip of the ground diamond of offsets (0, 0) is at (7, 48).
    EXPECT_EQ(getpixel(display, 7, 48 - 20), getpixel(overlay, 7, 48));
    // Pink is the colour skipped when the grid is drawn. Without this check the comparison above
    // might compare with a pixel that is never drawn.
    EXPECT_NE(getpixel(overlay, 7, 48), pinkInt);
    EXPECT_EQ(getpixel(display, 500, 5), 0) << "pink of the grid is skipped";
}

TEST_F(EditPass, SaveAndReloadThroughTheMapFile) {
    startEditor(20, 10);
    mapPath = scratchDir() + "/saved.bmp";
    std::remove(mapPath.c_str());
    putpixel(wip, 3, 4, 0xFE01FE);
    key[KEY_S] = 1;
    editPass(display);
    key[KEY_S] = 0;
    EXPECT_EQ(failureLinePixels(display), 0) << "a save that works shows nothing";
    // Read with the library's own loader rather than the editor's, so a mistake shared by the
    // editor's saving and loading cannot hide.
    BITMAP* saved = load_bitmap(mapPath.c_str(), nullptr);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(pixelsOf(saved), pixelsOf(wip));
    destroy_bitmap(saved);

    // A larger file outside replaces the map; the clipboard keeps its size.
    BITMAP* bigger = create_bitmap(30, 12);
    clear_to_color(bigger, 0x00FE00);
    ASSERT_EQ(save_bitmap(mapPath.c_str(), bigger, nullptr), 0);
    destroy_bitmap(bigger);
    pressOnce(KEY_L);
    EXPECT_EQ(mapWidth, 30);
    EXPECT_EQ(mapHeight, 12);
    EXPECT_EQ(cell(29, 11), 0x00FE00);
    EXPECT_EQ(failureLinePixels(display), 0);
    copyCell(25, 11);
    // getpixel answers -1 outside a bitmap: the clipboard is still 20 x 10 though the map is now
    // 30 x 12, so copyCell has to check against the clipboard's size, not the map's.
    EXPECT_EQ(getpixel(clipboard, 25, 11), -1) << "beyond the clipboard nothing is copied";
}

TEST_F(EditPass, FailedSaveAndReloadShowALineAndKeepTheMap) {
    startEditor(20, 10);
    mapPath = scratchDir() + "/no-such-folder/map.bmp";
    putpixel(wip, 1, 1, 0xFEFEFE);
    // Kept to compare the pointer itself: a failed reload must leave the same bitmap in place, not
    // an equal copy.
    BITMAP* before = wip;
    key[KEY_S] = 1;
    editPass(display);
    key[KEY_S] = 0;
    EXPECT_GT(failureLinePixels(display), 0) << "the failed save is shown";

    // Keeps a cooldown left by the S press from holding back the L press.
    inputCooldown = 0;
    key[KEY_L] = 1;
    editPass(display);
    EXPECT_EQ(wip, before);
    EXPECT_EQ(mapWidth, 20);
    EXPECT_EQ(cell(1, 1), 0xFEFEFE);
    EXPECT_GT(failureLinePixels(display), 0) << "the failed reload is shown over the redraw";
}

// The files of the scratch folder whose names begin with `prefix`.
std::vector<std::string> filesStartingWith(const std::string& prefix) {
    // The folder is listed in no fixed order, which does not matter while results are only
    // compared with an empty list.
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(scratchDir())) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    return found;
}

// A save that a full disk or a quota cuts short, here a file-size limit of
// 100 KB on a map of 240 KB, in a child process so that the limit stays there.
TEST_F(EditPass, ASaveCutShortLeavesTheMapAsItWasAndNeverBlocksTheNextSave) {
    startEditor(400, 200);
    mapPath = scratchDir() + "/limited.bmp";
    ASSERT_TRUE(saveMap());
    const crafted::Bytes before = crafted::readFile(mapPath);
    // The file must be well above the limit of 102400 bytes, or the child's save would simply
    // succeed and test nothing.
    ASSERT_GT(before.size(), 200000u);
    // This edit is in memory only, so the file would change if any part of the new save reached
    // it.
    putpixel(wip, 399, 199, 0xFEFEFE);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        const rlimit limit{100 * 1024, 100 * 1024};
        // A code of its own, so that a limit that could not be set is not mistaken for a failure
        // line that was not shown.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        key[KEY_S] = 1;
        editPass(display);
        // _exit leaves at once, without the exit handlers and buffered output copied from the
        // parent, so the child neither goes on with the tests nor cleans up what the parent still
        // uses.
        _exit(failureLinePixels(display) > 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save is shown";
    const crafted::Bytes after = crafted::readFile(mapPath);
    EXPECT_EQ(after.size(), before.size());
    // Compared as a bool, so that a failure does not print both files of some 240 KB.
    EXPECT_TRUE(after == before) << "the map on disk is as it was";
    EXPECT_EQ(filesStartingWith(".limited"), std::vector<std::string>{}) << "the unfinished save is removed";

    // The map reads back whole, and the next save of it works.
    pressOnce(KEY_L);
    EXPECT_EQ(failureLinePixels(display), 0);
    // The reload drops the edit that was never saved: the cell has its old value again.
    EXPECT_EQ(cell(399, 199), 0x0000FE);
    putpixel(wip, 0, 0, 0xFEFEFE);
    // An unusual mode, so that a save which puts a new file in place of the old one shows whether
    // it carries the permissions over.
    ASSERT_EQ(chmod(mapPath.c_str(), 0640), 0);
    pressOnce(KEY_S);
    EXPECT_EQ(failureLinePixels(display), 0);
    PictureFault fault = PictureFault::none;
    BITMAP* saved = readMapFile(fault);
    ASSERT_NE(saved, nullptr) << pictureFaultText(fault);
    EXPECT_EQ(pixelsOf(saved), pixelsOf(wip));
    destroy_bitmap(saved);
    EXPECT_EQ(filesStartingWith(".limited"), std::vector<std::string>{});
    struct stat file;
    ASSERT_EQ(stat(mapPath.c_str(), &file), 0);
    // The mask drops the file type bits that st_mode holds beside the permissions.
    EXPECT_EQ(file.st_mode & 07777, 0640u) << "the saved map keeps its permissions";
    std::remove(mapPath.c_str());
}

TEST_F(EditPass, HostileAndDamagedMapFilesAreRefusedAndNeverWritten) {
    startEditor(20, 10);
    putpixel(wip, 1, 1, 0xFEFEFE);
    BITMAP* before = wip;
    for (const crafted::Refusal& c : crafted::refusals()) {
        if (c.fault == PictureFault::oddWidth) continue;  // the editor's to open: below
        SCOPED_TRACE(c.what);
        mapPath = scratchDir() + "/crafted" + c.extension;
        ASSERT_TRUE(crafted::writeFile(mapPath, c.bytes));
        // Opening reads through the same step and ends the editor on a refusal.
        PictureFault fault = PictureFault::none;
        EXPECT_EQ(readMapFile(fault), nullptr);
        EXPECT_EQ(fault, c.fault);

        pressOnce(KEY_L);
        EXPECT_EQ(wip, before);
        EXPECT_EQ(mapWidth, 20);
        EXPECT_EQ(cell(1, 1), 0xFEFEFE);
        EXPECT_GT(failureLinePixels(display), 0) << "Reload failed is shown";

        // Wipes the line left by the failed reload. Otherwise its white pixels would satisfy the
        // next check even if the refused save showed nothing.
        rectfill(display, 0, 738, 400, 746, 0);
        pressOnce(KEY_S);
        EXPECT_GT(failureLinePixels(display), 0) << "the refused save is shown";
        EXPECT_EQ(crafted::readFile(mapPath), c.bytes) << "a file that did not read is never written";
        std::remove(mapPath.c_str());
    }
    // With the unread file gone there is nothing to lose: S writes again.
    pressOnce(KEY_S);
    PictureFault fault = PictureFault::none;
    BITMAP* saved = loadPicture32(mapPath.c_str(), mapPictureBound, &fault);
    ASSERT_NE(saved, nullptr) << pictureFaultText(fault);
    EXPECT_EQ(pixelsOf(saved), pixelsOf(wip));
    destroy_bitmap(saved);
    std::remove(mapPath.c_str());
}

TEST_F(EditPass, MapsOfOddWidthOpenEditAndSaveButDoNotTurn) {
    // Counts the cases run, since the loop would pass without checking anything if no refusal had
    // an odd width.
    int tried = 0;
    for (const crafted::Refusal& c : crafted::refusals()) {
        if (c.fault != PictureFault::oddWidth) continue;
        SCOPED_TRACE(c.what);
        startEditor(20, 10);
        mapPath = scratchDir() + "/odd" + c.extension;
        ASSERT_TRUE(crafted::writeFile(mapPath, c.bytes));
        pressOnce(KEY_L);
        // The map started 20 wide, so an odd width proves that the file was really loaded.
        ASSERT_EQ(mapWidth % 2, 1);
        EXPECT_EQ(failureLinePixels(display), 0);
        putpixel(wip, 0, 0, 0xFE0000);
        const std::vector<int> edited = pixelsOf(wip);
        pressOnce(KEY_R);
        EXPECT_EQ(pixelsOf(wip), edited) << "R leaves an odd width alone";
        pressOnce(KEY_S);
        EXPECT_EQ(failureLinePixels(display), 0);
        PictureFault fault = PictureFault::none;
        BITMAP* saved = readMapFile(fault);
        ASSERT_NE(saved, nullptr) << pictureFaultText(fault);
        EXPECT_EQ(pixelsOf(saved), edited);
        destroy_bitmap(saved);
        std::remove(mapPath.c_str());
        // Ends the session by hand so that the next round can start a new one. The test framework
        // calls TearDown again after the body, so it has to bear being called twice in a row.
        TearDown();
        tried++;
    }
    EXPECT_GT(tried, 0);
}

TEST_F(EditPass, PalettedMapsOpenAndSaveBackCellForCell) {
    startEditor(20, 10);
    BITMAP* arena = loadPicture32((dataDir() + "/maps/arena.bmp").c_str(), mapPictureBound);
    ASSERT_NE(arena, nullptr);
    const std::vector<int> cells = pixelsOf(arena);
    // A picture of more than 256 colours would give empty copies, so arena.bmp must stay within
    // that; the first read below would fail otherwise.
    const struct {
        const char* extension;
        crafted::Bytes bytes;
    } copies[] = {{".bmp", crafted::palettedBmp(arena)},
                  {".pcx", crafted::palettedPcx(arena)},
                  {".tga", crafted::palettedTga(arena)}};
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.extension);
        mapPath = scratchDir() + "/paletted" + copy.extension;
        ASSERT_TRUE(crafted::writeFile(mapPath, copy.bytes));
        PictureFault fault = PictureFault::none;
        BITMAP* opened = readMapFile(fault);
        ASSERT_NE(opened, nullptr) << pictureFaultText(fault);
        EXPECT_EQ(pixelsOf(opened), cells);
        destroy_bitmap(opened);

        pressOnce(KEY_L);
        // Stops here on a wrong width, before the cells are compared and the file is overwritten
        // by the save.
        ASSERT_EQ(mapWidth, arena->w);
        EXPECT_EQ(pixelsOf(wip), cells);
        pressOnce(KEY_S);
        BITMAP* saved = readMapFile(fault);
        ASSERT_NE(saved, nullptr) << pictureFaultText(fault);
        EXPECT_EQ(pixelsOf(saved), cells) << "the file written back equals the map cell for cell";
        destroy_bitmap(saved);
        std::remove(mapPath.c_str());
    }
    destroy_bitmap(arena);
}

TEST_F(EditPass, StandardizeRedraws) {
    startEditor(20, 10, 0x808080);
    key[KEY_B] = 1;
    editPass(display);
    // Every cell began as 0x808080; opposite corners are checked to show that the change reaches
    // across the whole map.
    EXPECT_EQ(cell(0, 0), 0xFEFEFE);
    EXPECT_EQ(cell(19, 9), 0xFEFEFE);
    EXPECT_EQ(pixelsOf(display), pixelsOf(page));
}
