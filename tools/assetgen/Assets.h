// The parts of the data folder, each written by its own source file into
// the folder given (which exists, as do its subfolders).
#pragma once

#include <string>

namespace gen {

void writeFrontPictures(const std::string& dir);   // logo, options, sliders, wizlg
void writeViewSprites(const std::string& dir);     // wizsm, magic, magic2, flag, beacon
void writeViewExtras(const std::string& dir);      // arrow, powerups
void writeTerrain(const std::string& dir);         // brick3, panel, bricks/, backgrounds/
void writeMaps(const std::string& dir);            // maps/
void writeEditorPictures(const std::string& dir);  // brick, basefloor, basefloor2, basefloor3
void writeSounds(const std::string& dir);          // the 13 samples
void writeMusic(const std::string& dir);           // jazz.mid
void writeListFiles(const std::string& dir);       // the three lists and digmid.cfg

}  // namespace gen
