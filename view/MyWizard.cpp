/*
 * Turns the keyboard or joystick 0 into small signed steps for moving, turning and tilting, plus a
 * fire flag and three toggles. joystickSetup measures the stick's rest position and derives the
 * limits that getSpeed later compares each sample with, so with a joystick it has to run first,
 * after inputDevice is set. The toggles and their delays carry over from one getSpeed call to the
 * next.
 */
#include "view/MyWizard.h"

#include <allegro.h>

namespace {

constexpr int deadZone = 26;  // a deflection of 26 walks
constexpr int runZone = 102;  // one of 102 runs

struct Controls {
    int turnStick, turnAxis;
    int tiltStick, tiltAxis;
    int fireButton;
    int flipButton;
    int tiltLockButton;
    int turnLockButton;
};

// Joystick 0's controls by device (USB, PS2).
constexpr Controls joystickControls[2] = {
    {0, 2, 1, 0, 5, 0, 1, 2},
    {1, 0, 0, 2, 7, 3, 2, 1},
};

int axis(int stick, int a) { return joy[0].stick[stick].axis[a].pos; }

bool button(int b) { return joy[0].button[b].b != 0; }

// -2 run, -1 walk, 0 rest, 1 walk, 2 run, by the four limits.
int moveStep(int pos, const int32_t limits[4]) {
    // The limits ascend, and a position exactly on one counts as the stronger step. With a centre
    // of 128 they are 26, 102, 154 and 230: 102 walks back, 103 to 153 rest, 154 walks and 230
    // runs.
    if (pos <= limits[0]) return -2;
    if (pos <= limits[1]) return -1;
    if (pos < limits[2]) return 0;
    if (pos < limits[3]) return 1;
    return 2;
}

int aimStep(int pos, const int32_t limits[2]) {
    if (pos <= limits[0]) return -1;
    if (pos < limits[1]) return 0;
    return 1;
}

// Counts a toggle's delay down and flips it when its control is held once the delay has run out.
void toggle(bool held, int32_t& delay, bool& state) {
    // The countdown comes before the test, so a control held down flips the state again every
    // toggleDelay passes: after a flip the delay is 25, and the 25th pass after it brings it to 0
    // and flips once more.
    if (delay > 0) {
        delay--;
    }
    if (held && delay == 0) {
        state = !state;
        delay = toggleDelay;
    }
}

bool isJoystick(int device) { return device == usbJoystick || device == ps2Joystick; }

}  // namespace

void MyWizard::initialize() {
    fire = 0;
    flipDelay = 0;
    turnLockDelay = 0;
    tiltLockDelay = 0;
    dx = 0;
    dy = 0;
    turn = 0;
    tilt = 0;
    direction = 0;
    pitch = 0;
    flipped = false;
    turnLocked = false;
    tiltLocked = false;
}

void MyWizard::joystickSetup() {
    // Allegro refreshes joy[] only when polled; without this the centres would come from an old
    // sample.
    poll_joystick();
    const Controls& c = joystickControls[inputDevice == ps2Joystick ? 1 : 0];
    xCenter = axis(0, 0);
    xLimits[0] = xCenter - runZone;
    xLimits[1] = xCenter - deadZone;
    xLimits[2] = xCenter + deadZone;
    xLimits[3] = xCenter + runZone;
    yCenter = axis(0, 1);
    yLimits[0] = yCenter - runZone;
    yLimits[1] = yCenter - deadZone;
    yLimits[2] = yCenter + deadZone;
    yLimits[3] = yCenter + runZone;
    turnCenter = axis(c.turnStick, c.turnAxis);
    turnLimits[0] = turnCenter - deadZone;
    turnLimits[1] = turnCenter + deadZone;
    tiltCenter = axis(c.tiltStick, c.tiltAxis);
    tiltLimits[0] = tiltCenter - deadZone;
    tiltLimits[1] = tiltCenter + deadZone;
}

void MyWizard::getSpeed() {
    poll_joystick();
    const bool stick = isJoystick(inputDevice);
    // Any device but PS2 selects row 0, which keeps the index in range for the keyboard; the row
    // is then not used.
    const Controls& c = joystickControls[inputDevice == ps2Joystick ? 1 : 0];

    if (stick) {
        fire = button(c.fireButton) ? 1 : 0;
    } else {
        fire = key[KEY_SPACE] ? 1 : 0;
    }
    toggle(stick ? button(c.flipButton) : key[KEY_F] != 0, flipDelay, flipped);
    // The locks have no key, but their delays still run down while the keyboard is in use.
    toggle(stick && button(c.tiltLockButton), tiltLockDelay, tiltLocked);
    toggle(stick && button(c.turnLockButton), turnLockDelay, turnLocked);

    if (stick) {
        dx = moveStep(axis(0, 0), xLimits);
        dy = moveStep(axis(0, 1), yLimits);
        turn = aimStep(axis(c.turnStick, c.turnAxis), turnLimits);
        tilt = aimStep(axis(c.tiltStick, c.tiltAxis), tiltLimits);
        // A lock discards the stick's step after sampling; the keyboard branch ignores the locks.
        if (turnLocked) turn = 0;
        if (tiltLocked) tilt = 0;
    } else {
        // Keys have no walking step, and A wins when A and D are both down.
        dx = key[KEY_A] ? -2 : (key[KEY_D] ? 2 : 0);
        dy = key[KEY_W] ? -2 : (key[KEY_S] ? 2 : 0);
        turn = key[KEY_LEFT] ? -1 : (key[KEY_RIGHT] ? 1 : 0);
        tilt = key[KEY_UP] ? -1 : (key[KEY_DOWN] ? 1 : 0);
    }
    // The same control moves the wizard the same way on the turned screen.
    if (flipped) {
        // Only movement is negated; turn and tilt keep their sign.
        dx = -dx;
        dy = -dy;
    }
}
