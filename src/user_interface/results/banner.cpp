/** @file The election-night ticker. */
#include "user_interface/results/banner.h"

#include "platform/ui/canvas.h"

namespace {

/** Slots for positions come in steps, as texts are queued. */
constexpr int InitialCapacity = 5000;
// Growth beyond the initial slots, made by Step when the newest started text holds the last one.
constexpr int CapacityStep = 10;

}  // namespace

TBanner::TBanner(int width, int height, TColor background, TColor textColour)
    : strip_(width, height, background), texts_{" ", " ", " "}, positions_(InitialCapacity, width), width_(width),
      height_(height)
{
    // Step neither clears the strip nor sets a brush, font or colour, so what it draws with is
    // fixed here, once.
    TCanvas& canvas = strip_.Canvas();
    canvas.Brush.Color = background;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect(Rect(0, 0, width, height));
    canvas.Font.Name = "Courier New";
    canvas.Font.Color = textColour;
    canvas.Font.SetSize(10);
    canvas.Font.Style = 1;
}

void TBanner::AddText(const std::string& text, int index)
{
    // An index equal to the size also appends: with the three blanks queued by the constructor, 2
    // inserts before the last and 3 goes to the end.
    if (index < 0 || index >= static_cast<int>(texts_.size())) texts_.push_back(text + " ... ");
    else texts_.insert(texts_.begin() + index, text + " ... ");
}

int TBanner::TextWidth(int index) { return strip_.Canvas().TextWidth(texts_.at(static_cast<std::size_t>(index))); }

void TBanner::Step()
{
    TCanvas& canvas = strip_.Canvas();
    const int y = height_ / 2 - canvas.TextHeight(texts_[0]) / 2;
    // Room is made before the increment below can need it. A new slot holds the strip's width, the
    // right edge where a text starts.
    if (lastActive_ >= static_cast<int>(positions_.size()) - 1) positions_.resize(positions_.size() + CapacityStep, width_);
    // On a strip 669 wide, a text 60 wide lets the next one start at x 608, as 608 + 60 is below
    // 669.
    if (Position(lastActive_) + TextWidth(lastActive_) < width_ && lastActive_ + 1 < static_cast<int>(texts_.size()))
        ++lastActive_;
    for (int k = 0; k <= lastActive_; ++k) {
        int& x = positions_[static_cast<std::size_t>(k)];
        --x;
        // A text wholly past the strip's left edge is not drawn: it would leave no pixel.
        if (x + TextWidth(k) + 1 < 0) continue;
        canvas.TextOut(x, y, texts_[static_cast<std::size_t>(k)]);
    }
}
