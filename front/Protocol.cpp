/*
 * Turns game data into text messages and back, and carries them over non-blocking sockets. The
 * compose functions write values that each end in a line feed; Connection sends them, keeping what
 * the kernel will not take yet. On the other side receive gathers bytes, messageLength finds where
 * the first message ends, and the matching read function parses exactly that stretch before
 * consume drops it. Composing, walking and reading must agree on the order and number of values,
 * or the two ends fall out of step.
 */
#include "front/Protocol.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "front/PrintableText.h"
#include "sim/ServerLevel.h"

namespace {

// The fields each tag carries after its tag line, in wire order.
using Field = int32_t QueueEntry::*;

// The order here is the wire format. writeEntries, walkEntries and readEntries all go through
// these tables, so a change reaches them together, but both ends of a connection must then have
// it.
constexpr Field wizardFields[] = {
    &QueueEntry::index,  &QueueEntry::x,      &QueueEntry::y,         &QueueEntry::col,
    &QueueEntry::row,    &QueueEntry::height, &QueueEntry::z,         &QueueEntry::facing,
    &QueueEntry::frame,  &QueueEntry::fire,   &QueueEntry::hitBy,     &QueueEntry::hitTimer,
    &QueueEntry::direction, &QueueEntry::pitch, &QueueEntry::invisible};
constexpr Field boltFields[] = {&QueueEntry::index, &QueueEntry::x,      &QueueEntry::y,
                                &QueueEntry::col,   &QueueEntry::row,    &QueueEntry::height,
                                &QueueEntry::z,     &QueueEntry::facing, &QueueEntry::flippedAngle};
constexpr Field flagFields[] = {&QueueEntry::index, &QueueEntry::x,   &QueueEntry::y,
                                &QueueEntry::col,   &QueueEntry::row, &QueueEntry::height,
                                &QueueEntry::z,     &QueueEntry::carrier};
constexpr Field powerupFields[] = {&QueueEntry::index, &QueueEntry::x,   &QueueEntry::y,
                                   &QueueEntry::col,   &QueueEntry::row, &QueueEntry::height};
constexpr Field soundFields[] = {&QueueEntry::index, &QueueEntry::x, &QueueEntry::y};
constexpr Field scoreFields[] = {&QueueEntry::index, &QueueEntry::y};
constexpr Field messageFields[] = {&QueueEntry::index, &QueueEntry::y, &QueueEntry::message};

// Borrows one of the constant tables above; a null pointer goes with a count of 0, so loops over
// the fields do nothing.
struct FieldList {
    const Field* fields;
    int count;
};

template <size_t N>
constexpr FieldList listOf(const Field (&fields)[N]) {
    // The count comes from the array's type, so a field added to a table is counted without
    // further change.
    return FieldList{fields, static_cast<int>(N)};
}

// Draw queue tags carry their fields only in the draw queue, events only in
// the event queue; any other tag carries none.
FieldList drawFields(char tag) {
    switch (tag) {
        case 'w': return listOf(wizardFields);
        case 'm': return listOf(boltFields);
        case 'f': return listOf(flagFields);
        case 'p': return listOf(powerupFields);
        default: return FieldList{nullptr, 0};
    }
}

FieldList eventFields(char tag) {
    switch (tag) {
        case 's': return listOf(soundFields);
        case 'c': return listOf(scoreFields);
        case 'g': return listOf(messageFields);
        default: return FieldList{nullptr, 0};
    }
}

int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Takes values out of a message's text as a text stream reads them. Once a
// value cannot be read the reader stops: every later value fails too. With
// `more`, the text is what has arrived so far, and running out of it means
// the message is not whole yet rather than cut.
class TextReader {
public:
    enum State { good, failed, incomplete };

    TextReader(const char* data, int size, bool more)
        : begin_(data), p_(data), end_(data + std::max(size, 0)), more_(more) {}

    State state() const { return state_; }
    bool ok() const { return state_ == good; }
    int position() const { return static_cast<int>(p_ - begin_); }
    bool atEnd() const { return p_ == end_; }
    // Reads through the pointer unchecked: ask atEnd first.
    char peek() const { return *p_; }
    void skipChar() { ++p_; }

