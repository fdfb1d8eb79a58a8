// One received frame drawn over the terrain: the sprites, each cut where
// nearer and higher bricks hide it, then the frame's events, then the beacons.
#include <cstdint>
#include <cstring>
#include <vector>

#include "sim/GameTypes.h"
#include "sim/Geometry.h"
#include "view/ClientLevel.h"
#include "view/FrameRules.h"
#include "view/Pictures.h"
#include "view/SamplePlayer.h"

namespace {

// Where a scratch picture sits relative to its entry's ground point, and its size.
struct Anchor {
    int x;
    int y;
    int w;
    int h;
};
constexpr Anchor wizardAnchor{20, 48, 40, 60};
constexpr Anchor magicAnchor{27, 27, 55, 55};
constexpr Anchor flagAnchor{20, 57, 40, 60};
constexpr Anchor powerupAnchor{17, 17, 35, 35};

constexpr int chickenFacing = 8;
constexpr int chickenRow = 8;
constexpr int sheetRows = wizardFrameRows;

int64_t magnitude(int64_t v) { return v < 0 ? -v : v; }

uint32_t& pixelAt(BITMAP* b, int x, int y) { return reinterpret_cast<uint32_t*>(b->line[y])[x]; }

// One entry in the coordinates of the view being drawn.
struct Placement {
    int c;        // drawing tile
    int r;
    int64_t X;    // drawing point, map pixels of this view
    int64_t Y;
    int64_t lift; // -16 * height + z
    int viewX;    // scratch corner in the play view
    int viewY;
};

// The brick mask as runs of drawn pixels, row by row, so that a stamp copies
// whole runs instead of testing every pixel for the mask colour; it puts the
// same pixels where draw_sprite would.
class BrickStamp {
public:
    explicit BrickStamp(BITMAP* mask) : mask_(mask) {
        for (int y = 0; y < mask->h; ++y) {
            int x = 0;
            while (x < mask->w) {
                while (x < mask->w && pixelAt(mask, x, y) == static_cast<uint32_t>(pinkInt)) ++x;
                const int start = x;
                while (x < mask->w && pixelAt(mask, x, y) != static_cast<uint32_t>(pinkInt)) ++x;
                if (x > start) runs_.push_back(Run{y, start, x});
            }
        }
    }

    void stamp(BITMAP* scratch, int bx, int by) const {
        if (bx >= scratch->w || by >= scratch->h || bx + mask_->w <= 0 || by + mask_->h <= 0) return;
        for (const Run& run : runs_) {
            const int y = by + run.y;
            if (y < 0 || y >= scratch->h) continue;
            const int x0 = bx + run.x0 < 0 ? 0 : bx + run.x0;
            const int x1 = bx + run.x1 > scratch->w ? scratch->w : bx + run.x1;
            if (x0 >= x1) continue;
            std::memcpy(&pixelAt(scratch, x0, y), &pixelAt(mask_, x0 - bx, run.y),
                        static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
        }
    }

private:
    struct Run {
        int y;
        int x0;
        int x1;  // one past the last drawn pixel
    };
    BITMAP* mask_;
    std::vector<Run> runs_;
};

// The steps of one frame, sharing the level and the view being drawn.
struct FrameDrawer {
    ClientLevel& lv;
    const bool flipped;
    const int W;
    const int H;
    const int wizards;
    const BrickStamp bricks;

    explicit FrameDrawer(ClientLevel& level)
        : lv(level),
          flipped(level.me.flipped),
          W(level.heightMap[0]->w),
          H(level.heightMap[0]->h),
          wizards(clampCount(level.numWizards, maxPlayers)),
          bricks(level.brickMask) {}

    bool isWizard(int32_t i) const { return i >= 0 && i < wizards; }

    // False when nothing of the entry's scratch would land in the play view.
    bool place(const QueueEntry& e, int32_t z, Anchor a, Placement* p) const {
        const int64_t x = e.x;
        const int64_t y = e.y;
        const int64_t dx = flipped ? int64_t{lv.me.x} - x : x - lv.me.x;
        const int64_t dy = flipped ? int64_t{lv.me.y} - y : y - lv.me.y;
        p->lift = -16 * int64_t{e.height} + z;
        const int64_t vx = dx + 512 - a.x;
        const int64_t vy = dy + 364 + p->lift - a.y;
        if (vx >= playViewWidth || vy >= playViewHeight || vx + a.w <= 0 || vy + a.h <= 0) return false;
        p->viewX = static_cast<int>(vx);
        p->viewY = static_cast<int>(vy);
        p->X = flipped ? int64_t{lv.mirrorX} - x - 1 : x;
        p->Y = flipped ? int64_t{lv.mirrorY} - y - 1 : y;
        p->c = flipped ? W - 1 - clampTile(e.col) : clampTile(e.col);
        p->r = flipped ? H - 1 - clampTile(e.row) : clampTile(e.row);
        return true;
    }

