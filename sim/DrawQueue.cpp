/*
 * Fills the level's draw queue from its current state and puts it in drawing order. Wizards go in
 * first, then bolts, then flags when the game is captureTheFlag, then powerups, each copied into a
 * record tagged with its kind. New records follow whatever drawQueueSize already counts, and the
 * closing sort by y covers them all. Where two records share a y, the order of appending stands,
 * so a wizard precedes a bolt.
 */
#include <algorithm>

#include "sim/Geometry.h"
#include "sim/ServerLevel.h"
#include "sim/WorldSetup.h"

namespace {
QueueEntry* appendEntry(ServerLevel& level, char tag) {
    return appendQueueEntry(level.drawQueue, level.drawQueueSize, drawQueueCapacity, tag);
}
}  // namespace

void ServerLevel::arrangeQueue1() {
    const int n = wizardCount(*this);
    for (int i = 0; i < n; i++) {
        const ServerWizard& w = wizards[i];
        if (w.state == dead || w.quit != 0) continue;
        QueueEntry* e = appendEntry(*this, 'w');
        if (e == nullptr) break;
        e->index = i;
        e->x = roundPosition(w.x);
        e->y = roundPosition(w.y);
        e->col = w.col;
        e->row = w.row;
        e->height = w.height;
        e->z = w.z;
        e->facing = w.facing;
        e->frame = w.frame;
        e->fire = w.fire;
        e->hitBy = w.hitBy;
        e->hitTimer = w.hitTimer;
        e->direction = w.direction;
        e->pitch = w.pitch;
        e->invisible = w.invisibleTimer > 0 ? 1 : 0;
    }
    for (int i = 0; i < n; i++) {
        // Only quitting hides a wizard's bolts here: those of a dead wizard still get records,
        // although the loop above skips the wizard.
        if (wizards[i].quit != 0) continue;
        for (const Magic& m : wizards[i].magic) {
            if (m.life <= 0) continue;
            QueueEntry* e = appendEntry(*this, 'm');
            // Leaves only this wizard's bolts, but on a full queue every later append returns null
            // as well.
            if (e == nullptr) break;
            e->index = i;
            e->x = roundPosition(m.x);
            e->y = roundPosition(m.y);
            e->col = m.col;
            e->row = m.row;
            e->height = m.height;
            e->z = roundPosition(m.z);
            e->facing = m.angle;
            e->flippedAngle = m.flippedAngle;
        }
    }
    if (gameType == captureTheFlag) {
        for (int t = 0; t < 2; t++) {
            QueueEntry* e = appendEntry(*this, 'f');
            if (e == nullptr) break;
            e->index = t;
            e->x = teams[t].flagX;
            e->y = teams[t].flagY;
            e->col = teams[t].flagCol;
            e->row = teams[t].flagRow;
            e->height = teams[t].flagHeight;
            e->z = teams[t].flagZ;
            e->carrier = teams[t].carrier;
        }
    }
    for (const Powerup& p : powerups) {
        if (p.type <= 0) continue;
        QueueEntry* e = appendEntry(*this, 'p');
        if (e == nullptr) break;
        // Types count from 1 because 0 marks an empty slot, so type 1 is drawn with index 0.
        e->index = p.type - 1;
        e->x = p.x;
        e->y = p.y;
        e->col = p.col;
        e->row = p.row;
        e->height = p.height;
    }
    // A stable sort leaves exactly the order of n - 1 full bubble passes that
    // swap only strictly greater neighbours, in far fewer steps.
    std::stable_sort(drawQueue, drawQueue + drawQueueSize,
                     [](const QueueEntry& a, const QueueEntry& b) { return a.y < b.y; });
}