    // Blanks and line feeds, an optional sign and decimal digits. A number
    // that leaves 32 bits is not read.
    bool number(int32_t& value) {
        if (!ok()) return false;
        skipSpace();
        if (p_ == end_) return stop();
        const char* q = p_;
        bool negative = false;
        if (*q == '+' || *q == '-') {
            negative = *q == '-';
            ++q;
        }
        // A sign with nothing after it may still get its digits, so this is a stop and not yet a
        // failure while more text can come.
        if (q == end_) return stop();
        if (!isDigit(*q)) return fail();
        int64_t magnitude = 0;
        while (q != end_ && isDigit(*q)) {
            magnitude = magnitude * 10 + (*q - '0');
            // Lets 2147483648 through so that -2147483648 can be read; the positive one is refused
            // below. Checking at each digit also keeps a long run of digits from overflowing the
            // 64-bit sum.
            if (magnitude > int64_t{INT32_MAX} + 1) return fail();
            ++q;
        }
        // Digits that touch the end of the text may go on in the next packet: "12" could be the
        // start of "123". Only a character after them proves the number whole.
        if (q == end_ && more_) return stop();
        int64_t v = negative ? -magnitude : magnitude;
        if (v > INT32_MAX) return fail();
        value = static_cast<int32_t>(v);
        // The position moves past the digits only now, and the character that ended them stays
        // unread.
        p_ = q;
        return true;
    }

    // Blanks and line feeds, then one character.
    bool character(char& c) {
        if (!ok()) return false;
        skipSpace();
        if (p_ == end_) return stop();
        c = *p_++;
        return true;
    }

    // The characters up to the next line feed, which is consumed: at most
    // wireNameLength are stored, each outside printable ASCII as a mark; a
    // longer line stores that many and stops the reading. A name not read
    // is empty.
    bool line(char* out) {
        // Done before the state is checked, so a reader that stopped earlier still leaves a valid
        // empty string.
        out[0] = '\0';
        if (!ok()) return false;
        int n = 0;
        const char* q = p_;
        while (q != end_ && *q != '\n' && n < wireNameLength) out[n++] = printableChar(*q++);
        out[n] = '\0';
        if (q == end_) {
            // Without gathering, a last line without its line feed still counts.
            if (more_) return stop();
            p_ = q;
            // An empty last line without a line feed is no name, whereas a lone line feed is a
            // valid empty one.
            if (n == 0) return fail();
            return true;
        }
        // The loop stopped on the length limit. A name of exactly wireNameLength characters has
        // its line feed here and passes; a longer one does not.
        if (*q != '\n') {
            p_ = q;
            return fail();
        }
        p_ = q + 1;
        return true;
    }

    // Exactly one character, whatever it is.
    bool skipOne() {
        // number leaves the line feed after its digits unread. A name that follows a number needs
        // that line feed taken first, or line would read an empty name.
        if (!ok()) return false;
        if (p_ == end_) return stop();
        ++p_;
        return true;
    }

