// The local player's input from the keyboard or joystick 0, with the flip and
// lock toggles, and the local wizard's last received place and aim.
#pragma once

#include <cstdint>

enum InputDevice : int {
    usbJoystick = 0,
    ps2Joystick = 1,
    keyboard = 2,
};

// Passes a toggle waits before its control is accepted again.
constexpr int toggleDelay = 25;

class MyWizard {
public:
    // The input state at rest: unflipped, unlocked, no delays. Leaves the
    // calibration, the device, the index and the position alone.
    void initialize();
    // Takes joystick 0's present position as its rest.
    void joystickSetup();
    // Samples the device once into the input tuple and the toggles.
    void getSpeed();

    int32_t xCenter;
    int32_t yCenter;
    int32_t xLimits[4];
    int32_t yLimits[4];
    int32_t turnCenter;
    int32_t tiltCenter;
    int32_t turnLimits[2];
    int32_t tiltLimits[2];
    int32_t turnLockDelay;
    int32_t tiltLockDelay;
    int32_t inputDevice;
    int32_t index;
    int32_t x, y;
    int32_t fire;
    int32_t direction;
    int32_t pitch;
    int32_t flipDelay;
    bool flipped;
    int32_t dx, dy;
    int32_t turn, tilt;
    bool turnLocked;
    bool tiltLocked;
};
