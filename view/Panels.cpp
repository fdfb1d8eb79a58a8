// The compass, the scrolled terrain, the score and message panels, and the
// frame they make together.
#include <cstdint>

#include "sim/GameTypes.h"
#include "sim/Geometry.h"
#include "view/ClientLevel.h"
#include "view/Frame.h"
#include "view/FrameRules.h"
#include "view/GameMessages.h"
#include "view/WizardName.h"

namespace {

constexpr int panelTextX = 1;
constexpr int scoreTextX = 161;
constexpr int lineHeight = 10;
// Positions this far off cannot show anything of the terrain; clamping keeps
// the turned corner's arithmetic in range.
constexpr int64_t coordinateLimit = 1 << 24;

// Takes 64 bits so that the caller's sums are limited before they are narrowed to int. The result
// lies within 16777216 either side of zero.
int clampCoordinate(int64_t v) {
    return static_cast<int>(v < -coordinateLimit ? -coordinateLimit : (v > coordinateLimit ? coordinateLimit : v));
}

int wizardsIn(const ClientLevel& lv) { return clampCount(lv.numWizards, maxPlayers); }

void writeName(BITMAP* panel, const ClientWizard& w, int x, int y) {
    WizardName name(w);
    textprintf_ex(panel, font, x, y, w.robeColor, whiteInt, "%s", name.text);
}

void writeScoreLine(ClientLevel& lv, const ScoreRow& row, int y) {
    // The row's player index is checked before it reaches the wizards array; a row that fails
    // leaves its line blank.
    if (row.who < 0 || row.who >= wizardsIn(lv)) return;
    const ClientWizard& w = lv.wizards[row.who];
    writeName(lv.scorePanel, w, panelTextX, y);
    textprintf_ex(lv.scorePanel, font, scoreTextX, y, w.robeColor, whiteInt, "%i", row.score);
}

void renderScorePanel(ClientLevel& lv) {
    clear_to_color(lv.scorePanel, whiteInt);
    if (isTeamGame(lv.gameType)) {
        for (int k = 0; k < 2; ++k) {
            const ScoreRow& row = lv.teamBoard[k];
            if (row.who < 0 || row.who > 1) continue;
            // The team number also indexes the wizard whose robe colour is used: team 0 takes
            // wizard 0's colour and is shown as "Team 1".
            const int color = lv.wizards[row.who].robeColor;
            const int y = 1 + lineHeight * k;
            textprintf_ex(lv.scorePanel, font, panelTextX, y, color, whiteInt, "Team %i", row.who + 1);
            textprintf_ex(lv.scorePanel, font, scoreTextX, y, color, whiteInt, "%i", row.score);
        }
        return;
    }
    const int n = wizardsIn(lv);
    const int top = n < 3 ? n : 3;
    for (int k = 0; k < top; ++k) writeScoreLine(lv, lv.scoreBoard[k], 1 + lineHeight * k);
    // Ranks count from zero. The first three lines show the leaders, and the fourth shows the
    // local player if ranked below them, otherwise the runner-up in fourth place. With five
    // players, rank 4 puts row 4 there, while rank 1 puts row 3 there.
    if (lv.myRank > 2 && lv.myRank < n) {
        writeScoreLine(lv, lv.scoreBoard[lv.myRank], 31);
    } else if (lv.myRank <= 2 && n > 3) {
        writeScoreLine(lv, lv.scoreBoard[3], 31);
    }
}

void renderMessagePanel(ClientLevel& lv) {
    clear_to_color(lv.messagePanel, whiteInt);
    const int n = wizardsIn(lv);
    for (int k = 0; k < 4; ++k) {
        const MessageLine& m = lv.messages[k];
        // Both indices must be valid even for texts that name only the actor, because both names
        // are read below. A skipped message leaves its line blank, and the others do not move up.
        if (m.actor < 0 || m.actor >= n || m.other < 0 || m.other >= n) continue;
        char line[256];
        const ClientWizard& actor = lv.wizards[m.actor];
        WizardName actorName(actor);
        WizardName otherName(lv.wizards[m.other]);
        if (!composeGameMessage(m.message, actorName.text, otherName.text, line, sizeof line)) continue;
        textprintf_ex(lv.messagePanel, font, panelTextX, 1 + lineHeight * k, actor.robeColor, whiteInt, "%s", line);
    }
}

}  // namespace

void ClientLevel::loadPlayerMap() {
    clear_to_color(compassPanel, whiteInt);
    pivot_sprite(compassPanel, arrows[me.tiltLocked ? 1 : 0], 64, 19, 3, 3, fortyEight2Fixed(directionStep(me.pitch)));
    // The background goes down first, since masked_blit skips mask-coloured terrain pixels and
    // lets it show through them.
    draw_sprite(playView, background, 0, 0);
    const int view = me.flipped ? 1 : 0;
    const int needle = me.flipped ? 12 : 36;
    // Angles here count 48 steps to the full circle, so the flipped view adds 24, half a turn,
    // just as the needle goes from 36 to 12. The sum is made in 64 bits so that a large direction
    // cannot overflow.
    const int aim = directionStep(int64_t{me.direction} + (me.flipped ? 24 : 0));
    pivot_sprite(compassPanel, arrows[0], 19, 19, 3, 3, fortyEight2Fixed(needle));
    pivot_sprite(compassPanel, arrows[me.turnLocked ? 1 : 0], 109, 19, 3, 3, fortyEight2SquashedFixed(aim));
    // The flipped view reads the second terrain picture from the mirrored corner. If mirrorX were
    // 1000, an x of 300 would give 699.
    const int64_t cornerX = me.flipped ? int64_t{mirrorX} - me.x - 1 : me.x;
    const int64_t cornerY = me.flipped ? int64_t{mirrorY} - me.y - 1 : me.y;
    masked_blit(terrain[view], playView, clampCoordinate(cornerX), clampCoordinate(cornerY), 0, 0, playView->w,
                playView->h);
}

void ClientLevel::loadText() {
    // The flags are read here but left set, because viewPlayerMap needs them to know which panels
    // to copy. This must therefore run before viewPlayerMap, or an old panel is copied and its
    // flag cleared.
    if (scoreChanged) renderScorePanel(*this);
    if (messagesChanged) renderMessagePanel(*this);
}

void ClientLevel::viewPlayerMap() {
    draw_sprite(unstretchedBuffer, playView, 0, 40);
    draw_sprite(unstretchedBuffer, compassPanel, 894, 0);
    // An unchanged panel is not copied again, so the buffer has to keep its pixels from earlier
    // frames.
    if (scoreChanged) {
        draw_sprite(unstretchedBuffer, scorePanel, 710, 0);
        scoreChanged = false;
    }
    if (messagesChanged) {
        draw_sprite(unstretchedBuffer, messagePanel, 0, 0);
        messagesChanged = false;
    }
    showFrame();
}