    bool fail() {
        state_ = failed;
        return false;
    }

private:
    void skipSpace() {
        while (p_ != end_ && isSpace(*p_)) ++p_;
    }
    bool stop() {
        // The one place where running out of text is judged: wait for more when gathering, a cut
        // message otherwise.
        state_ = more_ ? incomplete : failed;
        return false;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    bool more_;
    State state_ = good;
};

// Walks the values of one message without storing them, to find where it ends.
// Returns false when a value is missing or the shape is impossible.
bool walkEntries(TextReader& r, int count, FieldList (*fieldsOf)(char)) {
    int32_t scratch = 0;
    for (int k = 0; k < count; k++) {
        char tag = 0;
        if (!r.character(tag)) return false;
        // An unknown tag has no fields, so the walk takes the next character as the next tag.
        // readEntries does the same, which keeps both at the same length.
        FieldList list = fieldsOf(tag);
        for (int f = 0; f < list.count; f++)
            if (!r.number(scratch)) return false;
    }
    return true;
}

// True means the message is whole and the reader stands just behind its last value. On false the
// reader's state tells a message still arriving from one that can never become valid.
bool walkMessage(TextReader& r, MessageKind kind, const GameShape& shape) {
    char text[wireNameLength + 1];
    int32_t v = 0;
    switch (kind) {
        case MessageKind::join:
            return r.line(text) && r.number(v) && r.number(v) && r.number(v);
        case MessageKind::welcome:
            return r.line(text) && r.number(v) && r.number(v);
        case MessageKind::start: {
            int32_t count = 0;
            if (!r.number(count)) return false;
            // Clamped just as in readStart, so both expect the same number of wizards.
            count = clampInt(count, 0, maxPlayers);
            for (int i = 0; i < count; i++)
                if (!(r.skipOne() && r.line(text) && r.number(v) && r.number(v) && r.number(v)))
                    return false;
            return true;
        }
        case MessageKind::input:
            break;  // delimited by its lines instead (inputLength)
        case MessageKind::game: {
            char type = 0;
            if (!r.character(type)) return false;
            if (type == 'q') {
                int32_t draws = 0;
                int32_t events = 0;
                if (!r.number(draws)) return false;
                // Refused as soon as the count is read, so the connection does not wait for
                // entries that the queue could not hold.
                if (draws < 0 || draws > drawQueueCapacity) return r.fail();
                if (!r.number(events)) return false;
                if (events < 0 || events > eventQueueCapacity) return r.fail();
                return walkEntries(r, draws, drawFields) && walkEntries(r, events, eventFields);
            }
            if (type == 'x') {
                // The final scores carry no count, so their length follows from the game: 3
                // wizards in a team game make 4 * 3 + 8 = 20 values.
                int values = 4 * clampInt(shape.numWizards, 0, maxPlayers) + (shape.gameType > 0 ? 8 : 0);
                for (int k = 0; k < values; k++)
                    if (!r.number(v)) return false;
                return true;
            }
            return r.fail();
        }
    }
    return r.fail();
}

// The caller must have checked count against the queue's capacity. When a value cannot be read the
// function returns at once, and the remaining fields and entries keep what they held before.
void readEntries(TextReader& r, QueueEntry* queue, int count, FieldList (*fieldsOf)(char),
                 ClientLevel* follow) {
    for (int k = 0; k < count; k++) {
        QueueEntry& e = queue[k];
        if (!r.character(e.tag)) return;
        FieldList list = fieldsOf(e.tag);
        for (int f = 0; f < list.count; f++)
            if (!r.number(e.*(list.fields[f]))) return;
        // Reached only when every field of the entry was read, so the view never follows half an
        // entry.
        if (follow != nullptr) followEntry(*follow, e);
    }
}

// Every row gets its wizard or team first, however much of the message came.
void readScore(TextReader& r, ScoreRow& row, int who) {
    row.who = who;
    // The chain stops at the first value that cannot be read; that one and those after it keep
    // their former contents.
    r.number(row.score) && r.number(row.kills) && r.number(row.deaths) && r.number(row.suicides);
}

void writeEntries(MessageText& out, const QueueEntry* queue, int count, FieldList (*fieldsOf)(char)) {
    for (int k = 0; k < count; k++) {
        const QueueEntry& e = queue[k];
        out.character(e.tag);
        FieldList list = fieldsOf(e.tag);
        for (int f = 0; f < list.count; f++) out.number(e.*(list.fields[f]));
    }
}

}  // namespace

// ---- Composing ----

MessageText::MessageText() { text_.reserve(largestMessage); }

void MessageText::clear() { text_.clear(); }

void MessageText::number(int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion always fits.
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, result.ptr);
    text_.push_back('\n');
}

void MessageText::character(char c) {
    text_.push_back(c);
    text_.push_back('\n');
}

void MessageText::name(const char* text) {
    int n = 0;
    while (text != nullptr && n < wireNameLength && text[n] != '\0' && text[n] != '\n') n++;
    // The name ends before any line feed it contains, since that would shift every later value of
    // the message by a line.
    text_.append(text, static_cast<size_t>(n));
    text_.push_back('\n');
}

void composeJoin(MessageText& out, const char* name, Color color) {
    out.clear();
    out.name(name);
    out.number(color.red);
    out.number(color.green);
    out.number(color.blue);
}

void composeWelcome(MessageText& out, const char* mapName, int wizardIndex, int gameType) {
    out.clear();
    out.name(mapName);
    out.number(wizardIndex);
    out.number(gameType);
}

