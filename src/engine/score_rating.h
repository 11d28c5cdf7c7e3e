/** @file The rating words of a final score, for the high-score table and the winner's message. */
#pragma once

#include <string>

/** 0 for 110 or more .. 11 below 15. */
int GetScoreRatingIndex(int score);
/** "Glorious" .. "Disasterous"; "Unknown" for an index out of range. */
std::string GetScoreRatingWord(int index);
/** The word, after "the " when asked for the article. */
std::string GetScoreRatingTitle(int index, bool withArticle);
