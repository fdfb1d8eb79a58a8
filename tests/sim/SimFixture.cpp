/*
 * Builds the small worlds that the simulation tests run in. A WorldFolder makes a scratch folder
 * and moves the process into it; TestWorld then saves its rows there as a map and has the level
 * load it by bare name. The working directory is shared by the whole process, so folder objects
 * must end in the reverse order of their making. Tests then place wizards on tiles and read the
 * event queue back as short strings.
 */
#include "tests/sim/SimFixture.h"

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "sim/WorldSetup.h"
#include "tests/common/AllegroTestEnv.h"

namespace {
// A flag mark sets bit 0x100 in the level's colour: 'C' is level 3, 0x00FEFE, and becomes
// 0x00FFFE. Characters not listed give 0, the void.
int cellColour(char c) {
    static const int levelColour[8] = {0x000000, 0x0000FE, 0x00FE00, 0x00FEFE,
                                       0xFE0000, 0xFE00FE, 0xFEFE00, 0xFEFEFE};
    if (c >= '0' && c <= '7') return levelColour[c - '0'];
    if (c >= 'A' && c <= 'G') return levelColour[c - 'A' + 1] | 0x100;
    if (c == 'm') return pinkInt;
    if (c == 'u') return 0x000001;
    return 0;
}

// The centre (33.5, 17.5) lies between pixels, which keeps the diamond symmetric: row 0 gets x 33
// and 34, row 17 gets x 1 to 66. The corners keep the mask colour.
void savePanel(const std::string& file, int colour) {
    BITMAP* panel = create_bitmap_ex(32, 68, 36);
    clear_to_color(panel, pinkInt);
    for (int y = 0; y < 36; y++) {
        for (int x = 0; x < 68; x++) {
            if (std::fabs(x - 33.5) / 34 + std::fabs(y - 17.5) / 18 <= 1) putpixel(panel, x, y, colour);
        }
    }
    save_bitmap(file.c_str(), panel, nullptr);
    destroy_bitmap(panel);
}
}  // namespace

namespace {
std::string workingDirectory() {
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".";
}

void changeDirectory(const std::string& path) {
    // A failure is only reported; the process stays in its old folder.
    if (chdir(path.c_str()) != 0) std::perror("chdir");
}
}  // namespace

ShippedData::ShippedData() : previous_(workingDirectory()) { changeDirectory(dataDir()); }

ShippedData::~ShippedData() { changeDirectory(previous_); }

std::vector<std::string> shippedMapNames() {
    std::ifstream list(dataDir() + "/maps/maps.txt");
    int count = 0;
    list >> count;
    std::vector<std::string> names;
    std::string name;
    // Stops at the stated count or at the first failed read, so a missing list gives no names.
    for (int k = 0; k < count && list >> name; k++) names.push_back(name);
    return names;
}

WorldFolder::WorldFolder(bool withPanel, int panelColour) {
    // Numbers the folders within one process, so two worlds never share files.
    static int made = 0;
    path_ = scratchDir() + "/world" + std::to_string(made++);
    mkdir(path_.c_str(), 0755);
    mkdir((path_ + "/maps").c_str(), 0755);
    if (withPanel) savePanel(path_ + "/panel.bmp", panelColour);
    previous_ = workingDirectory();
    changeDirectory(path_);
}

WorldFolder::~WorldFolder() { changeDirectory(previous_); }

void WorldFolder::saveMap(const std::string& name, const MapRows& rows) const {
    const int h = static_cast<int>(rows.size());
    // The first row sets the width; every other row must be at least as long.
    const int w = h > 0 ? static_cast<int>(rows[0].size()) : 0;
    BITMAP* map = create_bitmap_ex(32, w, h);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) putpixel(map, x, y, cellColour(rows[y][x]));
    }
    save_bitmap((path_ + "/maps/" + name).c_str(), map, nullptr);
    destroy_bitmap(map);
}

TestWorld::TestWorld(const MapRows& rows, int gameType, bool friendlyFire, int pointsToWin)
    : level(std::make_unique<ServerLevel>()) {
    folder.saveMap("test.bmp", rows);
    char name[] = "test.bmp";
    result = level->initialize(name, pointsToWin, gameType, friendlyFire);
    // Set after initialize, so each test starts from the same tick with nothing queued to draw.
    level->tick = -1;
    level->drawQueueSize = 0;
}

TestWorld::~TestWorld() { level->destroy(); }

void placeWizard(ServerLevel& level, int i, int col, int row) {
    ServerWizard& w = level.wizards[i];
    w.col = col;
    w.row = row;
    w.x = static_cast<float>(tileCentreX(col));
    w.y = static_cast<float>(tileCentreY(col, row));
    w.height = tileLevel(level, col, row);
    w.state = standing;
    w.z = 0;
}

// The newest wizard is the last index. When createWizard refuses one, the count stays and the last
// wizard is just placed again.
void addWizards(ServerLevel& level, int count, int col, int row) {
    for (int k = 0; k < count; k++) {
        char name[] = "Wizard";
        level.createWizard(Color{128, 128, 128}, name);
        placeWizard(level, level.numWizards - 1, col, row);
    }
    // Each spawn queues a sound, which would otherwise show up in the test's own events.
    level.eventQueueSize = 0;
}

std::vector<std::string> eventTexts(const ServerLevel& level) {
    std::vector<std::string> texts;
    for (int k = 0; k < level.eventQueueSize; k++) {
        const QueueEntry& e = level.eventQueue[k];
        // Three ints of up to 11 characters and the punctuation fit well within 64.
        char text[64];
        if (e.tag == 's') {
            std::snprintf(text, sizeof text, "s%d@(%d,%d)", e.index, e.x, e.y);
        } else if (e.tag == 'c') {
            std::snprintf(text, sizeof text, "c%d=%d", e.index, e.y);
        } else {
            std::snprintf(text, sizeof text, "%c%d,%d:%d", e.tag, e.index, e.y, e.message);
        }
        texts.push_back(text);
    }
    return texts;
}

MapRows flatMap(int width, int height, char cell) { return MapRows(height, std::string(width, cell)); }