void composeStart(MessageText& out, const ServerLevel& level) {
    out.clear();
    int count = clampInt(level.numWizards, 0, maxPlayers);
    out.number(count);
    for (int i = 0; i < count; i++) {
        const ServerWizard& w = level.wizards[i];
        char name[wireNameLength + 1];
        // Copies a fixed number of bytes and terminates them, so a name that fills its field
        // without a terminator still ends here.
        std::memcpy(name, w.name, wireNameLength);
        name[wireNameLength] = '\0';
        out.name(name);
        out.number(w.color.red);
        out.number(w.color.green);
        out.number(w.color.blue);
    }
}

void composeInput(MessageText& out, const InputTuple& input) {
    out.clear();
    // This first value is the one readInput returns as quit; ordinary input sends 0.
    out.number(0);
    out.number(input.dx);
    out.number(input.dy);
    out.number(input.turn);
    out.number(input.tilt);
    out.number(input.fire ? 1 : 0);
}

void composeFrame(MessageText& out, const QueueEntry* drawQueue, int drawQueueSize,
                  const QueueEntry* eventQueue, int eventQueueSize) {
    out.clear();
    // The clamped sizes serve both as the counts sent and as the loop limits, so the counts always
    // match the entries that follow.
    int draws = clampInt(drawQueueSize, 0, drawQueueCapacity);
    int events = clampInt(eventQueueSize, 0, eventQueueCapacity);
    out.character('q');
    out.number(draws);
    out.number(events);
    writeEntries(out, drawQueue, draws, drawFields);
    writeEntries(out, eventQueue, events, eventFields);
}

void composeFrame(MessageText& out, const ServerLevel& level) {
    composeFrame(out, level.drawQueue, level.drawQueueSize, level.eventQueue, level.eventQueueSize);
}

// wizardRows needs room for maxPlayers rows and teamRows for two. The team rows are filled
// whatever the game type; composeFinal decides whether they are sent.
void finalScores(const ServerLevel& level, ScoreRow* wizardRows, ScoreRow* teamRows) {
    int count = clampInt(level.numWizards, 0, maxPlayers);
    for (int i = 0; i < count; i++) {
        const ServerWizard& w = level.wizards[i];
        wizardRows[i] = ScoreRow{i, w.score, w.kills, w.deaths, w.suicides};
    }
    for (int t = 0; t < 2; t++) {
        const Team& team = level.teams[t];
        teamRows[t] = ScoreRow{t, team.score, team.kills, team.deaths, team.suicides};
    }
}

void composeFinal(MessageText& out, const ScoreRow* wizardRows, int numWizards,
                  const ScoreRow* teamRows, int gameType) {
    out.clear();
    out.character('x');
    auto row = [&out](const ScoreRow& r) {
        out.number(r.score);
        out.number(r.kills);
        out.number(r.deaths);
        out.number(r.suicides);
    };
    int count = clampInt(numWizards, 0, maxPlayers);
    for (int i = 0; i < count; i++) row(wizardRows[i]);
    // The receiver expects these eight values by its own game type, so both ends must hold the
    // same one.
    if (gameType > 0) {
        row(teamRows[0]);
        row(teamRows[1]);
    }
}

void composeFinal(MessageText& out, const ServerLevel& level) {
    ScoreRow wizardRows[maxPlayers];
    ScoreRow teamRows[2];
    finalScores(level, wizardRows, teamRows);
    composeFinal(out, wizardRows, level.numWizards, teamRows, level.gameType);
}

// ---- Reading ----

void readJoin(const char* data, int size, JoinData& join) {
    // Starts from the defaults, so whatever a short or malformed message does not supply has a
    // known value.
    join = JoinData{};
    TextReader r(data, size, false);
    r.line(join.name) && r.number(join.color.red) && r.number(join.color.green) &&
        r.number(join.color.blue);
}

void readWelcome(const char* data, int size, WelcomeData& welcome) {
    welcome = WelcomeData{};
    TextReader r(data, size, false);
    r.line(welcome.mapName) && r.number(welcome.wizardIndex) && r.number(welcome.gameType);
}

