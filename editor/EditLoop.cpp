/*
 * Turns the mouse and the held keys into changes of the shared map wip, one pass at a time, and
 * moves that map to and from the file at mapPath. editPass reads the wheel on each pass that ESC
 * does not end, but the other inputs only when inputCooldown has run down; edits mark their cell
 * with a dot, while larger changes redraw the whole view. reloadMap and saveMap are tied together
 * by mapFileUnread: a failed reload sets it, and saveMap then refuses as long as the file exists.
 */
#include "editor/EditLoop.h"

#include <cstdio>
#include <string>

#include "editor/Clipboard.h"
#include "editor/Editor.h"
#include "editor/MapRules.h"
#include "editor/Pick.h"
#include "editor/Preview.h"
#include "platform/Files.h"
#include "sim/PictureFile.h"
#include "sim/WorldSetup.h"

namespace {
// An input acted on in one pass is read again five passes later, so a held key repeats about every
// 250 ms at 50 ms a pass.
constexpr int cooldownPasses = 5;

void drawDot(BITMAP* display, const Pick& pick, int r, int g, int b) {
    // The mouse pointer is hidden while drawing on the screen, or it would later restore the old
    // background over the dot.
    scare_mouse();
    circlefill(display, pick.mouseX, pick.mouseY, 2, makecol(r, g, b));
    unscare_mouse();
}

// Rewrites the picked cell with edit(pixel) and marks it with a dot; with no
// cell under the mouse nothing happens.
template <typename Edit>
void editCell(BITMAP* display, Edit edit, int r, int g, int b) {
    Pick pick = pickCell();
    if (!pick.found) return;
    putpixel(wip, pick.x, pick.y, edit(getpixel(wip, pick.x, pick.y)));
    drawDot(display, pick, r, g, b);
}

void readWheel(BITMAP* display) {
    if (mouse_z == clickhi) return;
    // Stepping up from 7 gives 8, which wraps to 0. Writing that back to the mouse keeps mouse_z
    // equal to clickhi; otherwise the next pass would see a change again.
    clickhi = wrapClickHeight(mouse_z);
    position_mouse_z(clickhi);
    scare_mouse();
    textprintf_ex(display, font, 1, 748, makecol(255, 255, 255), makecol(0, 0, 0), "%i", clickhi);
    unscare_mouse();
}

// The file's pixels hold no more than 24 bits of colour.
bool samePixels(BITMAP* file, BITMAP* map) {
    if (file->w != map->w || file->h != map->h) return false;
    for (int y = 0; y < map->h; y++)
        for (int x = 0; x < map->w; x++)
            if ((getpixel(file, x, y) & 0xFFFFFF) != (getpixel(map, x, y) & 0xFFFFFF)) return false;
    return true;
}

void scroll(BITMAP* display, int dx, int dy) {
    viewx += dx;
    viewy += dy;
    updateScreen(display);
}
}  // namespace

BITMAP* readMapFile(PictureFault& fault) { return loadPicture32(mapPath.c_str(), mapPictureBound, &fault); }

bool saveRefused() { return mapFileUnread && files::exists(mapPath); }

bool saveMap() {
    if (saveRefused()) return false;
    // Past the check above, either the last reload worked or the file is gone, so there is no
    // unread file left to protect.
    mapFileUnread = false;
    // Written beside the map under the map's own ending, so in its format,
    // and put in its place only once it reads back as the map: a write cut
    // short (a full disk, a quota) leaves the file on disk as it was.
    const std::string::size_type dot = mapPath.rfind('.');
    const std::string::size_type slash = mapPath.rfind('/');
    // The dot must come after the last slash to belong to the file name: maps/a.bmp ends in .bmp,
    // while maps.d/a has no ending.
    const bool ending = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string written = files::createBeside(mapPath, ending ? mapPath.substr(dot) : std::string());
    if (written.empty()) return false;
    bool whole = save_bitmap(written.c_str(), wip, nullptr) == 0;
    if (whole) {
        BITMAP* back = loadPicture32(written.c_str(), mapPictureBound);
        whole = back != nullptr && samePixels(back, wip);
        if (back != nullptr) destroy_bitmap(back);
    }
    // A failed replace falls through to the removal below, so the temporary file is not left
    // behind.
    if (whole && files::replace(written, mapPath)) return true;
    std::remove(written.c_str());
    return false;
}

std::string saveFailureText(bool refused) {
    return (refused ? "Save refused, the file did not reload: " : "Save failed, the file on disk is as it was: ") +
           mapPath;
}

