// The text protocol between a host and its remote players: seven kinds of
// message, one value per line, each line ended by a single line feed.
//
// TCP keeps no message boundaries, so a Connection gathers what its reads
// bring and splits whole messages off the front by their own structure (the
// fixed line counts, a frame's two sizes, the roster's count, the final
// scores' wizard count and game type). The bytes on the wire are exactly the
// plain messages; nothing is added to them. A frame may be longer than
// 10239 bytes: it is composed and sent whole, and the receiver's gathering
// buffer holds the largest frame the host can compose.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Sockets.h"
#include "sim/GameTypes.h"
#include "view/ClientLevel.h"

class ServerLevel;

// Names travel with at most this many characters.
constexpr int wireNameLength = 20;

// The quit message: an input message with the quit flag set and every input 0.
constexpr char quitMessageText[] = "1\n0\n0\n0\n0\n0\n";
constexpr int quitMessageLength = 12;

// The largest message the host can compose: a frame of 198 draw entries and
// 550 events with every field at its widest.
constexpr int largestMessage = 2 + 2 * 12 + drawQueueCapacity * (2 + 15 * 12) +
                               eventQueueCapacity * (2 + 3 * 12);

// The text of one outgoing message, composed once and sent to every recipient.
// One long-lived MessageText serves every message; its room is kept.
class MessageText {
public:
    MessageText();
    void clear();
    void number(int32_t value);
    void character(char c);
    // At most wireNameLength characters, ending early at a line feed or NUL.
    void name(const char* text);
    const char* data() const { return text_.data(); }
    int size() const { return static_cast<int>(text_.size()); }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

// Composing: each clears `out` first.
void composeJoin(MessageText& out, const char* name, Color color);
void composeWelcome(MessageText& out, const char* mapName, int wizardIndex, int gameType);
// The roster of every wizard of the world, bots and players who left included.
void composeStart(MessageText& out, const ServerLevel& level);
void composeInput(MessageText& out, const InputTuple& input);
void composeFrame(MessageText& out, const QueueEntry* drawQueue, int drawQueueSize,
                  const QueueEntry* eventQueue, int eventQueueSize);
void composeFrame(MessageText& out, const ServerLevel& level);
// The final scores as score rows, the same values the final message carries:
// every wizard's row, and the two teams' rows in the team games.
void finalScores(const ServerLevel& level, ScoreRow* wizardRows, ScoreRow* teamRows);
void composeFinal(MessageText& out, const ScoreRow* wizardRows, int numWizards,
                  const ScoreRow* teamRows, int gameType);
void composeFinal(MessageText& out, const ServerLevel& level);

// What the readers fill.
struct JoinData {
    char name[wireNameLength + 1];
    Color color;
};

struct WelcomeData {
    char mapName[wireNameLength + 1];
    int32_t wizardIndex;
    int32_t gameType;
};

struct RosterEntry {
    char name[wireNameLength + 1];
    Color color;
};

struct Roster {
    int32_t numWizards;  // 0..32: wizards beyond the 32nd are not read
    RosterEntry wizards[maxPlayers];
};

// Reading one whole message from its bytes. A value that cannot be read ends
// the reading: numbers and tags not read keep what they held, a name not read
// becomes empty. `join`, `welcome`, `roster` are filled afresh (0 and empty
// where nothing was read); `quit` and `input` keep what they held where
// nothing was read, and `fire` is taken only when it is 0 or 1.
void readJoin(const char* data, int size, JoinData& join);
void readWelcome(const char* data, int size, WelcomeData& welcome);
void readStart(const char* data, int size, Roster& roster);
void readInput(const char* data, int size, int32_t& quit, InputTuple& input);
// The player's in-game reader: a frame ('q') fills the view's queues, the
// local wizard's place and aim and the flags' places, and sets newFrame; a
// frame whose sizes exceed the view's capacities is dropped whole. The final
// scores ('x') fill the score rows for view.numWizards wizards (and the teams
// when view.gameType > 0). Returns the message type read ('\0' when none).
char readGameMessage(const char* data, int size, ClientLevel& view, bool& newFrame);

// What a reader takes from one draw entry for the local view: the local
// wizard's place and aim from its own 'w' entry, a team's flag place from an
// 'f' entry of index 0 or 1. The host who plays takes its own entries so too.
void followEntry(ClientLevel& view, const QueueEntry& entry);

// The message kinds a receiver can expect, by the stage of the exchange.
enum class MessageKind {
    join,     // host, from a joining player
    welcome,  // player, the answer to its join
    start,    // player, the roster
    input,    // host, during play
    game,     // player, during play: a frame or the final scores
};

// The final scores' length depends on the receiver's roster and game type.
struct GameShape {
    int numWizards = 0;
    int gameType = 0;
};

// No message a peer sends is longer (the size of the old single read, less
// one).
constexpr int longestPeerMessage = 10239;
// An input message is this many lines, whether or not they can be read.
constexpr int inputMessageLines = 6;
// messageLength's answer when no message start can be found.
constexpr int noMessageStart = -1;

// Length of the first whole message of `kind` at the start of data: > 0 when
// complete; 0 when more bytes are needed; when the bytes cannot be such a
// message, `size` (everything gathered is taken as that one message, as a
// receiver without gathering would take its read). An input message is its
// first six lines, blank or not, readable or not, so the next one is read in
// step; when the sixth line feed does not come within longestPeerMessage
// bytes, noMessageStart.
int messageLength(MessageKind kind, const char* data, int size, const GameShape& shape = GameShape());

// One peer's connection: the socket, the bytes gathered from it that make no
// whole message yet, and the bytes the platform has not yet taken.
class Connection {
public:
    // Room for the gathered bytes; more without a whole message is garbage
    // and is thrown away.
    static constexpr int gatherCapacity = 65536;
    // Bytes kept for a peer that does not read; a message that does not fit
    // is dropped whole, so the stream never holds half a message.
    static constexpr int pendingCapacity = 262144;
    // The kernel is handed more only while the bytes it holds for the peer,
    // sent and unacknowledged or not yet sent, are fewer than those given to
    // this connection over the path's shortest round trip and queueSlackMs
    // more, plus kernelQueueMargin. A link that carries the stream
    // acknowledges it about as fast as it is sent, whatever its round trip,
    // so only a queue that builds up is cut; what waits beyond stays here,
    // where a newer frame can replace it, so a slow player's lag stops
    // growing.
    static constexpr int kernelQueueMargin = 8192;
    static constexpr int queueSlackMs = 100;
    // Round trips beyond this count as this long.
    static constexpr int longestRoundTripMs = 10000;

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Takes over a connected, non-blocking socket with empty buffers.
    void adopt(net::SOCKET s);
    // Takes over another connection whole, its buffered bytes included;
    // closes this one first and leaves the other closed.
    void takeOver(Connection& other);
    // Tries once more to send what is pending, then closes the socket.
    void close();
    bool isOpen() const { return socket_ != net::INVALID_SOCKET; }
    net::SOCKET socket() const { return socket_; }