void readStart(const char* data, int size, Roster& roster) {
    roster = Roster{};
    TextReader r(data, size, false);
    int32_t count = 0;
    if (!r.number(count)) return;
    roster.numWizards = clampInt(count, 0, maxPlayers);
    // Kept across the wizards on purpose of the loop's shape: a failed number leaves its target
    // alone, so wizards after a cut take the last colour values read, or black if there were none.
    Color color{0, 0, 0};
    for (int i = 0; i < roster.numWizards; i++) {
        RosterEntry& entry = roster.wizards[i];
        // Takes the line feed left by the count or by the previous wizard's last colour value.
        r.skipOne();
        r.line(entry.name);
        r.number(color.red) && r.number(color.green) && r.number(color.blue);
        entry.color = color;
    }
}

void readInput(const char* data, int size, int32_t& quit, InputTuple& input) {
    TextReader r(data, size, false);
    int32_t fire = 0;
    // Values are stored as they are read, so those before a failure stay changed. Fire is taken
    // over only when all six were read and it is 0 or 1; otherwise the former fire stands.
    if (r.number(quit) && r.number(input.dx) && r.number(input.dy) && r.number(input.turn) &&
        r.number(input.tilt) && r.number(fire) && (fire == 0 || fire == 1))
        input.fire = fire == 1;
}

char readGameMessage(const char* data, int size, ClientLevel& view, bool& newFrame) {
    TextReader r(data, size, false);
    char type = '\0';
    if (!r.character(type)) return '\0';
    if (type == 'q') {
        int32_t draws = 0;
        int32_t events = 0;
        if (!r.number(draws) || !r.number(events)) return type;
        if (draws < 0 || draws > drawQueueCapacity || events < 0 || events > eventQueueCapacity)
            return type;
        // Set only after both counts have passed, and never set to false here; the caller clears
        // it before reading.
        newFrame = true;
        view.drawQueueSize = draws;
        view.eventQueueSize = events;
        readEntries(r, view.drawQueue, draws, drawFields, &view);
        readEntries(r, view.eventQueue, events, eventFields, nullptr);
    } else if (type == 'x') {
        // The number of rows comes from the view, the same source nextGameMessage uses to measure
        // the message.
        int count = clampInt(view.numWizards, 0, maxPlayers);
        for (int i = 0; i < count; i++) readScore(r, view.scoreBoard[i], i);
        if (view.gameType > 0) {
            readScore(r, view.teamBoard[0], 0);
            readScore(r, view.teamBoard[1], 1);
        }
    }
    return type;
}

// Copies the local wizard's place and view angles, and the places of flags 0 and 1, out of the
// draw queue. Other entries change nothing, and the flag test also keeps the index within the two
// flags.
void followEntry(ClientLevel& view, const QueueEntry& entry) {
    if (entry.tag == 'w' && entry.index == view.me.index) {
        view.me.x = entry.x;
        view.me.y = entry.y;
        view.me.direction = entry.direction;
        view.me.pitch = entry.pitch;
    } else if (entry.tag == 'f' && (entry.index == 0 || entry.index == 1)) {
        ClientFlag& flag = view.flags[entry.index];
        flag.x = entry.x;
        flag.y = entry.y;
        flag.col = entry.col;
        flag.row = entry.row;
        flag.height = entry.height;
        flag.z = entry.z;
    }
}

namespace {

// An input message is its first six lines, blank or not and whether or not
// they can be read, so the next one is read in step after any of them.
int inputLength(const char* data, int size) {
    const int end = std::min(size, longestPeerMessage);
    int lines = 0;
    for (int k = 0; k < end; k++)
        if (data[k] == '\n' && ++lines == inputMessageLines) return k + 1;
    // With fewer bytes than the limit the missing lines may still come, so 0 says wait. Once
    // longestPeerMessage bytes hold too few line feeds, no input message can start here.
    return size >= longestPeerMessage ? noMessageStart : 0;
}

}  // namespace

// Returns 0 while the message is still arriving, otherwise the number of bytes to consume. For
// input, noMessageStart is a marker and must not be consumed as a length.
int messageLength(MessageKind kind, const char* data, int size, const GameShape& shape) {
    if (size <= 0) return 0;
    if (kind == MessageKind::input) return inputLength(data, size);
    TextReader r(data, size, true);
    if (walkMessage(r, kind, shape)) {
        // The line feed that ends the last value belongs to the message.
        if (!r.atEnd() && r.peek() == '\n') r.skipChar();
        return r.position();
    }
    // A malformed message gives no place to resume from, so its length is everything gathered and
    // the caller discards it all.
    return r.state() == TextReader::incomplete ? 0 : size;
}

