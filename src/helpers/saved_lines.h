/** @file The one writer and the one bounds-checked reader of saved-game lines. */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/date_time.h"
#include "platform/errors.h"

class TStringList;

/** A saved game that cannot be read: a line missing, a count too large, a value of the wrong form. */
class ESavedGameError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

/**
 * A saved game refused for a reason the player can do something about, such as a scenario that
 * is not there or a side file that cannot be read: Told() says which, in the player's words.
 */
class ESavedGameRefusal : public ESavedGameError {
public:
    ESavedGameRefusal(const std::string& what, std::string told) : ESavedGameError(what), told_(std::move(told)) {}
    const std::string& Told() const { return told_; }

private:
    std::string told_;
};

/**
 * The values a saved number may hold, both ends included. A file with a value outside its field's
 * range is damaged: reading on would overflow, allocate without bound or save what cannot be read.
 */
struct TRange {
    double low;
    double high;

    constexpr bool Holds(double value) const { return value >= low && value <= high; }
    /** The values both ranges hold. */
    constexpr TRange And(TRange other) const
    {
        return {low > other.low ? low : other.low, high < other.high ? high : other.high};
    }
};

/** Any int; any finite real. */
inline constexpr TRange AnyInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
inline constexpr TRange AnyReal{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
/** Reals that convert to a 64-bit integer exactly: whole numbers kept in a real. */
inline constexpr TRange AnyWholeReal{-9007199254740992.0, 9007199254740992.0};

/**
 * The values a code stores, from its first to its last; a saved number between them reads as the
 * code. Each stored code gives its own through an overload of StoredValues beside the enum.
 */
template <typename Code>
struct TStoredValues {
    Code first;
    Code last;
};

/** The number a code is stored as. */
template <typename Code>
constexpr int StoredValue(Code code)
{
    return static_cast<int>(code);
}

/** The stored numbers of a code, for the readers that check a number against a range. */
template <typename Code>
constexpr TRange StoredRange()
{
    constexpr TStoredValues<Code> values = StoredValues(Code{});
    return {static_cast<double>(StoredValue(values.first)), static_cast<double>(StoredValue(values.last))};
}

/** The code a stored number stands for; none when the number is outside the code's values. */
template <typename Code>
constexpr std::optional<Code> StoredCode(int value)
{
    if (!StoredRange<Code>().Holds(value)) return std::nullopt;
    return static_cast<Code>(value);
}

/**
 * The most bytes a saved game or one of its side files is read up to: a game of 2,000 seats
 * saves about 45 MB on its first day and its poll histories a few MB per poll, so no file the
 * game writes comes near this.
 */
inline constexpr std::uintmax_t SavedGameFileSizeLimit = std::uintmax_t{512} << 20;

/** The text of an absent reference. */
inline constexpr const char* NullReference = "NULL";

/**
 * Appends one value per line: integers in decimal, reals in the general float form with ".",
 * flags as 0 or 1, dates as whole day numbers, references by key or "NULL".
 */
class TLineWriter {
public:
    explicit TLineWriter(TStringList& lines) : lines_(lines) {}

    void Int(std::int64_t value);
    void Float(double value);
    void Flag(bool value);
    void Text(std::string_view value);
    void Date(TDateTime value);
    /** The key, or "NULL" when there is none. */
    void Ref(const std::string* key);
    void Ref(const std::optional<std::string>& key);

private:
    TStringList& lines_;
};

/**
 * Reads the values of TLineWriter back from a running index. Every read checks that a line is
 * left and that its value has the right form, else raises ESavedGameError naming the line.
 * Nested objects load through their own Load(lines, i), which returns the next index; Nested()
 * moves the cursor past their lines.
 */
class TLineCursor {
public:
    TLineCursor(const TStringList& lines, int index);
    /** The cursor keeps a reference to its lines: they must outlive it. */
    TLineCursor(const TStringList&& lines, int index) = delete;

    /** Each read with a range fails for a value outside it. */
    int Int(TRange range = AnyInt);
    /** Reals with "." or ","; never infinite or not a number. */
    double Float(TRange range = AnyReal);
    /** Any non-zero integer reads as set. */
    bool Flag();
    std::string Text();
    /**
     * A picture's file name, into a text the caller keeps: empty, or a name that stays inside its
     * folder (see IsSafeRelativeName).
     */
    void PictureName(std::string& into);
    /** The same into a text the caller keeps, whose room is used again. */
    void Text(std::string& into);
    TDateTime Date(TRange range = AnyInt);
    /** The key, or nullopt for "NULL". */
    std::optional<std::string> Ref();

    /**
     * A list's count: raises when it is negative or when count x linesPerEntry exceeds the lines
     * left, so a damaged file cannot make the reader allocate or loop without bound.
     */
    int Count(int linesPerEntry = 1);
    /** The same, and no more than `most` entries. */
    int Count(int linesPerEntry, int most);

    /** A count line that may read "NULL" for an absent list (nullopt then). */
    std::optional<int> CountOrNull(int linesPerEntry = 1);
    /** A whole number written as a real ("1500") within the range; a fraction is dropped. */
    double WholeNumber(TRange range = AnyWholeReal);
    /** True (and the line consumed) when the next line is "NULL"; otherwise nothing is consumed. */
    bool TakeNull();

    /** Runs a nested loader `int f(const TStringList&, int)` at the current line and moves past its lines. */
    template <typename Loader>
    void Nested(Loader&& load)
    {
        Seek(load(lines_, index_));
    }
    /** Moves to another line of the same file; raises when it is outside the file. */
    void Seek(int index);

    /** The index of the next line to read. */
    int Index() const { return index_; }
    int Remaining() const;
    const TStringList& Lines() const { return lines_; }
    /** Raises ESavedGameError with the current line number, and the field's name when one is set. */
    [[noreturn]] void Fail(const std::string& what) const;
    /** Raises ESavedGameRefusal with the current line number and the player's words for it. */
    [[noreturn]] void Fail(const std::string& what, const std::string& told) const;

    /** The name of the field being read (null for none), named by every failure while it is set. */
    const char* Field() const { return field_; }
    void SetField(const char* name) { field_ = name; }

private:
    std::string_view Next();
    /** Steps back onto the line just read and fails when the value is outside the range. */
    void Check(double value, TRange range);

    const TStringList& lines_;
    int index_;
    const char* field_ = nullptr;
};
