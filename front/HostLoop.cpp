/*
 * Runs a hosted game on the server's world and, when road.local is set, mirrors it into a local
 * view. Control goes from startPlay through repeated hostTick calls to endPlay. Wizard i and
 * remotes[i] share an index throughout. Start, frame and final messages are all composed in one
 * static MessageText, so each has to be handed to the send functions before the next is composed.
 */
#include "front/HostLoop.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "front/Closing.h"
#include "front/Pacing.h"
#include "front/Program.h"
#include "sim/ServerLevel.h"
#include "sim/TickDriver.h"
#include "view/ClientLevel.h"
#include "view/Frame.h"

namespace {

constexpr int pauseMs = 500;
constexpr int greyInt = 0x808080;

MessageText& hostText() {
    static MessageText text;
    return text;
}

// A wizard whose connection was lost still counts, because its quit stays 0. endPlay may therefore
// pass a closed link to closeGently, which ignores it.
bool inGame(const ServerLevel& level, int i) {
    return level.wizards[i].quit == 0 && level.wizards[i].isBot == 0;
}

// A pause in which the connections keep sending what they still hold.
void pauseSending(int ms) {
    // Works in slices of at most 10 ms: a pause of 25 flushes and rests three times, for 10, 10
    // and 5.
    for (int left = ms; left > 0; left -= 10) {
        for (Connection& c : remotes)
            if (c.isOpen()) c.flush();
        programRest(std::min(left, 10));
    }
}

void startPlay(ServerLevel& level, const HostRoad& road) {
    MessageText& text = hostText();
    ClientLevel* view = road.local;
    if (view != nullptr) {
        view->numWizards = level.numWizards;
        for (int i = 0; i < level.numWizards; i++) {
            char* name = view->wizards[i].name;
            // Copies the full fixed width and then terminates it, so the view's name needs room
            // for wireNameLength + 1 characters.
            std::memcpy(name, level.wizards[i].name, wireNameLength);
            name[wireNameLength] = '\0';
            view->createWizard(level.wizards[i].color, i);
        }
    }
    composeStart(text, level);
    sendToRemotes(remotes, level, road.firstRemote, text);
    if (view != nullptr) {
        // With a single wizard the loop above never filled slot 1, so it gets its grey before the
        // score board is built.
        if (level.numWizards == 1) view->wizards[1].robeColor = greyInt;
        view->createScoreBoard();
    } else {
        printStatus("Playing Game, Press ESC or F10 to Quit");
        showFrame();
    }
    level.tick = -1;
    if (view != nullptr) {
        clear_to_color(unstretchedBuffer, whiteInt);
        showFrame();
        // Without a MIDI driver there is nothing to play.
        if (view->sounds.music != nullptr && midi_driver != nullptr && midi_driver->id != MIDI_NONE)
            play_midi(view->sounds.music, 1);
    }
}

// Copies just the entries in use, so the view's arrays must hold at least as many as the level's
// current sizes. Both queues are in place before followEntry runs over the draw entries in order.
void copyIntoView(const ServerLevel& level, ClientLevel& view) {
    view.drawQueueSize = level.drawQueueSize;
    view.eventQueueSize = level.eventQueueSize;
    std::copy(level.drawQueue, level.drawQueue + level.drawQueueSize, view.drawQueue);
    std::copy(level.eventQueue, level.eventQueue + level.eventQueueSize, view.eventQueue);
    for (int k = 0; k < level.drawQueueSize; k++) followEntry(view, level.drawQueue[k]);
}

void endPlay(ServerLevel& level, const HostRoad& road) {
    pauseSending(pauseMs);
    ScoreRow wizardRows[maxPlayers];
    ScoreRow teamRows[2];
    finalScores(level, wizardRows, teamRows);
    MessageText& text = hostText();
    composeFinal(text, wizardRows, level.numWizards, teamRows, level.gameType);
    if (road.local != nullptr) {
        std::copy(wizardRows, wizardRows + level.numWizards, road.local->scoreBoard);
        if (level.gameType > 0) std::copy(teamRows, teamRows + 2, road.local->teamBoard);
    }
    // The scores go before any frame a slow player has not taken yet, and
    // nothing is sent after them. A slow player may take seconds to read
    // them; its connection closes on its own meanwhile.
    sendFirstToRemotes(remotes, level, road.firstRemote, text);
    // Must run before closeRemotes: it moves the links of players still in the game to the closing
    // list, which leaves closeRemotes only the others.
    for (int i = road.firstRemote; i < level.numWizards; i++)
        if (inGame(level, i)) closeGently(remotes[i]);
    closeRemotes();
    pauseSending(pauseMs);
    if (road.local != nullptr) {
        road.local->endWindow();
        waitForC();
        road.local->destroy();
    }
    level.destroy();
}

// The result serves as a format string whose only argument is the map name, so a text may hold one
// %s at most; those without it ignore the argument.
const char* worldFailureText(WorldSetupResult result) {
    switch (result) {
        case WorldSetupResult::mapNotLoaded: return "Cannot Load Map: %s";
        case WorldSetupResult::panelNotLoaded: return "Cannot Load panel.bmp";
        case WorldSetupResult::noUsableCell: return "Map Has No Usable Cell: %s";
        default: return "Out of Memory";
    }
}

}  // namespace

