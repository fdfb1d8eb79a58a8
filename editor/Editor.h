// The editor's program-wide state: its pictures, the map being edited, the
// clipboard, the view corner and the click height.
#pragma once

#include <allegro.h>

#include <string>

extern BITMAP* underlay;   // basefloor3.bmp, the pick map
extern BITMAP* overlay;    // basefloor2.bmp, the grid that G shows
extern BITMAP* brick;      // brick.bmp, the block sprite
extern BITMAP* hud;        // basefloor.bmp, the preview's background
extern BITMAP* wip;        // the map, one pixel per cell
extern BITMAP* clipboard;  // copied cells at their own places; pinkInt = empty
extern BITMAP* page;       // the preview's back buffer

extern int viewx;    // map column at the preview's left edge
extern int viewy;    // map row at the preview's top edge
extern int pastex;   // smallest column copied since the clipboard was emptied
extern int pastey;   // smallest row copied since the clipboard was emptied
extern int clickhi;  // the level at which the mouse picks cells, 0..7
extern int mapWidth;
extern int mapHeight;
extern int inputCooldown;    // edit passes still to wait before inputs are read
extern std::string mapPath;  // "maps/" + the typed name
extern bool mapFileUnread;   // the last reload failed: S leaves the file alone

// File names of the editor's pictures, in the order they are loaded.
constexpr int editorPictureCount = 4;
extern const char* const editorPictureNames[editorPictureCount];

constexpr int screenWidth = 1024;
constexpr int screenHeight = 768;
