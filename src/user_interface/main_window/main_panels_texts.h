/**
 * @file The texts of the main screen's status panels: title, date and turns, the player box,
 * morale, the region and margin lines, where the campaigners are, the seat summary and the
 * footer; and the small shared texts (ideology names, region description, level bars).
 */
#pragma once

#include <string>
#include <vector>

#include "helpers/number_helpers.h"
#include "user_interface/kit/shared_texts.h"

class TGameXml;
class TPlayer;
struct TMainScreenState;

/** The label font of the main screen: Arial, 11 pixels high (8 points). */
inline constexpr const char* PanelFontName = "Arial";
inline constexpr int PanelFontSize = 8;

/** "<title> - <scenario>", cut with ".." to the width. */
std::string MakeTitleText(const std::string& applicationTitle, const std::string& scenarioName, int maxWidth);
/** The current date in full, with its weekday. */
std::string MakeDateText(const TGameXml& game);

struct TPlayerBoxTexts {
    std::string leaderName;
    std::string secondName;
    TColouredText energy;
    std::string money;
    std::string moneyChange;
    TColouredText commandPoints;
};
/** The player box of the game's current player, for the activity owner the state names. */
TPlayerBoxTexts MakePlayerBoxTexts(const TMainScreenState& state);

/**
 * After the region's name on the region line: seats in play when some are off-year, the total,
 * the majority at the root, and the leader with its lead ("Tie!" when none leads alone).
 */
std::string MakeSeatSummaryText(const TMainScreenState& state, TColor& colour);
/** The region line: name (display name), the primaries label in the primaries, the seat summary, ", Preferences". */
std::string MakeRegionLineText(const TMainScreenState& state, const std::string& primariesLabel,
                               const std::string& seatSummary);
/** The margin text of the selected region in the shown poll. */
std::string MakePollMarginText(const TMainScreenState& state);
/** "... is in <region>" or "-> <destination>", with the parent's abbreviation when it differs. */
/** How wide the leader's location line may be: from its left at 634 to just inside the panel's frame. */
inline constexpr int LeaderLocationWidth = 779 - 634 - 3;
std::string MakeLeaderLocationText(const TMainScreenState& state);
/** Where the vice-leader is, or the crusader when the activity panel shows the crusader. */
std::string MakeSecondLocationText(const TMainScreenState& state);
/** Morale text, " - " when both are there, the hover text; cut with "..." to the width. */
std::string MakeFooterText(const std::string& morale, const std::string& hover, int maxWidth);

/** "[$$---]": fill for each step up to the value, "-" beyond, from `from` to `to`. */
std::string MakeLevelBar(int value, int from, int to, const std::string& fill);
/** Nickname, population, founding or entry year, motto of the selected region. */
std::string GetRegionDescription(const TMainScreenState& state);

/** The hover texts that depend on the game and on whose activities the panel shows. */
struct TGameHints {
    std::string regionFlag;
    std::string crusaders;
    std::string players;
    std::string portrait;
    std::string leaderActivity;
    std::string seatSwing;
    std::string move;
    std::string barnstorm;
    std::string policySpeech;
    std::string issueKnowledge;
    std::string debatePrep;
    std::string fundraise;
    std::string rally;
    /** Empty: the spin button keeps its own text ("Click here to spin."). */
    std::string spinActivity;
};
TGameHints MakeGameHints(const TMainScreenState& state);

/** A control's name and its fixed hover text. */
struct TStaticHint {
    const char* control;
    const char* text;
};
/** The fixed hover texts of the main screen's controls. */
const std::vector<TStaticHint>& StaticHints();
