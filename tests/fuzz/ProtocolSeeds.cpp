// Writes well-formed messages of every kind as the seeds of the message
// fuzz targets: <folder>/<target>/<seed>.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "front/Protocol.h"

namespace {

// Set from the command line before the first write, since the folder of each target is made under
// it.
std::string root;

// The target's folder is made on each call; when it is already there mkdir merely fails, and its
// result is ignored. Binary mode keeps newlines and zero bytes as composed. A file that cannot be
// opened is skipped without changing the exit code.
void write(const std::string& target, const std::string& name, const std::string& bytes) {
    const std::string dir = root + "/" + target;
    mkdir(dir.c_str(), 0755);
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Spreads k over the fields so that entries differ and signs mix: k = 0 gives x 17, y -5 and pitch
// -6, while k = 7 gives x 255, y 247, z -7 and pitch 1.
QueueEntry entry(char tag, int k) {
    QueueEntry e{};
    e.tag = tag;
    e.index = k % 33;
    e.x = 34 * k + 17;
    e.y = 36 * k - 5;
    e.col = k;
    e.row = k + 1;
    e.height = k % 8;
    e.z = -k;
    e.facing = k % 8;
    e.frame = k % 6;
    e.fire = k % 2;
    e.hitBy = 32;
    e.hitTimer = k;
    e.direction = k % 48;
    e.pitch = k % 13 - 6;
    e.invisible = 0;
    e.flippedAngle = k * 5;
    e.carrier = 32;
    e.message = 1 + k % 18;
    return e;
}

// The count, then a name and three numbers for each player. The five names repeat; one fills 20
// characters and one holds printf directives, which must come through as plain text. The first
// number wraps at 256: player 15 gets 255, player 16 gets 16.
std::string roster(int count) {
    MessageText text;
    text.number(count);
    const char* names[] = {"Ann", "Bursar 2", "Archchancellor 32", "A wizard of twenty c", "%s %n"};
    for (int i = 0; i < count; i++) {
        text.name(names[i % 5]);
        text.number(17 * i % 256);
        text.number(255);
        text.number(0);
    }
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    root = argv[1];
    mkdir(root.c_str(), 0755);
    MessageText text;

    std::string joins;
    composeJoin(text, "Ann", Color{255, 0, 17});
    write("join_reader_fuzz", "ann", text.str());
    joins += text.str();
    composeJoin(text, "Twenty characters ok", Color{0, 136, 255});
    write("join_reader_fuzz", "long", text.str());
    joins += text.str();

    composeWelcome(text, "arena.bmp", 3, 2);
    write("welcome_reader_fuzz", "arena", text.str());
    const std::string welcome = text.str();

    write("start_reader_fuzz", "one", roster(1));
    write("start_reader_fuzz", "five", roster(5));
    write("start_reader_fuzz", "full", roster(32));

    std::string inputs;
    composeInput(text, InputTuple{-2, 0, 1, 0, true});
    write("input_reader_fuzz", "input", text.str());
    inputs += text.str();
    composeInput(text, InputTuple{2, -2, -1, 1, false});
    inputs += text.str();
    // Inputs that cannot be read, each still six lines.
    const std::string odd = "0\n12345678901234567890\n0\n0\n0\n0\n";
    write("input_reader_fuzz", "odd", odd);
    write("input_reader_fuzz", "text", "0\nleft\n0\n0\n0\n0\n");
    // In the stream the unreadable input stands before the quit message, so a reader has to pass
    // over exactly six lines to find it.
    inputs += odd;
    inputs += quitMessageText;
    write("input_reader_fuzz", "quit", quitMessageText);

    std::string frames;
    QueueEntry draws[8];
    QueueEntry events[6];
    const char drawTags[] = "wmfpwwmf";
    const char eventTags[] = "scgscg";
    for (int k = 0; k < 8; k++) draws[k] = entry(drawTags[k], k);
    for (int k = 0; k < 6; k++) events[k] = entry(eventTags[k], k);
    composeFrame(text, draws, 8, events, 6);
    frames += text.str();
    // A frame without entries straight after a full one: the null arrays go with zero counts.
    composeFrame(text, nullptr, 0, nullptr, 0);
    frames += text.str();
    ScoreRow rows[maxPlayers];
    for (int i = 0; i < maxPlayers; i++) rows[i] = ScoreRow{i, i % 5, i % 3, i % 4, i % 2};
    ScoreRow teams[2] = {ScoreRow{0, 9, 8, 7, 6}, ScoreRow{1, 5, 4, 3, 2}};
    composeFinal(text, rows, 3, teams, 1);
    const std::string final3 = text.str();
    // The first two bytes: roster size and game type.
    write("game_reader_fuzz", "frame", std::string("\x03\x01", 2) + frames);
    write("game_reader_fuzz", "final", std::string("\x03\x01", 2) + final3);
    composeFinal(text, rows, 5, teams, 0);
    // The explicit length 2 keeps the zero byte, at which a plain C string would end. The 5 and
    // the 0 repeat the row count and the last argument given to composeFinal.
    write("game_reader_fuzz", "final0", std::string("\x05\x00", 2) + text.str());

    // The stream: kind, roster size, game type, cuts, then the messages.
    write("gathering_fuzz", "joins", std::string("\x00\x00\x00\x07", 4) + joins);
    write("gathering_fuzz", "welcome", std::string("\x01\x00\x00\x08", 4) + welcome);
    write("gathering_fuzz", "roster", std::string("\x02\x00\x00\x09", 4) + roster(5));
    write("gathering_fuzz", "inputs", std::string("\x03\x00\x00\x0a", 4) + inputs);
    write("gathering_fuzz", "game", std::string("\x04\x03\x01\x0b", 4) + frames + final3);
    return 0;
}