    // Tiles far outside the map all behave alike: nothing in front of them.
    static int clampTile(int32_t v) {
        constexpr int32_t far = 1 << 24;
        return v < -far ? -far : (v > far ? far : v);
    }

    // Stamps the bricks of the six half-rows in front that rise above the
    // entry's level, white, where the terrain has them.
    void stampBricks(BITMAP* scratch, const Placement& p, int32_t height, Anchor a) {
        BITMAP* map = lv.heightMap[flipped ? 1 : 0];
        const int64_t Tx = p.X - a.x;
        const int64_t Ty = p.Y + p.lift - a.y;
        // Only bricks above the entry's own level cover it; there are none below level 1.
        const int64_t firstLevel = height < 0 ? 1 : int64_t{height} + 1;
        const int parity = ((p.c % 2) + 2) % 2;
        for (int s = 1; s <= 6; ++s) {
            const int r2 = p.r + (parity + s) / 2;
            if (r2 < 0 || r2 >= H) continue;
            // Odd steps visit the two neighbouring columns, even steps the entry's own.
            const int columns[2] = {s % 2 == 1 ? p.c - 1 : p.c, p.c + 1};
            for (int k = 0; k < (s % 2 == 1 ? 2 : 1); ++k) {
                const int c2 = columns[k];
                if (c2 < 0 || c2 >= W) continue;
                const int n2 = color2Height(static_cast<int>(pixelAt(map, c2, r2)));
                for (int64_t L = firstLevel; L <= n2; ++L) {
                    const int64_t bx = 34 * int64_t{c2} - 1 - Tx;
                    const int64_t by = 36 * int64_t{r2} + 18 * (c2 % 2) - 16 * L - 1 - Ty;
                    if (magnitude(bx) > 4096 || magnitude(by) > 4096) continue;
                    bricks.stamp(scratch, static_cast<int>(bx), static_cast<int>(by));
                }
            }
        }
    }

    // White becomes transparent; an invisible remote wizard takes the
    // terrain just behind him, shifted a little, so he shimmers.
    void cutOut(BITMAP* scratch, const Placement* shimmer) {
        BITMAP* terrain = lv.terrain[flipped ? 1 : 0];
        for (int i = 0; i < scratch->w; ++i) {
            for (int j = 0; j < scratch->h; ++j) {
                uint32_t& px = pixelAt(scratch, i, j);
                if (px == static_cast<uint32_t>(whiteInt)) {
                    px = pinkInt;
                } else if (shimmer != nullptr && px != static_cast<uint32_t>(pinkInt)) {
                    const int64_t tx = shimmer->X + 494 + i;
                    const int64_t ty = shimmer->Y + shimmer->lift + 319 + j;
                    if (tx < 0 || ty < 0 || tx >= terrain->w || ty >= terrain->h) {
                        px = pinkInt;
                    } else {
                        px = pixelAt(terrain, static_cast<int>(tx), static_cast<int>(ty));
                    }
                }
            }
        }
    }

    void finish(BITMAP* scratch, const Placement& p, int32_t height, Anchor a, const Placement* shimmer) {
        stampBricks(scratch, p, height, a);
        cutOut(scratch, shimmer);
        draw_sprite(lv.playView, scratch, p.viewX, p.viewY);
    }

    void drawWizard(const QueueEntry& e) {
        if (!isWizard(e.index)) return;
        const bool glowing = e.hitBy != noTarget;
        if (glowing && (!isWizard(e.hitBy) || e.hitTimer < 0)) return;
        if (e.facing < 0 || e.facing > chickenFacing) return;
        if (e.frame < 0 || e.frame > 3 || e.fire < 0 || e.fire > 1) return;
        const ClientWizard& w = lv.wizards[e.index];
        const int f = e.frame == 3 ? 1 : e.frame;
        int col;
        int row;
        if (e.facing == chickenFacing) {
            const int pose = flipped ? 1 - e.fire : e.fire;
            col = f + 3 * pose;
            row = chickenRow;
        } else {
            col = f + 3 * e.fire;
            row = flipped ? (e.facing + 4) % 8 : e.facing;
        }
        BITMAP* glow = glowing ? lv.wizards[e.hitBy].hitFrames[e.hitTimer % 2] : nullptr;
        if (w.frames[col * sheetRows + row] == nullptr || (glowing && glow == nullptr)) return;
        Placement p;
        if (!place(e, e.z, wizardAnchor, &p)) return;
        BITMAP* scratch = lv.spriteBuffer;
        if (glowing) {
            blit(glow, scratch, 0, 0, 0, 0, 40, 60);
        } else {
            clear_to_color(scratch, pinkInt);
        }
        draw_sprite(scratch, w.frames[col * sheetRows + row], 0, 0);
        const bool shimmers = e.invisible == 1 && e.index != lv.me.index;
        finish(scratch, p, e.height, wizardAnchor, shimmers ? &p : nullptr);
    }

