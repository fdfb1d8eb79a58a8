/*
 * Drives the local wizard by writing into Allegro's global `key` and `joy` arrays, calling
 * getSpeed once per pass and reading the movement, aim, fire and locks it leaves. A joystick's
 * centres are taken from where its axes stand when the wizard is made, so a test makes the wizard
 * first and moves the sticks afterwards. The arrays outlive each test and are therefore released
 * before and after it.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "view/ClientLevel.h"
#include "view/MyWizard.h"

namespace {

// The devices' axes as (stick, axis): move x, move y, turn, tilt.
struct Axes {
    int stick[4];
    int axis[4];
};
// The two devices have the same movement axes but swap the other two: turn is axis 2 of stick 0 on
// the first and axis 0 of stick 1 on the second, and tilt the other way round.
constexpr Axes usbAxes = {{0, 0, 0, 1}, {0, 1, 2, 0}};
constexpr Axes ps2Axes = {{0, 0, 1, 0}, {0, 1, 0, 2}};

class MyWizardTest : public ::testing::Test {
protected:
    void SetUp() override { releaseAll(); }
    void TearDown() override { releaseAll(); }

    // Clears the axis positions along with the buttons, so a joystick's resting place has to be
    // set after this.
    static void releaseAll() {
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        std::memset(&joy[0], 0, sizeof joy[0]);
    }
    // Changes the named keys and leaves the rest as they are; a test wanting other keys up calls
    // releaseAll first.
    static void hold(std::initializer_list<int> keys, bool down = true) {
        for (int k : keys) key[k] = down ? 1 : 0;
    }
    static void setAxis(const Axes& a, int which, int pos) {
        joy[0].stick[a.stick[which]].axis[a.axis[which]].pos = pos;
    }
    static void setButton(int b, bool down) { joy[0].button[b].b = down ? 1 : 0; }

    // A wizard on the given device, its joystick resting at the given centres.
    MyWizard make(int device, const Axes& a = usbAxes, int centre = 0) {
        // Each axis rests 10 further than the one before, 700, 710, 720 and 730 for a centre of
        // 700, so a centre read from the wrong axis gives a wrong limit.
        for (int which = 0; which < 4; which++) setAxis(a, which, centre + 10 * which);
        ClientLevel* level = new ClientLevel();
        level->createMyWizard(device);
        // The wizard is copied out, so the level can go at once.
        MyWizard w = level->me;
        delete level;
        // Written again after createMyWizard, so that the first pass finds the sticks at rest.
        for (int which = 0; which < 4; which++) setAxis(a, which, centre + 10 * which);
        return w;
    }
};

TEST_F(MyWizardTest, KeyboardPairsFirstKeyWins) {
    const struct {
        std::initializer_list<int> keys;
        int dx, dy, turn, tilt, fire;
    } cases[] = {
        {{}, 0, 0, 0, 0, 0},
        {{KEY_A}, -2, 0, 0, 0, 0},
        {{KEY_D}, 2, 0, 0, 0, 0},
        {{KEY_A, KEY_D}, -2, 0, 0, 0, 0},
        {{KEY_W}, 0, -2, 0, 0, 0},
        {{KEY_S}, 0, 2, 0, 0, 0},
        {{KEY_W, KEY_S}, 0, -2, 0, 0, 0},
        {{KEY_LEFT, KEY_RIGHT}, 0, 0, -1, 0, 0},
        {{KEY_RIGHT}, 0, 0, 1, 0, 0},
        {{KEY_UP, KEY_DOWN}, 0, 0, 0, -1, 0},
        {{KEY_DOWN}, 0, 0, 0, 1, 0},
        {{KEY_SPACE, KEY_D, KEY_S}, 2, 2, 0, 0, 1},
    };
    MyWizard w = make(keyboard);
    for (const auto& c : cases) {
        // One wizard goes through all the cases, so the old keys must be up, and each pass must
        // also set back to 0 whatever the case before had moved.
        releaseAll();
        hold(c.keys);
        w.getSpeed();
        EXPECT_EQ(w.dx, c.dx);
        EXPECT_EQ(w.dy, c.dy);
        EXPECT_EQ(w.turn, c.turn);
        EXPECT_EQ(w.tilt, c.tilt);
        EXPECT_EQ(w.fire, c.fire);
        EXPECT_FALSE(w.flipped);
    }
}

TEST_F(MyWizardTest, FlippedViewInvertsMovementOnly) {
    MyWizard w = make(keyboard);
    // One pass with the key down turns the view; the keys under test are pressed in the next.
    hold({KEY_F});
    w.getSpeed();
    ASSERT_TRUE(w.flipped);
    releaseAll();
    hold({KEY_A, KEY_W, KEY_LEFT, KEY_UP});
    w.getSpeed();
    EXPECT_EQ(w.dx, 2);
    EXPECT_EQ(w.dy, 2);
    EXPECT_EQ(w.turn, -1);
    EXPECT_EQ(w.tilt, -1);

    MyWizard j = make(usbJoystick, usbAxes, 500);
    setButton(0, true);
    j.getSpeed();
    ASSERT_TRUE(j.flipped);
    // 102 from the centre is a full step of 2 and 26 a single step of 1; the flip turns 2 into -2
    // and the -1 of the second axis into 1. Button 0 is still down in that pass, but the delay
    // keeps it from flipping back.
    setAxis(usbAxes, 0, 500 + 102);
    setAxis(usbAxes, 1, 510 - 26);
    j.getSpeed();
    EXPECT_EQ(j.dx, -2);
    EXPECT_EQ(j.dy, 1);
}

TEST_F(MyWizardTest, HeldFlipTogglesEveryTwentyFivePasses) {
    // A held key flips on pass 1 and then once in 25 passes, hence 26 and 51.
    MyWizard w = make(keyboard);
    hold({KEY_F});
    bool was = w.flipped;
    std::vector<int> toggles;
    for (int pass = 1; pass <= 60; pass++) {
        w.getSpeed();
        if (w.flipped != was) toggles.push_back(pass);
        was = w.flipped;
    }
    EXPECT_EQ(toggles, (std::vector<int>{1, 26, 51}));

    // A second press within the delay is ignored; after it, accepted at once.
    MyWizard q = make(keyboard);
    hold({KEY_F});
    q.getSpeed();
    // These are passes 2 to 25, with the key going up and down by turns; none of the new presses
    // may count.
    for (int pass = 0; pass < 24; pass++) {
        hold({KEY_F}, pass % 2 == 1);
        q.getSpeed();
        ASSERT_TRUE(q.flipped) << pass;
    }
    // On pass 26, where a held key would have flipped the view, the key is up. The press on pass
    // 27 then counts at once, which shows that the delay has run out and did not start over with
    // the ignored presses.
    hold({KEY_F}, false);
    q.getSpeed();
    hold({KEY_F});
    q.getSpeed();
    EXPECT_FALSE(q.flipped);
}

TEST_F(MyWizardTest, JoystickLimitsFromTheCentre) {
    const struct {
        int offset, move, aim;
    } cases[] = {
        {-200, -2, -1}, {-102, -2, -1}, {-101, -1, -1}, {-26, -1, -1}, {-25, 0, 0}, {0, 0, 0},
        {25, 0, 0},     {26, 1, 1},     {101, 1, 1},    {102, 2, 1},   {300, 2, 1},
    };
    // Up to 25 from the centre is rest, 26 starts the slow step and 102 the fast one, alike on
    // both sides. Aim has one speed, so it stays at 1 from 26 on.
    for (const Axes* a : {&usbAxes, &ps2Axes}) {
        const int device = a == &usbAxes ? usbJoystick : ps2Joystick;
        MyWizard w = make(device, *a, 700);
        EXPECT_EQ(w.xCenter, 700);
        // The second axis rests at 710, which puts its lower fast limit at 608.
        EXPECT_EQ(w.yLimits[0], 710 - 102);
        EXPECT_EQ(w.turnLimits[1], 720 + 26);
        EXPECT_EQ(w.tiltLimits[0], 730 - 26);
        for (const auto& c : cases) {
            for (int which = 0; which < 4; which++) setAxis(*a, which, 700 + 10 * which + c.offset);
            w.getSpeed();
            EXPECT_EQ(w.dx, c.move) << device << " " << c.offset;
            EXPECT_EQ(w.dy, c.move) << device << " " << c.offset;
            EXPECT_EQ(w.turn, c.aim) << device << " " << c.offset;
            EXPECT_EQ(w.tilt, c.aim) << device << " " << c.offset;
        }
    }
}

TEST_F(MyWizardTest, ButtonsByDevice) {
    // (device, button held) -> fire, flipped, turnLocked, tiltLocked after one pass.
    const struct {
        int device, button;
        int fire;
        bool flipped, turnLocked, tiltLocked;
    } cases[] = {
        {usbJoystick, 5, 1, false, false, false}, {usbJoystick, 0, 0, true, false, false},
        {usbJoystick, 1, 0, false, false, true},  {usbJoystick, 2, 0, false, true, false},
        {usbJoystick, 3, 0, false, false, false}, {usbJoystick, 7, 0, false, false, false},
        {ps2Joystick, 7, 1, false, false, false}, {ps2Joystick, 3, 0, true, false, false},
        {ps2Joystick, 2, 0, false, false, true},  {ps2Joystick, 1, 0, false, true, false},
        {ps2Joystick, 0, 0, false, false, false}, {ps2Joystick, 5, 0, false, false, false},
        {keyboard, 0, 0, false, false, false},    {keyboard, 1, 0, false, false, false},
        {keyboard, 2, 0, false, false, false},    {keyboard, 5, 0, false, false, false},
    };
    for (const auto& c : cases) {
        const Axes& a = c.device == ps2Joystick ? ps2Axes : usbAxes;
        // A new wizard for each case, since flips and locks stay on and their delays would swallow
        // the next press.
        MyWizard w = make(c.device, a, 300);
        setButton(c.button, true);
        w.getSpeed();
        EXPECT_EQ(w.fire, c.fire) << c.device << " button " << c.button;
        EXPECT_EQ(w.flipped, c.flipped) << c.device << " button " << c.button;
        EXPECT_EQ(w.turnLocked, c.turnLocked) << c.device << " button " << c.button;
        EXPECT_EQ(w.tiltLocked, c.tiltLocked) << c.device << " button " << c.button;
        setButton(c.button, false);
    }
    // The keyboard ignores the stick too, and SPACE does not fire a joystick.
    MyWizard k = make(keyboard, usbAxes, 300);
    // 600 past the resting place would be full speed on a joystick.
    setAxis(usbAxes, 0, 900);
    k.getSpeed();
    EXPECT_EQ(k.dx, 0);
    MyWizard u = make(usbJoystick, usbAxes, 300);
    hold({KEY_SPACE, KEY_F, KEY_A});
    u.getSpeed();
    // SPACE would add 1 and A would add -2, so a sum of 0 cannot come from the two cancelling.
    EXPECT_EQ(u.fire + u.dx, 0);
    EXPECT_FALSE(u.flipped);
}

TEST_F(MyWizardTest, LocksHoldTheAimAtRest) {
    MyWizard w = make(usbJoystick, usbAxes, 0);
    setButton(2, true);
    w.getSpeed();
    ASSERT_TRUE(w.turnLocked);
    setButton(2, false);
    // Both aim axes go just past rest, 26 from their centres at 20 and 30. The locked turn stays 0
    // while the tilt moves, so one lock does not hold the other axis.
    setAxis(usbAxes, 2, 20 + 26);
    setAxis(usbAxes, 3, 30 + 26);
    w.getSpeed();
    EXPECT_EQ(w.turn, 0);
    EXPECT_EQ(w.tilt, 1);
    // Pressed again after the delay: free again.
    for (int pass = 0; pass < 24; pass++) w.getSpeed();
    setButton(2, true);
    w.getSpeed();
    EXPECT_FALSE(w.turnLocked);
    // The stick is still pushed, so the turn follows in the very pass that frees it.
    EXPECT_EQ(w.turn, 1);
    setButton(2, false);
    // The tilt lock has its own delay: this press counts although the turn lock changed one pass
    // earlier.
    setButton(1, true);
    w.getSpeed();
    EXPECT_TRUE(w.tiltLocked);
    EXPECT_EQ(w.tilt, 0);
}

TEST_F(MyWizardTest, InitializeResetsTheStateOnly) {
    MyWizard w = make(ps2Joystick, ps2Axes, 40);
    w.index = 7;
    w.x = 100;
    w.y = 200;
    w.direction = 30;
    w.pitch = -4;
    // Everything initialize is to clear starts out different from its cleared value.
    w.flipped = w.turnLocked = w.tiltLocked = true;
    w.flipDelay = w.turnLockDelay = w.tiltLockDelay = 9;
    w.dx = w.dy = w.turn = w.tilt = w.fire = 1;
    w.initialize();
    // Checks three fields in one number: 7 * 1000000 + 100 * 1000 + 200.
    EXPECT_EQ(w.index * 1000000 + w.x * 1000 + w.y, 7100200);
    EXPECT_EQ(w.inputDevice, ps2Joystick);
    EXPECT_EQ(w.xCenter, 40);
    EXPECT_EQ(w.turnCenter, 60);
    // The combined bits are 0 just when each field is 0, negative values included.
    EXPECT_EQ(w.direction | w.pitch | w.flipDelay | w.turnLockDelay | w.tiltLockDelay, 0);
    EXPECT_EQ(w.dx | w.dy | w.turn | w.tilt | w.fire, 0);
    EXPECT_FALSE(w.flipped || w.turnLocked || w.tiltLocked);
}

}  // namespace
