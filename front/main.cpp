// Tambrel: start-up, then the main menu until the player quits.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "front/LibraryStart.h"
#include "front/MainMenu.h"
#include "front/Pacing.h"
#include "front/Program.h"
#include "front/Roads.h"
#include "platform/Counter.h"
#include "platform/Files.h"
#include "view/Frame.h"

namespace {
// The graphics library starts only with a display to open (a stale DISPLAY
// over ssh, or none at all, is the usual reason it does not).
void reportNoDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0')
        std::fprintf(stderr, "Tambrel: found no display (DISPLAY is not set)");
    else
        std::fprintf(stderr, "Tambrel: found no display at DISPLAY=%s", display);
    if (allegro_error[0] != '\0') std::fprintf(stderr, ": %s", allegro_error);
    std::fprintf(stderr, "\n");
}

void releaseRun() {
    finishClosing();
    net::WSACleanup();
    delete level;
    level = nullptr;
}
}  // namespace

int main() {
    // Started elsewhere (from the repository, say), every picture would be
    // missing: one line says where to start it instead.
    if (files::noneExist(menuPictureNames, menuPictureCount)) {
        std::fprintf(stderr, "Tambrel: the game's pictures are not in this folder; start it from the repository"
                             " with ./play.sh, or with cd build/data && ../Tambrel\n");
        return 1;
    }
    if (startAllegro() != 0) {
        reportNoDisplay();
        return 1;
    }
    // Without the timer module rest() returns at once on X11: every 100 ms
    // loop would spin, and the spinning starves the key events (keys stay held).
    install_timer();
    install_keyboard();
    install_joystick(JOY_TYPE_AUTODETECT);
    set_color_depth(32);

    int desktopWidth = 0;
    int desktopHeight = 0;
    get_desktop_resolution(&desktopWidth, &desktopHeight);
    FrameFit fit = fitFrame(desktopWidth, desktopHeight);
    marginWidth = fit.marginWidth;
    marginHeight = fit.marginHeight;
    stretchWidth = fit.stretchWidth;
    stretchHeight = fit.stretchHeight;

    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, desktopWidth, desktopHeight, 0, 0) != 0) {
        std::fprintf(stderr, "Tambrel: cannot set a %i x %i graphics mode: %s\n", desktopWidth,
                     desktopHeight, allegro_error);
        return 1;
    }
    set_display_switch_mode(SWITCH_BACKGROUND);
    if (!startSound()) {
        std::fprintf(stderr, "Tambrel: cannot start sound: %s\n", allegro_error);
        return 1;
    }
    // DIGMID loads a tune's drum patches only when asked for the whole set
    // (the data folder's set is small: the music's own instruments).
    load_midi_patches();
    set_volume(255, 86);

    unstretchedBuffer = create_bitmap(frameWidth, frameHeight);
    if (unstretchedBuffer == nullptr) {
        std::fprintf(stderr, "Tambrel: out of memory for the 1024 x 768 frame\n");
        return 1;
    }
    clear_bitmap(unstretchedBuffer);
    clear_bitmap(screen);

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    resetSetupVariables();
    level = new ServerLevel();

    if (net::WSAStartup(0x0101, &wsaData) != 0) {
        delete level;
        level = nullptr;
        return 1;
    }
    counter::QueryPerformanceFrequency(&frequency);

    for (;;) {
        clearFrame();
        int r = hostSplashScreen();
        if (r == menuFailed) {
            programRest(2000);
            releaseRun();
            return 1;
        }
        if (r == quitGame) {
            releaseRun();
            return 0;
        }
        clearFrame();
        programRest(500);
        runRoad(r);
    }
}
END_OF_MAIN()
