/*
 * Turns a main menu choice into a call of the matching road and ignores every other value.
 */
#include "front/Roads.h"

#include "front/MainMenu.h"

void runRoad(int choice) {
    switch (choice) {
        case hostOnly:
            hostOnlyRoad();
            break;
        case joinGame:
            joinRoad();
            break;
        case hostAndPlay:
            hostAndPlayRoad();
            break;
        default:
            break;
    }
}
