#include "front/JoinRoad.h"

#include <allegro.h>

#include <cstring>
#include <string>

#include "front/Closing.h"
#include "front/ListFile.h"
#include "front/Pacing.h"
#include "front/Program.h"
#include "front/Protocol.h"
#include "front/Roads.h"
#include "front/SetupScreens.h"
#include "view/Frame.h"

namespace {

constexpr int pauseMs = 500;
constexpr int passMs = 100;
constexpr int greyInt = 0x808080;
constexpr int leaveKeyType = 'e';

bool leaveHeld() { return key[KEY_ESC] || key[KEY_F10]; }

MessageText& outText() {
    static MessageText text;
    return text;
}

// The connection to the host and whether the view holds a game: what a
// failure or the end has to release.
struct JoinState {
    Connection host;
    bool viewSetUp = false;

    // Tells the host this player is gone, if it can still hear it.
    void leave() {
        if (host.isOpen()) host.sendQuit();
    }
    void release() {
        host.close();
        serverSocket = net::INVALID_SOCKET;
        if (viewSetUp) view.destroy();
        viewSetUp = false;
    }
    // A failure after the connection was made: the reason, the failure
    // line, C, then everything is released.
    void fail(const std::string& reason, const char* failure) {
        leave();
        host.flush();
        printStatus("%s", reason.c_str());
        release();
        reportFailure(failure);
    }
};

int64_t countsAfter(int ms) { return paceClock.now() + frequency / 1000 * ms; }

// Reads until `arrived` says the message has come, the host closes, or the
// time is up. A short rest between reads keeps the wait from spinning.
template <typename Arrived>
bool waitForMessage(JoinState& s, Arrived arrived) {
    const int64_t deadline = countsAfter(answerTimeoutMs);
    for (;;) {
        s.host.receiveAll();
        if (arrived()) return true;
        if (s.host.peerClosed() || paceClock.now() > deadline) return false;
        programRest(1);
    }
}

// The end of a game: the quit message when the player left, the last reads,
// the end table when the final scores came.
void endGame(JoinState& s, char messageType) {
    programRest(pauseMs);
    if (messageType == leaveKeyType) s.leave();
    programRest(pauseMs);
    for (int k = 0; k < 32; k++) {
        s.host.receive();
        s.host.discardGathered();
    }
    s.host.close();
    serverSocket = net::INVALID_SOCKET;
    if (messageType == 'x') {
        view.endWindow();
        waitForC();
    }
    s.release();
}

void playGame(JoinState& s) {
    char messageType = '\0';
    bool newFrame = false;
    MessageText& out = outText();
    while (messageType != 'x' && messageType != leaveKeyType) {
        startFrame();
        view.me.getSpeed();
        InputTuple input;
        input.dx = view.me.dx;
        input.dy = view.me.dy;
        input.turn = view.me.turn;
        input.tilt = view.me.tilt;
        input.fire = view.me.fire != 0;
        composeInput(out, input);
        s.host.send(out);

        s.host.receiveAll();
        for (char type; (type = s.host.nextGameMessage(view, newFrame)) != '\0';) {
            messageType = type;
            if (type == 'x') break;  // nothing after the final scores belongs to this game
        }
        if (newFrame) {
            view.loadPlayerMap();
            view.drawQueues();
            view.loadText();
            view.viewPlayerMap();
            newFrame = false;
        }
        if (leaveHeld()) messageType = leaveKeyType;
        paceFrame();
    }
    endGame(s, messageType);
}

// The roster: every wizard's name and robe, then the score rows.
bool startGame(JoinState& s, const Roster& roster) {
    view.numWizards = roster.numWizards;
    for (int i = 0; i < roster.numWizards; i++) {
        std::memcpy(view.wizards[i].name, roster.wizards[i].name, sizeof view.wizards[i].name);
        view.wizards[i].name[sizeof view.wizards[i].name - 1] = '\0';
        if (!view.createWizard(roster.wizards[i].color, i)) {
            s.fail("Cannot Load the Wizard Pictures", "Join Failed!");
            return false;
        }
    }
    if (view.numWizards == 1) view.wizards[1].robeColor = greyInt;
    view.createScoreBoard();
    clear_to_color(unstretchedBuffer, whiteInt);
    showFrame();
    startMusic(view.sounds.music, TRUE);
    return true;
}

bool validWelcome(const WelcomeData& w) {
    return isSafeFileName(w.mapName) && w.wizardIndex >= 0 && w.wizardIndex < maxPlayers &&
           w.gameType >= chickenFight && w.gameType <= captureTheFlag;
}

}  // namespace

