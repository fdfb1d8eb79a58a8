// One tick of the host's world, in the order the host loop runs it.
#pragma once

#include <functional>

#include "sim/GameTypes.h"

class ServerLevel;

// Fills wizard i's input for this tick. Called in index order for every wizard
// that has not quit, right before that wizard moves, so it sees the wizards
// with smaller indices already moved. `input` arrives all zero; an empty
// source leaves it so. It may set the
// wizard's `quit`: the wizard still moves once with the input given.
using InputSource = std::function<void(ServerLevel& level, int i, InputTuple& input)>;

// Advances `tick`, empties both queues, moves powerups, wizards and bolts,
// applies the rules and builds the sorted draw queue.
void runTick(ServerLevel& level, const InputSource& inputOf);

// The same with fixed inputs: wizard i gets inputs[i] (maxPlayers entries);
// null gives every wizard a zero input.
void runTick(ServerLevel& level, const InputTuple* inputs);
