/** @file The players' graphics strip (flags, portraits, party pictures) and drawing a player's graphic. */
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <QPainter>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_readers.h"
#include "helpers/number_helpers.h"
#include "platform/files.h"
#include "platform/sinks.h"

using namespace scenario_read;

namespace {

// A cell left at its default of 0 by 0 takes no room in the strip.
struct TCell {
    int width = 0;
    int height = 0;
};

/** The cell size of each graphic kind for a player. */
std::array<TCell, 5> CellsOf(const TPlayer& player)
{
    // The order is fixed: DrawPlayerGraphic uses the value of TPlayerGraphic as an index into this
    // array, and LoadPlayerGraphics lays out its pictures in the same order. A change here must be
    // made in all three places.
    return {TCell{player.flagPictureWidth, player.flagPictureHeight},
            TCell{player.candidatePictureWidth, player.candidatePictureHeight},
            TCell{player.smallCandidatePictureWidth, player.smallCandidatePictureHeight},
            TCell{player.partyPictureWidth, player.partyPictureHeight},
            TCell{player.runningMateFlagWidth, player.runningMateFlagHeight}};
}

// Drops points outside the image, so the shapes below may run over its edge without checks of
// their own.
void Plot(QImage& image, int x, int y, int colour)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) SetPixelColour(image, x, y, colour);
}

/** A rectangle whose right and bottom edges are left out: the pen on its border, the brush inside. */
void Rectangle(QImage& image, int x1, int y1, int x2, int y2, int brush, int pen)
{
    // A rectangle one pixel wide or high is all border and takes only the pen colour; one with no
    // width or height draws nothing.
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            Plot(image, x, y, x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1 ? pen : brush);
}

// Bresenham's line in whole numbers, with both end points drawn, so lines that share a corner meet
// without a gap.
void Line(QImage& image, int x1, int y1, int x2, int y2, int colour)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    // The error tells which way to step next. From (16, 2) to (4, 10) dx is 12 and dy is -8, so it
    // starts at 4. Twice that is 8, which passes both tests, and the line goes diagonally to (15,
    // 3) with error 8. Twice 8 is 16, which passes only the first, so the next point is (14, 3).
    int error = dx + dy;
    for (;;) {
        Plot(image, x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

/** Fills from a point up to a border colour (4-connected). */
void FloodFillToBorder(QImage& image, int x, int y, int border, int colour)
{
    if (border == colour) return;
    // Uses its own stack instead of recursion, so a large area cannot exhaust the call stack.
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
        const int here = ColourOfPixel(image, px, py);
        // Pixels already in the fill colour count as done. This is what ends the loop, as
        // neighbours keep pushing each other onto the stack.
        if (here == border || here == colour) continue;
        SetPixelColour(image, px, py, colour);
        stack.push_back({px + 1, py});
        stack.push_back({px - 1, py});
        stack.push_back({px, py + 1});
        stack.push_back({px, py - 1});
    }
}

/** The pole of a flag: a grey line with a white one beside it. */
void DrawPole(QImage& image, int x, int y, int w, int h)
{
    // The pole stands at x + w and x + w + 1, just right of the flag's own width, so a drawn flag
    // needs two more columns than its cell.
    Rectangle(image, x + w, y + 1, x + w + 1, y + h - 3, 0x808080, 0x808080);
    Rectangle(image, x + w + 1, y + 1, x + w + 2, y + h - 3, 0xFFFFFF, 0xFFFFFF);
}

}  // namespace

