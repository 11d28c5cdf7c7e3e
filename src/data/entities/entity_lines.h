/** @file TEntityReader: the shared line cursor with the two moves nested loaders need (peek and seek). */
#pragma once

#include <optional>
#include <string>

#include "data/entities/field_ranges.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

/**
 * Reads one class's saved lines. Nested objects load through their own Load(lines, i), which
 * returns the next index; Nested() moves the cursor there.
 */
class TEntityReader {
public:
    TEntityReader(const TStringList& lines, int index) : lines_(lines) { cursor_.emplace(lines, index); }

    int Int(TRange range = AnyInt) { return cursor_->Int(range); }
    std::int64_t Int64(TRange range = AnyReal) { return cursor_->Int64(range); }
    double Float(TRange range = AnyReal) { return cursor_->Float(range); }
    bool Flag() { return cursor_->Flag(); }
    std::string Text() { return cursor_->Text(); }
    /** Dates the calendar can show, unless the field says otherwise. */
    TDateTime Date(TRange range = DateRange) { return cursor_->Date(range); }
    int Count(int linesPerEntry = 1) { return cursor_->Count(linesPerEntry); }
    int Count(int linesPerEntry, int most) { return cursor_->Count(linesPerEntry, most); }
    [[noreturn]] void Fail(const std::string& what) const { cursor_->Fail(what); }

    /** True (and the line consumed) when the next line is "NULL"; otherwise nothing is consumed. */
    bool TakeNull()
    {
        TLineCursor peek(lines_, cursor_->Index());
        if (peek.Text() != NullReference) return false;
        cursor_->Text();
        return true;
    }

    /** Runs a nested loader `int f(const TStringList&, int)` at the current line and moves past its lines. */
    template <typename Loader>
    void Nested(Loader&& load)
    {
        Seek(load(lines_, cursor_->Index()));
    }

    void Seek(int index) { cursor_.emplace(lines_, index); }
    int Index() const { return cursor_->Index(); }
    const TStringList& Lines() const { return lines_; }

private:
    const TStringList& lines_;
    std::optional<TLineCursor> cursor_;
};