// ---- Connections ----

Connection::~Connection() { close(); }

// The connection owns the socket from here on and closes it in close or in the destructor.
void Connection::adopt(net::SOCKET s) {
    close();
    socket_ = s;
    // Every message goes out in one send as soon as it is whole; holding
    // small ones back for the peer's acknowledgement only delays a frame.
    int on = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Room is made on first use, and again when takeOver has swapped the buffer away.
    if (gathered_.size() != static_cast<size_t>(gatherCapacity)) gathered_.assign(gatherCapacity, '\0');
    start_ = used_ = 0;
    peerClosed_ = false;
    unreadable_ = false;
}

void Connection::takeOver(Connection& other) {
    // Without this, close would shut the very socket that is to be kept.
    if (&other == this) return;
    close();
    // Every member is swapped after the close, so unsent bytes and a half-gathered message move
    // along with the socket, and the other connection ends up closed and ready for adopt.
    std::swap(socket_, other.socket_);
    gathered_.swap(other.gathered_);
    std::swap(start_, other.start_);
    std::swap(used_, other.used_);
    pending_.swap(other.pending_);
    std::swap(pendingStart_, other.pendingStart_);
    pendingMessages_.swap(other.pendingMessages_);
    std::swap(headBegun_, other.headBegun_);
    offered_.swap(other.offered_);
    std::swap(peerClosed_, other.peerClosed_);
    std::swap(unreadable_, other.unreadable_);
}

// Tries once more to send what is waiting; bytes the kernel does not take are lost. peerClosed_
// and unreadable_ keep their values until adopt resets them.
void Connection::close() {
    if (socket_ != net::INVALID_SOCKET) {
        flush();
        net::closesocket(socket_);
    }
    socket_ = net::INVALID_SOCKET;
    start_ = used_ = 0;
    pending_.clear();
    pendingStart_ = 0;
    pendingMessages_.clear();
    headBegun_ = false;
    offered_.clear();
}

// Tells whether the unacknowledged bytes are about what the round trip explains. With a 40 ms
// round trip, under the cap, whatever was offered in the last 40 ms plus the slack may rightly be
// unacknowledged; more than that and the margin means the peer is behind, and further data waits
// here, where it can still be dropped.
bool Connection::kernelHasRoom() {
    const int held = net::unackedBytes(socket_);
    // Where the kernel cannot tell, it takes what it takes.
    if (held < kernelQueueMargin) return true;
    const int roundTripUs = net::shortestRoundTripUs(socket_);
    if (roundTripUs < 0) return true;
    const auto window = std::min(std::chrono::microseconds(roundTripUs),
                                 std::chrono::microseconds(int64_t{longestRoundTripMs} * 1000)) +
                        std::chrono::milliseconds(queueSlackMs);
    return held < offeredWithin(window) + kernelQueueMargin;
}

int64_t Connection::offeredWithin(std::chrono::steady_clock::duration window) {
    const auto since = std::chrono::steady_clock::now() - window;
    int64_t bytes = 0;
    // Walks from the newest offer back and stops at the first one too old, which relies on queue
    // appending in time order.
    for (auto it = offered_.rbegin(); it != offered_.rend() && it->at >= since; ++it) bytes += it->bytes;
    return bytes;
}

// Sends waiting bytes while the kernel has room and returns true only when none are left. A failed
// send ends the loop and keeps the bytes.
bool Connection::flush() {
    while (socket_ != net::INVALID_SOCKET && pendingBytes() > 0 && kernelHasRoom()) {
        int n = net::send(socket_, pending_.data() + pendingStart_, pendingBytes(), 0);
        if (n <= 0) break;
        pendingStart_ += static_cast<size_t>(n);
        // Spreads the bytes sent over the message lengths. With 100 and 50 waiting and 120 sent,
        // the first message is removed and the second has 30 left and counts as begun.
        while (n > 0) {
            int& head = pendingMessages_.front().length;
            const int taken = std::min(n, head);
            head -= taken;
            n -= taken;
            headBegun_ = head > 0;
            if (head == 0) pendingMessages_.pop_front();
        }
    }
    if (pendingBytes() == 0) {
        pending_.clear();
        pendingStart_ = 0;
    }
    return pendingBytes() == 0;
}