// Builds one wide image with five bands, one for each kind of graphic, and in each band one cell
// for each player. DrawPlayerGraphic later works out the same positions to copy from it, so the
// two layouts must agree.
void TGameXml::LoadPlayerGraphics()
{
    // While a game is being created without graphics, the strip is left untouched.
    if (creationFlag && !graphicsFlag) return;
    const int n = GetPlayerCount();
    // The old strip goes before the test for no players, so none is left over from an earlier set;
    // the test also guards the use of the first player below.
    bitmap = QImage();
    if (n == 0) return;
    // The first player's cell sizes lay out the whole strip, so the players are expected to share
    // the same sizes.
    const std::array<TCell, 5> first = CellsOf(*players.front());
    int stripWidth = 0;
    std::array<int, 5> bandStart{};
    for (int k = 0; k < 5; ++k) {
        // With 3 players, a flag width of 30 and a portrait width of 100, the bands start at 0, 90
        // and 390.
        bandStart[static_cast<std::size_t>(k)] = stripWidth;
        stripWidth += n * first[static_cast<std::size_t>(k)].width;
    }
    // The strip is as high as the party picture's cell, and anything taller is cut off at the
    // bottom.
    bitmap = QImage(stripWidth, first[3].height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    const std::string iconFolder = ProgramFolder();
    const std::string portraitFolder = "party_images/candidates";
    // Players share the flags, and often portraits: each picture is read once, not once a player.
    std::map<std::tuple<std::string, std::string, int, int>, QImage> read;
    const auto picture = [&read](const std::string& folder, const std::string& subFolder, const std::string& name,
                                 const TCell& cell, const std::string& field, const TPlace& place) {
        // The size is part of the key, because one file may be wanted both as a large and as a
        // small portrait. The line break keeps folder and subfolder from running together into the
        // same text.
        const auto key = std::make_tuple(folder + "\n" + subFolder, name, cell.width, cell.height);
        const auto found = read.find(key);
        if (found != read.end()) return found->second;
        QImage loaded = LoadScenarioPicture(folder, subFolder, name, cell.width, cell.height, field, place);
        // A picture that came back empty is stored as well, so it is not tried again for the next
        // player. Copies of a QImage share their pixels, which makes returning them cheap.
        read.emplace(key, loaded);
        return loaded;
    };
    for (int i = 0; i < n; ++i) {
        const TPlayer& player = *players[static_cast<std::size_t>(i)];
        const std::array<TCell, 5> cells = CellsOf(player);
        const TLeader* leader = player.candidate.get();
        const TPlace at{"parties.xml", leader ? "leader " + leader->name : ""};
        // One picture for each band, in the order of CellsOf. The flags come from the program's
        // folder and the portraits from the scenario's; the party picture is already loaded and is
        // used as it is.
        const QImage pictures[5] = {
            picture(iconFolder, "graphics/map_icons", "flag_president_blue.bmp", cells[0], "flag", TPlace{"graphics", ""}),
            picture(scenarioFolder, portraitFolder, leader ? leader->image_large : "", cells[1], "image_large", at),
            picture(scenarioFolder, portraitFolder, leader ? leader->image_small : "", cells[2], "image_small", at),
            leader && leader->party ? leader->party->picture : QImage(),
            picture(iconFolder, "graphics/map_icons", "flag_veep_red.bmp", cells[4], "flag", TPlace{"graphics", ""}),
        };
        for (int k = 0; k < 5; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            // An empty picture leaves its cell white, which the transparent copy in
            // DrawPlayerGraphic then skips.
            if (!pictures[k].isNull()) painter.drawImage(bandStart[kk] + i * cells[kk].width, 0, pictures[k]);
        }
    }
}

// Works in one of two ways: a flag may be drawn from shapes in the leader's colours, and
// everything else is copied pixel by pixel from the strip.
void TGameXml::DrawPlayerGraphic(TPlayerGraphic kind, const TPlayer* player, QImage& target, int x, int y,
                                 bool transparent, bool drawnFlag) const
{
    // Guards the array index made from kind below.
    if (kind < TPlayerGraphic::LeaderFlag || kind > TPlayerGraphic::ViceLeaderFlag) {
        MessageSink().PlainMessage("error in TGameXml::DrawPlayerGraphic", "error", TMessageButtons::Ok);
        return;
    }
    if (!player || !player->candidate) return;
    const int n = GetPlayerCount();
    const std::array<TCell, 5> cells = CellsOf(*player);
    const auto kk = static_cast<std::size_t>(kind);
    const int w = cells[kk].width;
    const int h = cells[kk].height;

    if (drawnFlag && (kind == TPlayerGraphic::LeaderFlag || kind == TPlayerGraphic::ViceLeaderFlag)) {
        const TLeader& leader = *player->candidate;
        // The party's colour is used only when the leader is its one active leader. With several
        // in the race each flag takes its leader's own colour, so they can be told apart.
        const bool partyColour = leader.party && leader.party->CountActiveLeaders() == 1;
        const auto flag = static_cast<int>(partyColour ? leader.party->mediumColour : leader.mediumColour);
        const auto shadeA = static_cast<int>(AdjustColour(static_cast<TColor>(flag), false, 25));
        const auto shadeB = static_cast<int>(AdjustColour(static_cast<TColor>(flag), false, 100));
        if (kind == TPlayerGraphic::LeaderFlag) {
            // Two outer strips in a darker shade, then the middle one drawn last and one pixel
            // higher, overlapping each by a column. With w at 30 they cover columns 0 to 9 and 20
            // to 29, and the middle covers 9 to 20, which gives the look of a waving flag.
            Rectangle(target, x, y + 1, x + w / 3, y + h / 2 + 1, shadeA, shadeB);
            Rectangle(target, x + 2 * w / 3, y + 1, x + w, y + h / 2 + 1, shadeA, shadeB);
            Rectangle(target, x + w / 3 - 1, y, x + 2 * w / 3 + 1, y + h / 2, flag, shadeB);
        } else {
            // A closed outline whose last point repeats the first, so five points make four lines.
            // The offsets are fixed and do not scale with the cell.
            const int points[][2] = {{16, 2}, {4, 10}, {4, 12}, {16, 12}, {16, 2}};
            for (int p = 0; p + 1 < 5; ++p)
                Line(target, x + points[p][0], y + points[p][1], x + points[p + 1][0], y + points[p + 1][1], shadeB);
            // The starting point must lie inside the outline: at column 8 the sloping edge is at
            // row 7 and the bottom at row 12, so row 8 is within. The outline has to be complete
            // first, or the fill would run out over the target.
            FloodFillToBorder(target, x + 8, y + 8, shadeB, flag);
        }
        DrawPole(target, x, y, w, h);
        return;
    }

    // Skips the bands before this kind, then the cells of the players before this one. With 3
    // players, widths 30 and 100, and index 2, the portrait starts at 90 + 200 = 290. The index
    // must equal the player's place in the list the strip was built from.
    int sourceX = 0;
    for (std::size_t k = 0; k < kk; ++k) sourceX += n * cells[k].width;
    sourceX += player->index * w;
    for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) {
            // The strip may be empty or lower than this cell, so pixels beyond it are left out and
            // the target keeps what it had there.
            if (sourceX + dx >= bitmap.width() || dy >= bitmap.height()) continue;
            const int colour = ColourOfPixel(bitmap, sourceX + dx, dy);
            // White is the transparent colour, so white inside a picture also lets the background
            // through.
            if (transparent && colour == 0xFFFFFF) continue;
            Plot(target, x + dx, y + dy, colour);
        }
    }
}

void TGameXml::DrawPlayerGraphicSimple(TPlayerGraphic kind, const TPlayer* player, QImage& target, int x, int y,
                                       bool transparent) const
{
    // Passing false for the drawn flag means that flags too are copied from the strip.
    DrawPlayerGraphic(kind, player, target, x, y, transparent, false);
}
