/*
 * Loads and frees a flag's two pictures, which createWizard later dyes in place.
 */
#include "view/ClientFlag.h"

#include "view/Pictures.h"

bool ClientFlag::initialize() {
    flag = loadViewPicture("flag.bmp");
    beacon = loadViewPicture("beacon.bmp");
    if (flag == nullptr || beacon == nullptr) {
        // One picture may have loaded without the other.
        destroy();
        return false;
    }
    return true;
}

void ClientFlag::destroy() {
    freePicture(flag);
    freePicture(beacon);
}
