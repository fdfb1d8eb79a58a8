// The game's start-up under a display that then goes away: the process must
// end with one line and result 1, and without running its exit handlers
// (the graphics library's would wait for ever on its locks). Runs under
// with-xvfb.sh, which names the server's process in XVFB_PID.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "front/LibraryStart.h"

namespace {

[[noreturn]] void runGameStart(pid_t server) {
    if (startAllegro() != 0) {
        std::fputs("the graphics library did not start\n", stderr);
        std::_Exit(2);
    }
    std::atexit([] { std::fputs("the exit handlers ran\n", stderr); });
    Display* own = XOpenDisplay(nullptr);
    kill(server, SIGTERM);
    // Each round trip asks the server, until the connection breaks.
    for (int k = 0; k < 100 && own != nullptr; ++k) {
        XSync(own, False);
        usleep(50000);
    }
    std::fputs("the display never went away\n", stderr);
    std::exit(2);
}

}  // namespace

int main() {
    const char* server = std::getenv("XVFB_PID");
    if (server == nullptr) {
        std::fputs("display loss probe: run me under with-xvfb.sh\n", stderr);
        return 1;
    }
    int out[2];
    if (pipe(out) != 0) return 1;
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        runGameStart(static_cast<pid_t>(std::atoi(server)));
    }
    close(out[1]);
    std::string said;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) said.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(child, &status, 0);
    const int result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("result %d, said: %s", result, said.c_str());
    const bool right = result == 1 && said == "Tambrel: the display has gone away\n";
    if (!right) std::printf("\nexpected result 1 and only \"Tambrel: the display has gone away\"\n");
    return right ? 0 : 1;
}
