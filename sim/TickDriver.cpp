/*
 * Runs the steps of one tick; the fixed-input overload wraps its array in an input source, so both
 * share one order.
 */
#include "sim/TickDriver.h"

#include "sim/ServerLevel.h"
#include "sim/WorldSetup.h"

void runTick(ServerLevel& level, const InputSource& inputOf) {
    level.tick = (level.tick + 1) % thinkPeriod;
    // Emptied before the first step, because moving wizards append events that a later reset would
    // lose.
    level.drawQueueSize = 0;
    level.eventQueueSize = 0;
    level.movePowerups();
    for (int i = 0; i < wizardCount(level); i++) {
        if (level.wizards[i].quit != 0) continue;
        InputTuple input;
        if (inputOf) inputOf(level, i, input);
        level.moveWizard(i, input.dx, input.dy, input.turn, input.tilt, input.fire);
    }
    level.moveMagic();
    level.checkCollisions();
    level.arrangeQueue1();
}

void runTick(ServerLevel& level, const InputTuple* inputs) {
    if (inputs == nullptr) {
        // An empty source tests false, leaving each input at zero.
        runTick(level, InputSource());
        return;
    }
    runTick(level, [inputs](ServerLevel&, int i, InputTuple& input) { input = inputs[i]; });
}
