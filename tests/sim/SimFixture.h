// Small worlds for the simulation's tests: fixture maps drawn from text rows,
// saved with a diamond tile template in a scratch folder that serves as the
// working directory while the world lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/ServerLevel.h"

// Map rows, one character per cell: '.' void (0), '1'..'7' a level in the
// editor's colours, 'A'..'G' levels 1..7 with a flag-base mark, 'm' the mask
// colour, 'u' a usable cell of level 0 (0x000001).
using MapRows = std::vector<std::string>;

// A scratch folder with maps/ and (unless asked otherwise) panel.bmp; the
// process works in it until the folder object goes.
class WorldFolder {
public:
    explicit WorldFolder(bool withPanel = true, int panelColour = 0x3366CC);
    ~WorldFolder();
    WorldFolder(const WorldFolder&) = delete;
    WorldFolder& operator=(const WorldFolder&) = delete;

    void saveMap(const std::string& name, const MapRows& rows) const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// The generated data folder as the working directory, while the object lives.
class ShippedData {
public:
    ShippedData();
    ~ShippedData();
    ShippedData(const ShippedData&) = delete;
    ShippedData& operator=(const ShippedData&) = delete;

private:
    std::string previous_;
};

// The map names of the generated "maps/maps.txt".
std::vector<std::string> shippedMapNames();

// A world set up on a fixture map; destroyed with the object.
struct TestWorld {
    TestWorld(const MapRows& rows, int gameType = chickenFight, bool friendlyFire = true, int pointsToWin = 99);
    ~TestWorld();

    ServerLevel& operator*() { return *level; }
    ServerLevel* operator->() { return level.get(); }

    WorldFolder folder;
    std::unique_ptr<ServerLevel> level;
    WorldSetupResult result;
};

// `count` wizards, created as the lobby does, all standing still at the
// centre of tile (col, row) with the events of their spawns cleared.
void addWizards(ServerLevel& level, int count, int col, int row);

// Wizard i standing (state 0, z 0) at the centre of tile (col, row).
void placeWizard(ServerLevel& level, int i, int col, int row);

// The events of the tick as short texts: "s5@(x,y)", "c1=3", "g2,1:12".
std::vector<std::string> eventTexts(const ServerLevel& level);

// A flat field of `width` x `height` cells of one level.
MapRows flatMap(int width, int height, char cell = '1');
