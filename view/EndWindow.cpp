// The table of final results over the last game frame, and the winner's or
// the loser's sound.
#include "sim/GameTypes.h"
#include "view/ClientLevel.h"
#include "view/Frame.h"
#include "view/FrameRules.h"
#include "view/SamplePlayer.h"
#include "view/WizardName.h"

namespace {

constexpr int blackInt = 0x000000;
// Left edges of the name column and the four number columns; writeNumbers starts at entry 1
// because entry 0 belongs to the name.
constexpr int columnX[5] = {257, 441, 505, 569, 633};
constexpr int headerY = 193;
constexpr int firstRowY = 203;
constexpr int rowHeight = 10;

void writeNumbers(const ScoreRow& row, int y, int color) {
    const int values[4] = {row.score, row.kills, row.deaths, row.suicides};
    for (int c = 0; c < 4; ++c) {
        textprintf_ex(unstretchedBuffer, font, columnX[c + 1], y, color, blackInt, "%i", values[c]);
    }
}

}  // namespace

void ClientLevel::endWindow() {
    const int n = clampCount(numWizards, maxPlayers);
    const bool teamGame = isTeamGame(gameType);
    const int teamRows = teamGame ? 2 : 0;
    // Sorts the level's own rows in place. The win test further down relies on it, since it takes
    // row 0 as the top score.
    sortByScoreThenKills(scoreBoard, n);
    if (teamGame) sortByScoreThenKills(teamBoard, 2);

    rectfill(unstretchedBuffer, 256, 192, 768, 576, blackInt);
    const char* headers[5] = {"PLAYER", "SCORE", "KILLS", "DEATHS", "SUICIDES"};
    for (int c = 0; c < 5; ++c) {
        textprintf_ex(unstretchedBuffer, font, columnX[c], headerY, whiteInt, blackInt, "%s", headers[c]);
    }
    textprintf_ex(unstretchedBuffer, font, 257, 565, whiteInt, blackInt, "Press C to Continue");

    for (int k = 0; k < teamRows; ++k) {
        const ScoreRow& row = teamBoard[k];
        if (row.who < 0 || row.who > 1) continue;
        const int y = firstRowY + rowHeight * k;
        // A team has no colour of its own here: team 0 is written in the text colour of wizard 0,
        // team 1 in that of wizard 1.
        const int color = wizards[row.who].robeColor;
        textprintf_ex(unstretchedBuffer, font, columnX[0], y, color, blackInt, "Team %i", row.who + 1);
        writeNumbers(row, y, color);
    }
    for (int k = 0; k < n; ++k) {
        const ScoreRow& row = scoreBoard[k];
        // A skipped row leaves its line blank, because y follows from k and not from the rows
        // written so far.
        if (row.who < 0 || row.who >= n) continue;
        // Wizards start below the team rows: the first stands at 203 + 10 * 2 = 223 in a team
        // game, at 203 otherwise.
        const int y = firstRowY + rowHeight * (teamRows + k);
        const ClientWizard& w = wizards[row.who];
        WizardName name(w);
        textprintf_ex(unstretchedBuffer, font, columnX[0], y, w.robeColor, blackInt, "%s", name.text);
        writeNumbers(row, y, w.robeColor);
    }
    showFrame();

    bool wins = false;
    if (teamGame) {
        // Even wizard indices belong to team 0, odd ones to team 1. Adding 2 keeps a negative
        // index in range: -1 gives (-1 + 2) % 2 = 1.
        const int rank = findRow(teamBoard, 2, ((me.index % 2) + 2) % 2);
        if (rank >= 0) {
            myRank = rank;
            wins = teamBoard[0].score == teamBoard[rank].score;
        }
    } else {
        const int rank = findRow(scoreBoard, n, me.index);
        if (rank >= 0) {
            myRank = rank;
            // Scores are compared, not ranks, so everyone level with the top wins: with scores 5,
            // 5, 3 the second row wins too, though fewer kills put it there.
            wins = scoreBoard[0].score == scoreBoard[rank].score;
        }
    }
    playViewSample(wins ? sounds.winner : sounds.nooo);
}