void Connection::queue(const char* data, int size, bool frame) {
    if (socket_ == net::INVALID_SOCKET || data == nullptr || size <= 0) return;
    const auto now = std::chrono::steady_clock::now();
    // As wide as the widest window kernelHasRoom can ask for, so older offers are no longer
    // needed.
    const auto kept = std::chrono::milliseconds(longestRoundTripMs + queueSlackMs);
    while (!offered_.empty() && now - offered_.front().at > kept) offered_.pop_front();
    offered_.push_back(Offer{now, size});
    int n = 0;
    // Sends directly only when nothing older waits, or messages would overtake each other. After a
    // partial send the rest is queued without the capacity test, because the peer already has the
    // beginning.
    if (flush() && kernelHasRoom()) {
        n = std::max(net::send(socket_, data, size, 0), 0);
        if (n == size) return;
    } else if (pendingBytes() + size > pendingCapacity) {
        return;  // the peer is behind: the message is dropped whole
    }
    pending_.erase(0, pendingStart_);
    pendingStart_ = 0;
    pending_.append(data + n, static_cast<size_t>(size - n));
    pendingMessages_.push_back(PendingMessage{size - n, frame});
    // When the only waiting message has partly gone out, it must be finished: of 100 bytes with 30
    // sent, the 70 left may not be dropped.
    if (pendingMessages_.size() == 1) headBegun_ = n > 0;
}

void Connection::send(const char* data, int size) { queue(data, size, false); }

void Connection::sendFrame(const MessageText& text) {
    if (socket_ == net::INVALID_SOCKET) return;
    // A new frame replaces the frames still waiting, so a slow peer skips frames instead of
    // falling further behind. Other messages stay in the queue.
    if (!flush()) dropWaitingFrames();
    queue(text.data(), text.size(), true);
}

void Connection::dropWaitingFrames() {
    // Kept messages move to the front in place; nothing moves forward.
    size_t from = pendingStart_;
    size_t to = 0;
    std::deque<PendingMessage> kept;
    for (size_t k = 0; k < pendingMessages_.size(); k++) {
        const PendingMessage& m = pendingMessages_[k];
        const size_t length = static_cast<size_t>(m.length);
        // A frame whose first bytes are already sent is kept too, since the peer would read the
        // next message as its missing end.
        if (!m.frame || (k == 0 && headBegun_)) {
            std::memmove(&pending_[to], &pending_[from], length);
            to += length;
            kept.push_back(m);
        }
        from += length;
    }
    pending_.resize(to);
    pendingStart_ = 0;
    pendingMessages_.swap(kept);
}

// Drops everything waiting, frames or not, except the rest of a message already begun.
void Connection::dropPendingAfterHead() {
    const size_t keep = headBegun_ ? static_cast<size_t>(pendingMessages_.front().length) : 0;
    pending_.erase(0, pendingStart_);
    pending_.resize(keep);
    pendingStart_ = 0;
    pendingMessages_.resize(keep > 0 ? 1 : 0);
    headBegun_ = keep > 0;
}

// Puts the text ahead of all that waits, behind at most the end of a begun message.
void Connection::sendFirst(const MessageText& text) {
    if (socket_ == net::INVALID_SOCKET) return;
    if (!flush()) dropPendingAfterHead();
    send(text);
}

// Returns the bytes read, 0 when the peer has closed, and -1 or less than 1 otherwise, which
// includes a closed socket and a full buffer.
int Connection::receive(int most) {
    if (socket_ == net::INVALID_SOCKET) return -1;
    if (start_ > 0) {
        std::memmove(gathered_.data(), front(), static_cast<size_t>(gathered()));
        used_ -= start_;
        start_ = 0;
    }
    int room = std::min(gatherCapacity - used_, most);
    // A recv with no room would return 0 and be mistaken for the peer closing.
    if (room <= 0) return -1;
    int n = net::recv(socket_, gathered_.data() + used_, room, 0);
    if (n > 0) used_ += n;
    if (n == 0) peerClosed_ = true;
    return n;
}

