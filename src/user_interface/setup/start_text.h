/** @file The start screen's quotation: which one to show, the counter for the next start, the scroll. */
#pragma once

#include <string>
#include <vector>

/** The quotation chosen for this start, and the number written for the next one. */
struct TStartQuotation {
    std::vector<std::string> lines;
    /** The quotation's number (0 for the first). */
    int number = 0;
    /** The number the counter file holds now; -1 when nothing was written. */
    int written = -1;
};

/**
 * Chooses the quotation from the counter file and the quotation file (quotations end with a
 * line holding only "@"; comments and blank lines are left out) and rewrites the counter with
 * the next number, so successive starts cycle through the quotations. A counter that is missing
 * or holds no number counts as 0; with no counter file name (no documents folder) nothing is
 * read or written and quotation 0 is shown; a missing quotation file gives an empty quotation.
 * A counter that cannot be written is reported ("Cannot write file.") and the quotation stays.
 */
TStartQuotation ChooseStartQuotation(const std::string& counterFile, const std::string& quotationFile);

/**
 * The quotation's way through the strip: it first rises into the strip one pixel a tick, then
 * scrolls one pixel a tick until it has left the strip at the top.
 */
class TQuotationScroll {
public:
    /** The strip's height and the quotation's total line height. */
    TQuotationScroll(int stripHeight = 0, int textHeight = 0);

    /** One tick; false once the quotation has left the strip (the timer stops then). */
    bool Step();

    int TextHeight() const { return textHeight_; }
    int Rise() const { return rise_; }
    int Scroll() const { return scroll_; }

private:
    int stripHeight_;
    int textHeight_;
    int rise_ = 0;
    int scroll_ = 0;
};