int (*startMusic)(MIDI* music, int loop) = play_midi;
int connectTimeoutMs = 5000;
int answerTimeoutMs = 10000;

void joinHost() {
    printStatus("Looking for host at: %s ...", hostIp);
    showFrame();

    const uint32_t address = net::inet_addr(hostIp);
    serverSocket = net::socket(AF_INET, SOCK_STREAM, 0);
    if (serverSocket == net::INVALID_SOCKET) {
        reportFailure("Connection Failed!");
        return;
    }
    sockaddr_in hostAddress{};
    hostAddress.sin_family = AF_INET;
    hostAddress.sin_port = net::htons(static_cast<uint16_t>(serverPort));
    hostAddress.sin_addr.s_addr = address;
    if (address == INADDR_NONE || net::connect(serverSocket, &hostAddress, 16, connectTimeoutMs, serveClosing) != 0) {
        net::closesocket(serverSocket);
        serverSocket = net::INVALID_SOCKET;
        reportFailure("Connection Failed!");
        return;
    }
    net::ioctlsocket(serverSocket, net::fionbio, &nonBlocking);
    JoinState s;
    s.host.adopt(serverSocket);
    printStatus("Connected to Server");
    showFrame();

    composeJoin(outText(), wizardName, wizardColor);
    s.host.send(outText());
    printStatus("Player Data Sent");
    showFrame();

    WelcomeData welcome{};
    if (!waitForMessage(s, [&] { return s.host.nextWelcome(welcome); })) {
        s.fail(s.host.peerClosed() ? "Connection Closed by Host" : "No Answer from Host", "Connection Failed!");
        return;
    }
    // Whatever the host sent, no file is opened and no table indexed with it
    // unless it fits.
    if (!validWelcome(welcome)) {
        s.fail("Bad Welcome from Host", "Join Failed!");
        return;
    }
    std::memcpy(mapName, welcome.mapName, sizeof welcome.mapName);
    printStatus("Loading Map: %s ...", mapName);
    showFrame();
    const ViewSetupResult setUp = view.initialize(mapName, backgroundName, brickName);
    if (setUp != ViewSetupResult::ok) {
        s.fail(viewSetupFailureText(setUp, view.pictureFault), "Join Failed!");
        return;
    }
    s.viewSetUp = true;
    view.createMyWizard(inputDevice);
    view.me.index = welcome.wizardIndex;
    view.gameType = welcome.gameType;
    printStatus("Map Loaded, Waiting for Game to Start ...");
    showFrame();

    // The waiting room.
    Roster roster{};
    for (;;) {
        s.host.receiveAll();
        const bool started = s.host.nextStart(roster);
        if (leaveHeld()) {
            s.leave();
            programRest(pauseMs);
            s.release();
            return;
        }
        programRest(passMs);
        if (started) break;
        if (s.host.peerClosed()) {
            s.fail("Connection Closed by Host", "Connection Failed!");
            return;
        }
    }
    if (startGame(s, roster)) playGame(s);
}

void joinRoad() {
    if (clientSplashScreen(wizardColor, backgroundName, backgroundIndex, brickName, brickIndex, wizardName, hostIp,
                           inputDevice) != setupConfirmed) {
        return;
    }
    clearFrame();
    programRest(pauseMs);
    statusLine = 0;
    joinHost();
}
