/** @file The tags of a daily summary's lines: the section each line is listed under. */
#pragma once

class TStringList;

/**
 * A line's section in the player's daily summary, in the order the sections are listed; the
 * alerts list puts each section's heading before its first line. A line without a tag keeps the
 * place it was written at.
 */
enum class TSummaryTag : int {
    None = -1,
    /** The day's first line, "Summary for : " and the date. */
    Header = 0,
    Alert = 1,
    Achievement = 2,
    Progress = 3,
    Activity = 4,
    More = 5,
};

/** The object a summary line carries for its tag (shared, never freed); none for TSummaryTag::None. */
void* SummaryTagObject(TSummaryTag tag);
/** The tag of a summary line; TSummaryTag::None for a line without one. */
TSummaryTag SummaryTag(const TStringList& summary, int index);