    void drawMagic(const QueueEntry& e) {
        if (!isWizard(e.index) || lv.wizards[e.index].magicSprite == nullptr) return;
        Placement p;
        if (!place(e, e.z, magicAnchor, &p)) return;
        BITMAP* scratch = lv.magicBuffer;
        clear_to_color(scratch, pinkInt);
        // Angles wrap at a turn; reducing first keeps the fixed-point value in range.
        const int angle = (flipped ? e.flippedAngle : e.facing) & 255;
        pivot_sprite(scratch, lv.wizards[e.index].magicSprite, 27, 27, 27, 10, itofix(angle));
        finish(scratch, p, e.height, magicAnchor, nullptr);
    }

    void drawFlag(const QueueEntry& e) {
        if (e.carrier != noTarget) return;  // a carried flag shows only by its beacon
        if (e.index < 0 || e.index > 1) return;
        Placement p;
        if (!place(e, 0, flagAnchor, &p)) return;
        blit(lv.flags[e.index].flag, lv.spriteBuffer, 0, 0, 0, 0, 40, 60);
        finish(lv.spriteBuffer, p, e.height, flagAnchor, nullptr);
    }

    void drawPowerup(const QueueEntry& e) {
        if (e.index < 0 || e.index > 4) return;
        Placement p;
        if (!place(e, 0, powerupAnchor, &p)) return;
        blit(lv.powerupFrames[e.index], lv.powerupBuffer, 0, 0, 0, 0, 35, 35);
        finish(lv.powerupBuffer, p, e.height, powerupAnchor, nullptr);
    }

    void spritePass() {
        const int n = clampCount(lv.drawQueueSize, drawQueueCapacity);
        for (int i = 0; i < n; ++i) {
            const QueueEntry& e = lv.drawQueue[flipped ? n - 1 - i : i];
            switch (e.tag) {
                case 'w': drawWizard(e); break;
                case 'm': drawMagic(e); break;
                case 'f': drawFlag(e); break;
                case 'p': drawPowerup(e); break;
                default: break;
            }
        }
    }

    void scoreChange(const QueueEntry& e) {
        lv.scoreChanged = true;
        if (!isTeamGame(lv.gameType)) {
            const int r = findRow(lv.scoreBoard, wizards, e.index);
            if (r >= 0) lv.scoreBoard[r].score = e.y;
            sortByScore(lv.scoreBoard, wizards);
            const int mine = findRow(lv.scoreBoard, wizards, lv.me.index);
            if (mine >= 0) lv.myRank = mine;
        } else {
            const int r = findRow(lv.teamBoard, 2, e.index);
            if (r >= 0) lv.teamBoard[r].score = e.y;
            sortByScore(lv.teamBoard, 2);
        }
    }

    void gameMessage(const QueueEntry& e) {
        if (!isWizard(e.index) || !isWizard(e.y)) return;
        lv.messagesChanged = true;
        for (int k = 0; k < 3; ++k) lv.messages[k] = lv.messages[k + 1];
        lv.messages[3] = MessageLine{e.index, e.y, e.message};
    }

    void eventPass() {
        const int n = clampCount(lv.eventQueueSize, eventQueueCapacity);
        for (int i = 0; i < n; ++i) {
            const QueueEntry& e = lv.eventQueue[i];
            switch (e.tag) {
                case 's':
                    if (e.index >= 0 && e.index < soundCount &&
                        soundHeard(int64_t{e.x} - lv.me.x, int64_t{e.y} - lv.me.y, e.y)) {
                        playViewSample(lv.sounds.sample(e.index));
                    }
                    break;
                case 'c': scoreChange(e); break;
                case 'g': gameMessage(e); break;
                default: break;
            }
        }
    }

    void beacons() {
        if (lv.gameType != captureTheFlag) return;
        for (int k = 0; k < 2; ++k) {
            const int t = static_cast<int>((int64_t{lv.me.index} + k) & 1);  // own team's flag first
            const ClientFlag& flag = lv.flags[t];
            BeaconPlacement b;
            if (!placeBeacon(int64_t{flag.x} - lv.me.x, int64_t{flag.y} - lv.me.y, flag.height, flag.z, flipped,
                             &b)) {
                continue;
            }
            pivotSprite(lv.playView, flag.beacon, b.x, b.y, 57, 19, b.angle);
        }
    }
};

}  // namespace

void ClientLevel::drawQueues() {
    FrameDrawer d(*this);
    d.spritePass();
    d.eventPass();
    d.beacons();
}
