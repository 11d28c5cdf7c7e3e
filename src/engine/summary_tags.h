/** @file The tags of a daily summary's lines: 0 the header, 1 alerts .. 5 further news. */
#pragma once

class TStringList;

/** The highest tag a line can carry. */
constexpr int MaxSummaryTag = 15;

/** The object a line carries for a tag (shared, never freed); none for a tag out of range. */
void* SummaryTagObject(int tag);
/** The tag of a line; -1 for a line without one. */
int SummaryTag(const TStringList& summary, int index);
