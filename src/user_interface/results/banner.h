/** @file TBanner: the news ticker across the top of election night. */
#pragma once

#include <string>
#include <vector>

#include "platform/ui/bitmap.h"

/**
 * A queue of texts moving one pixel left per step on a strip of fixed size. A text starts at the
 * right edge once the one before it has come fully into the strip, so texts never overlap.
 */
class TBanner {
public:
    TBanner(int width, int height, TColor background, TColor textColour);

    /** Appends the text (index -1) or inserts it at the index, followed by " ... ". */
    void AddText(const std::string& text, int index = -1);
    /** One scroll step: every started text moves left one pixel and is drawn. */
    void Step();

    const TBitmap& Strip() const { return strip_; }
    const std::vector<std::string>& Texts() const { return texts_; }
    int Position(int index) const { return positions_.at(static_cast<std::size_t>(index)); }
    int LastActive() const { return lastActive_; }
    int TextWidth(int index);

private:
    TBitmap strip_;
    std::vector<std::string> texts_;
    std::vector<int> positions_;
    int width_;
    int height_;
    int lastActive_ = 0;
};
