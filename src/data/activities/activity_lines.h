/** @file The line cursor of the activity classes, with the move nested loaders need. */
#pragma once

#include <optional>
#include <string>

#include "data/entities/field_ranges.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

/** A TLineCursor that nested objects' Load(lines, i) can move past their own lines. */
class TActivityReader {
public:
    TActivityReader(const TStringList& lines, int index) : lines_(lines) { cursor_.emplace(lines, index); }

    int Int(TRange range = AnyInt) { return cursor_->Int(range); }
    double Float(TRange range = AnyReal) { return cursor_->Float(range); }
    bool Flag() { return cursor_->Flag(); }
    std::string Text() { return cursor_->Text(); }
    /** Dates the calendar can show, unless the field says otherwise. */
    TDateTime Date(TRange range = DateRange) { return cursor_->Date(range); }
    std::optional<std::string> Ref() { return cursor_->Ref(); }
    int Count(int linesPerEntry = 1) { return cursor_->Count(linesPerEntry); }
    int Count(int linesPerEntry, int most) { return cursor_->Count(linesPerEntry, most); }
    /** A count line that may read "NULL" for an absent list (nullopt then). */
    std::optional<int> CountOrNull(int linesPerEntry = 1)
    {
        if (cursor_->Index() < lines_.Count() && lines_[cursor_->Index()] == NullReference) {
            cursor_->Text();
            return std::nullopt;
        }
        return cursor_->Count(linesPerEntry);
    }
    /** A whole number written as a real ("1500"), money unless the field says otherwise; a fraction is dropped. */
    double WholeNumber(TRange range = FigureRange)
    {
        return static_cast<double>(static_cast<long long>(cursor_->Float(range.And(AnyWholeReal))));
    }

    /** Runs a nested loader at the current line and moves past the lines it read. */
    template <typename Loader>
    void Nested(Loader&& load)
    {
        const int next = load(lines_, cursor_->Index());
        cursor_.emplace(lines_, next);
    }

    int Index() const { return cursor_->Index(); }
    [[noreturn]] void Fail(const std::string& what) const { cursor_->Fail(what); }

private:
    const TStringList& lines_;
    std::optional<TLineCursor> cursor_;
};