    // Sends the bytes after whatever is still pending; keeps what the
    // platform does not take now, or while the kernel already holds what
    // the path needs (kernelQueueMargin above). Never waits.
    void send(const char* data, int size);
    void send(const MessageText& text) { send(text.data(), text.size()); }
    // Sends a frame. A frame is a whole picture of the game, so frames still
    // waiting here and not begun give way to it; other messages keep their
    // place, and a begun one is finished first.
    void sendFrame(const MessageText& text);
    // Sends the text before anything still pending: of the pending bytes
    // only the rest of a message already begun is kept, so the stream stays
    // whole; the text itself is never dropped.
    void sendFirst(const MessageText& text);
    void sendQuit() { send(quitMessageText, quitMessageLength); }
    // Sends what is pending; true when nothing is left.
    bool flush();
    int pendingBytes() const { return static_cast<int>(pending_.size() - pendingStart_); }

    // One non-blocking read of at most `most` bytes appended to the gathered
    // bytes: the bytes read (> 0), 0 when the peer has closed, below 0 when
    // nothing was waiting.
    int receive(int most = gatherCapacity);
    // Reads until nothing waits or `limit` bytes came (a flooding peer cannot
    // hold the caller); what lies beyond the limit stays in the socket.
    // Returns the bytes read.
    int receiveAll(int limit = 4 * gatherCapacity);
    bool peerClosed() const { return peerClosed_; }
    int gathered() const { return used_ - start_; }
    bool full() const { return gathered() >= gatherCapacity; }
    void discardGathered() { used_ = start_ = 0; }
    // The peer's input has lost its message boundaries for good (see
    // messageLength): no more input can be read from it.
    bool unreadable() const { return unreadable_; }

    // Whole messages off the front of the gathered bytes, each read as above;
    // false (or '\0') when no whole message has come yet; a game message of
    // no known type gives its type character.
    bool nextJoin(JoinData& join);
    bool nextWelcome(WelcomeData& welcome);
    bool nextStart(Roster& roster);
    bool nextInput(int32_t& quit, InputTuple& input);
    char nextGameMessage(ClientLevel& view, bool& newFrame);

private:
    // The length of the next whole message, 0 when none; drops the gathered
    // bytes when they fill the room without one.
    int nextLength(MessageKind kind, const GameShape& shape);
    void consume(int length);

    net::SOCKET socket_ = net::INVALID_SOCKET;
    // The gathered bytes not yet taken lie from start_ to used_; they move to
    // the front only before the next read, not after every message.
    std::vector<char> gathered_;
    int start_ = 0;
    int used_ = 0;
    const char* front() const { return gathered_.data() + start_; }
    // Drops whole messages from the pending bytes, keeping the one begun.
    void dropPendingAfterHead();
    // Drops the pending frames not begun.
    void dropWaitingFrames();
    void queue(const char* data, int size, bool frame);
    bool kernelHasRoom();
    // The bytes given to this connection within the last `window`.
    int64_t offeredWithin(std::chrono::steady_clock::duration window);

    struct PendingMessage {
        int length;
        bool frame;
    };
    std::string pending_;
    size_t pendingStart_ = 0;
    // The pending messages, the first one's length counting only its unsent
    // bytes; headBegun_ when some of the first has gone out.
    std::deque<PendingMessage> pendingMessages_;
    bool headBegun_ = false;
    // Every message given to send, dropped or not, by when: what the stream
    // needs over a round trip.
    struct Offer {
        std::chrono::steady_clock::time_point at;
        int bytes;
    };
    std::deque<Offer> offered_;
    bool peerClosed_ = false;
    bool unreadable_ = false;
};

// Sends the same text to every remote human still in the game: wizards from
// firstRemote (0 host only, 1 host and play) to numWizards - 1 whose quit is 0
// and who are not bots, in index order.
void sendToRemotes(Connection* remotes, const ServerLevel& level, int firstRemote,
                   const MessageText& text);
// The same for a frame, which replaces the frames a recipient still has waiting.
void sendFrameToRemotes(Connection* remotes, const ServerLevel& level, int firstRemote,
                        const MessageText& text);
// The same, each text going out before whatever a recipient still has pending.
void sendFirstToRemotes(Connection* remotes, const ServerLevel& level, int firstRemote,
                        const MessageText& text);