bool reloadMap(PictureFault& fault) {
    BITMAP* loaded = readMapFile(fault);
    mapFileUnread = loaded == nullptr;
    if (loaded == nullptr) return false;
    // The old map is freed only after the new one has loaded. The width and height must follow at
    // once, because the edit functions take the map's size from them.
    destroy_bitmap(wip);
    wip = loaded;
    mapWidth = wip->w;
    mapHeight = wip->h;
    return true;
}

void showFailure(BITMAP* display, const char* text) {
    scare_mouse();
    textprintf_ex(display, font, 1, 738, makecol(255, 255, 255), makecol(0, 0, 0), "%s", text);
    unscare_mouse();
}

bool editPass(BITMAP* display) {
    if (key[KEY_ESC]) return false;
    if (inputCooldown > 0) inputCooldown--;
    rest(50);
    readWheel(display);
    // Inputs are tested one after another below without looking at the cooldown again, so several
    // held together all act in the same pass.
    if (inputCooldown != 0) return true;

    if (mouse_b & 1) {
        inputCooldown = cooldownPasses;
        editCell(display, raiseLevel, 0, 255, 0);
    }
    if (mouse_b & 2) {
        inputCooldown = cooldownPasses;
        editCell(display, lowerLevel, 255, 0, 0);
    }
    if (key[KEY_F]) {
        inputCooldown = cooldownPasses;
        Pick pick = pickCell();
        if (pick.found) {
            // Read here instead of through editCell, so that a void cell, which cannot carry a
            // flag, gets no dot either.
            int pixel = getpixel(wip, pick.x, pick.y);
            if (pixel != 0) {
                putpixel(wip, pick.x, pick.y, toggleFlag(pixel));
                drawDot(display, pick, 0, 255, 255);
            }
        }
    }
    if (key[KEY_C]) {
        inputCooldown = cooldownPasses;
        Pick pick = pickCell();
        if (pick.found) {
            copyCell(pick.x, pick.y);
            drawDot(display, pick, 255, 0, 255);
        }
    }
    if (key[KEY_V]) {
        inputCooldown = cooldownPasses;
        Pick pick = pickCell();
        if (pick.found) {
            pasteAt(pick.x, pick.y);
            updateScreen(display);
        }
    }
    if (key[KEY_X]) {
        inputCooldown = cooldownPasses;
        emptyClipboard();
    }
    if (key[KEY_G]) {
        inputCooldown = cooldownPasses;
        scare_mouse();
        // The grid moves up 10 pixels per level, so at click height 3 it is drawn 30 pixels
        // higher.
        masked_blit(overlay, display, 0, 0, 0, -10 * clickhi, screenWidth, screenHeight);
        unscare_mouse();
    }
    // A map of odd width is not turned, and then neither the cooldown nor a redraw follows.
    if (key[KEY_R] && turnMap(wip, mapWidth, mapHeight)) {
        inputCooldown = cooldownPasses;
        updateScreen(display);
    }
    if (key[KEY_LEFT]) {
        inputCooldown = cooldownPasses;
        scroll(display, -14, 0);
    }
    if (key[KEY_RIGHT]) {
        inputCooldown = cooldownPasses;
        scroll(display, 14, 0);
    }
    if (key[KEY_UP]) {
        inputCooldown = cooldownPasses;
        scroll(display, 0, -10);
    }
    if (key[KEY_DOWN]) {
        inputCooldown = cooldownPasses;
        scroll(display, 0, 10);
    }
    if (key[KEY_SPACE]) {
        inputCooldown = cooldownPasses;
        updateScreen(display);
    }
    if (key[KEY_S]) {
        inputCooldown = cooldownPasses;
        const bool refused = saveRefused();
        if (!saveMap()) showFailure(display, saveFailureText(refused).c_str());
    }
    if (key[KEY_L]) {
        inputCooldown = cooldownPasses;
        PictureFault fault = PictureFault::none;
        bool reloaded = reloadMap(fault);
        // The redraw comes before the message, which it would otherwise wipe out.
        updateScreen(display);
        if (!reloaded) {
            showFailure(display, ("Reload failed: " + mapPath + " " + pictureFaultText(fault)).c_str());
        }
    }
    if (key[KEY_B]) {
        inputCooldown = cooldownPasses;
        makeStandard(wip, mapWidth, mapHeight);
        updateScreen(display);
    }
    return true;
}
