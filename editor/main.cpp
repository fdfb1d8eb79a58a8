// QUAV: asks for a map on the console, then edits it over an isometric preview.
#include <allegro.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "editor/Clipboard.h"
#include "editor/Console.h"
#include "editor/EditLoop.h"
#include "editor/Editor.h"
#include "editor/MapRules.h"
#include "editor/Preview.h"
#include "platform/Files.h"
#include "sim/FileNames.h"
#include "sim/PictureFile.h"

namespace {
// Tells why the editor cannot start. Once the screen is open it is closed
// first, so that the console shows the line.
int fail(const std::string& line) {
    if (screen != nullptr) set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    std::cerr << "QUAV: " << line << "\n";
    return 1;
}

// Pictures loaded before the screen opens only prove that the files load:
// their pixel layout is not yet the screen's.
bool loads(BITMAP* picture) {
    if (picture == nullptr) return false;
    destroy_bitmap(picture);
    return true;
}

std::string refusal(const std::string& what, PictureFault fault) {
    return "cannot load " + what + ": it " + pictureFaultText(fault);
}
}  // namespace

int main() {
    if (files::noneExist(editorPictureNames, editorPictureCount))
        return fail("the editor's pictures are not in this folder; start it from the repository"
                    " with cd build/data && ../QUAV");
    // Without a display there is nothing to edit on; say so before asking.
    if (allegro_init() != 0)
        return fail(std::string("cannot start the graphics library (is there a display?) ") + allegro_error);
    std::cout << "Welcome to Q.U.A.V.\nKestrin Isometric Map Editor\n\n";
    // A save past a file-size limit then fails as one to a full disk does,
    // leaving the map as it was, instead of ending the editor unsaved.
    std::signal(SIGXFSZ, SIG_IGN);

    std::string mapName;
    if (!askMapName(std::cin, std::cout, mapName)) return fail("no file name was given");
    mapPath = folderPath("maps", mapName.c_str());

    bool mapExists = files::exists(mapPath);
    if (!mapExists) {
        long long answer = 0;
        if (!askNumber(std::cin, std::cout, "Width of new map:  ", answer)) return fail("no width was given");
        mapWidth = newMapWidth(answer);
        if (!askNumber(std::cin, std::cout, "Height of new map:  ", answer))
            return fail("no height was given");
        mapHeight = newMapHeight(answer);
    }

    int desktopWidth = 0;
    int desktopHeight = 0;
    get_desktop_resolution(&desktopWidth, &desktopHeight);
    install_keyboard();
    install_mouse();
    set_color_depth(32);

    PictureFault fault = PictureFault::none;
    for (int k = 0; k < editorPictureCount; k++)
        if (!loads(loadPicture32(editorPictureNames[k], screenPictureBound, &fault)))
            return fail(refusal(std::string("the editor picture ") + editorPictureNames[k], fault));
    // A map that does not read is never opened, so it is never written either.
    if (mapExists && !loads(readMapFile(fault))) return fail(refusal("the map " + mapPath, fault));

    int mode = desktopWidth > screenWidth && desktopHeight > screenHeight ? GFX_AUTODETECT_WINDOWED
                                                                          : GFX_AUTODETECT_FULLSCREEN;
    if (set_gfx_mode(mode, screenWidth, screenHeight, 0, 0) != 0) return 1;

    show_mouse(screen);
    clickhi = 1;
    position_mouse_z(1);

    bool firstSaveFailed = false;
    if (mapExists) {
        wip = readMapFile(fault);
        if (wip == nullptr) return fail(refusal("the map " + mapPath, fault));
        mapWidth = wip->w;
        mapHeight = wip->h;
    } else {
        wip = create_bitmap(mapWidth, mapHeight);
        if (wip == nullptr) return fail("out of memory for the map");
        clear_to_color(wip, h2c(1));
        firstSaveFailed = !saveMap();
    }

    BITMAP** const pictures[editorPictureCount] = {&underlay, &overlay, &brick, &hud};
    for (int k = 0; k < editorPictureCount; k++) {
        *pictures[k] = loadPicture32(editorPictureNames[k], screenPictureBound, &fault);
        if (*pictures[k] == nullptr)
            return fail(refusal(std::string("the editor picture ") + editorPictureNames[k], fault));
    }
    if (hud->w < screenWidth || hud->h < screenHeight)
        return fail("the background basefloor.bmp is smaller than 1024 x 768");
    page = create_bitmap(screenWidth, screenHeight);
    clipboard = create_bitmap(mapWidth, mapHeight);
    if (page == nullptr || clipboard == nullptr) return fail("out of memory for the map's clipboard");
    emptyClipboard();
    viewx = 0;
    viewy = 0;

    updateScreen();
    if (firstSaveFailed) showFailure(screen, saveFailureText(false).c_str());
    inputCooldown = 0;
    while (editPass()) {
    }

    destroy_bitmap(underlay);
    destroy_bitmap(overlay);
    destroy_bitmap(page);
    destroy_bitmap(brick);
    destroy_bitmap(hud);
    destroy_bitmap(wip);
    destroy_bitmap(clipboard);
    allegro_exit();
    return 0;
}
END_OF_MAIN()
