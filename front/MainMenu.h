// The main menu.
#pragma once

enum MenuChoice : int {
    hostOnly = 0,
    joinGame = 1,
    hostAndPlay = 2,
    quitGame = 3,
    menuFailed = -1,  // a menu picture could not be loaded
};

// The menu's pictures (logo, sliders, options): the first the program loads.
constexpr int menuPictureCount = 3;
extern const char* const menuPictureNames[menuPictureCount];

// Shows the menu on the frame the caller has just cleared and returns the
// choice, or menuFailed (after saying which file is missing).
int hostSplashScreen();
