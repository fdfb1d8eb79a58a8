/*
 * Defines the state that the editor's parts share: no pictures, a map of size zero and click
 * height 1, so pictures and map must be loaded before use.
 */
#include "editor/Editor.h"

BITMAP* underlay = nullptr;
BITMAP* overlay = nullptr;
BITMAP* brick = nullptr;
BITMAP* hud = nullptr;
BITMAP* wip = nullptr;
BITMAP* clipboard = nullptr;
BITMAP* page = nullptr;

int viewx = 0;
int viewy = 0;
int pastex = 0;
int pastey = 0;
int clickhi = 1;
int mapWidth = 0;
int mapHeight = 0;
int inputCooldown = 0;
std::string mapPath;
bool mapFileUnread = false;

const char* const editorPictureNames[editorPictureCount] = {"basefloor3.bmp", "basefloor2.bmp", "brick.bmp",
                                                            "basefloor.bmp"};
