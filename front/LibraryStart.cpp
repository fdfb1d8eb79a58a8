/*
 * Starts Allegro and its sound while containing their side effects on the process: signal handling
 * is put back, a lost display ends the program at once, and stderr is silenced during the sound
 * start.
 */
#include "front/LibraryStart.h"

#include <allegro.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

const int stopSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

// Xlib's own handler calls exit(), which runs the library's exit handler.
int displayLost(Display*) {
    static const char line[] = "Tambrel: the display has gone away\n";
    const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
    (void)written;
    // Leaves without running exit handlers, which would otherwise work on a display that is gone.
    _exit(1);
}

}  // namespace

int startAllegro() {
    struct sigaction atStart[sizeof stopSignals / sizeof stopSignals[0]];
    int k = 0;
    // A null new action only reads the current handling, which is put back after allegro_init has
    // installed its own.
    for (int s : stopSignals) sigaction(s, nullptr, &atStart[k++]);
    const int result = allegro_init();
    k = 0;
    for (int s : stopSignals) sigaction(s, &atStart[k++], nullptr);
    XSetIOErrorHandler(displayLost);
    return result;
}

bool startSound() {
    std::fflush(stderr);
    const int terminal = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    // If either descriptor could not be had, stderr stays as it is, since it could not be restored
    // or redirected.
    if (terminal >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    // The second try gives up music alone, so a failing MIDI driver does not cost the sound
    // effects.
    const bool started = install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) == 0 ||
                         install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0;
    if (terminal >= 0) {
        dup2(terminal, STDERR_FILENO);
        close(terminal);
    }
    if (!started) return false;
    // Starting without a sound card still counts as success. The notices come after stderr is
    // restored, or they would vanish too.
    if (digi_driver == nullptr || digi_driver->id == DIGI_NONE)
        std::fprintf(stderr, "Tambrel: no sound card found, so the game plays without sound\n");
    else if (midi_driver == nullptr || midi_driver->id == MIDI_NONE)
        std::fprintf(stderr, "Tambrel: the music cannot start, so the game plays without music\n");
    return true;
}
