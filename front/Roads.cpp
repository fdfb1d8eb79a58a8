#include "front/Roads.h"

#include "front/MainMenu.h"

void runRoad(int choice) {
    switch (choice) {
        case hostOnly:
        case joinGame:
        case hostAndPlay:
        default:
            // The roads are not built yet: back to the menu.
            break;
    }
}