// Reads until the limit, a full buffer or nothing more to read. Bytes that came before the peer
// closed are still counted, and peerClosed_ is set alongside them.
int Connection::receiveAll(int limit) {
    int total = 0;
    while (total < limit && !full()) {
        int n = receive(limit - total);
        if (n <= 0) break;
        total += n;
    }
    return total;
}

int Connection::nextLength(MessageKind kind, const GameShape& shape) {
    if (gathered() == 0) return 0;
    int length = messageLength(kind, front(), gathered(), shape);
    if (length == 0 && full()) discardGathered();  // no message is this long: garbage
    return length;
}

void Connection::consume(int length) {
    start_ += std::min(length, gathered());
    // Starting over at the front when all is consumed saves receive from moving bytes.
    if (start_ == used_) start_ = used_ = 0;
}

bool Connection::nextJoin(JoinData& join) {
    int length = nextLength(MessageKind::join, GameShape());
    if (length == 0) return false;
    // The reader sees only the message's own bytes, never the start of the next. A malformed join
    // is also consumed and returns true, with defaults in the fields that could not be read.
    readJoin(front(), length, join);
    consume(length);
    return true;
}

bool Connection::nextWelcome(WelcomeData& welcome) {
    int length = nextLength(MessageKind::welcome, GameShape());
    if (length == 0) return false;
    readWelcome(front(), length, welcome);
    consume(length);
    return true;
}

bool Connection::nextStart(Roster& roster) {
    int length = nextLength(MessageKind::start, GameShape());
    if (length == 0) return false;
    readStart(front(), length, roster);
    consume(length);
    return true;
}

bool Connection::nextInput(int32_t& quit, InputTuple& input) {
    // Once the input has lost its line structure, the connection yields no more input until adopt.
    if (unreadable_) return false;
    int length = nextLength(MessageKind::input, GameShape());
    if (length == noMessageStart) {
        unreadable_ = true;
        discardGathered();
        return false;
    }
    if (length == 0) return false;
    readInput(front(), length, quit, input);
    consume(length);
    return true;
}

char Connection::nextGameMessage(ClientLevel& view, bool& newFrame) {
    GameShape shape;
    // The view must already have its wizard count and game type, or the final scores would be
    // measured wrongly.
    shape.numWizards = view.numWizards;
    shape.gameType = view.gameType;
    int length = nextLength(MessageKind::game, shape);
    if (length == 0) return '\0';
    char type = readGameMessage(front(), length, view, newFrame);
    consume(length);
    // '\0' is kept for no whole message yet, so a consumed message without a readable type is told
    // apart as '?'.
    return type == '\0' ? '?' : type;
}

namespace {

// Calls send for each open connection whose wizard is neither a bot nor gone. Connections and
// wizards share one index, and firstRemote skips the host's own wizard when the host plays.
template <typename Send>
void eachRemote(Connection* remotes, const ServerLevel& level, int firstRemote, Send send) {
    int last = clampInt(level.numWizards, 0, maxPlayers);
    for (int i = std::max(firstRemote, 0); i < last; i++) {
        const ServerWizard& w = level.wizards[i];
        if (w.quit == 0 && w.isBot == 0 && remotes[i].isOpen()) send(remotes[i]);
    }
}

}  // namespace

void sendToRemotes(Connection* remotes, const ServerLevel& level, int firstRemote,
                   const MessageText& text) {
    eachRemote(remotes, level, firstRemote, [&text](Connection& c) { c.send(text); });
}

void sendFrameToRemotes(Connection* remotes, const ServerLevel& level, int firstRemote,
                        const MessageText& text) {
    // Frames go through sendFrame, so each peer drops its own stale frames and a slow one does not
    // hold up the others.
    eachRemote(remotes, level, firstRemote, [&text](Connection& c) { c.sendFrame(text); });
}

void sendFirstToRemotes(Connection* remotes, const ServerLevel& level, int firstRemote,
                        const MessageText& text) {
    eachRemote(remotes, level, firstRemote, [&text](Connection& c) { c.sendFirst(text); });
}