bool initializeWorld(ServerLevel& level, const char* mapName, int pointsToWin, int gameType,
                     bool friendlyFire) {
    statusLine = 0;
    printStatus("Loading Map: %s ...", mapName);
    showFrame();
    WorldSetupResult result = level.initialize(mapName, pointsToWin, gameType, friendlyFire);
    if (result == WorldSetupResult::ok) return true;
    char line[128];
    std::snprintf(line, sizeof line, worldFailureText(result), mapName);
    printStatus("%s", withPictureFault(line, level.pictureFault).c_str());
    reportFailure("Server Setup Failed!");
    return false;
}

void takeRemoteInput(ServerLevel& level, int i, InputTuple& input) {
    Connection& c = remotes[i];
    if (!c.isOpen()) return;
    ServerWizard& w = level.wizards[i];
    c.receiveAll(inputBytesPerTick);
    // Each message overwrites the one before: of three gathered, the third is what remains in
    // input. A quit flag ends the loop at once, and with no message input keeps what the caller
    // put there.
    while (w.quit == 0 && c.nextInput(w.quit, input)) {
    }
    // Past an input that cannot even be delimited nothing more of this
    // player can be read; its wizard stays, as for a lost connection.
    if (c.unreadable()) {
        printStatus("Player %i Dropped: Unreadable Input", i + 1);
        showFrame();
        c.close();
        return;
    }
    // A player who quit is closed at once; one whose connection went away
    // stays in the game with no input, and is sent nothing more.
    if (w.quit != 0 || c.peerClosed()) c.close();
}

void hostTick(ServerLevel& level, const HostRoad& road) {
    startFrame();
    ClientLevel* view = road.local;
    // The local view is asked first, then bots, then the network. A wizard that matches none of
    // these keeps the input as runTick handed it over.
    runTick(level, [&road, view](ServerLevel& world, int i, InputTuple& input) {
        if (view != nullptr && i == 0) {
            view->me.getSpeed();
            input.dx = view->me.dx;
            input.dy = view->me.dy;
            input.turn = view->me.turn;
            input.tilt = view->me.tilt;
            input.fire = view->me.fire != 0;
        } else if (world.wizards[i].isBot != 0) {
            world.botInput(i, input.dx, input.dy, input.turn, input.tilt, input.fire);
        } else if (i >= road.firstRemote) {
            takeRemoteInput(world, i, input);
        }
    });
    // Has to follow runTick and precede the drawing below, which would otherwise show the previous
    // tick's queues.
    if (view != nullptr) copyIntoView(level, *view);
    MessageText& text = hostText();
    composeFrame(text, level);
    sendFrameToRemotes(remotes, level, road.firstRemote, text);
    if (view != nullptr) {
        view->loadPlayerMap();
        view->drawQueues();
        view->loadText();
        view->viewPlayerMap();
    }
    // Tested after the frame went out, so the tick that ends the game still reaches the players
    // and the local view.
    if (key[KEY_ESC] || key[KEY_F10] || level.gameOver() != 0) level.finished = true;
    paceFrame();
}

// If finished is already set on entry no tick runs, yet startPlay and endPlay still do, so the
// world is released either way.
void playHostedGame(ServerLevel& level, const HostRoad& road) {
    startPlay(level, road);
    while (!level.finished) hostTick(level, road);
    endPlay(level, road);
}
