/** @file An ordered list of text lines with optional objects, name=value access and text files. */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

/**
 * The text-line list the game reads files into and writes saved games with. Indexes are
 * 0-based; an index out of range raises EListError ("List index out of bounds (7)").
 * Each line may carry an untyped object pointer, which the list never owns.
 */
class TStringList {
public:
    TStringList() = default;
    explicit TStringList(std::vector<std::string> lines);

    int Count() const { return static_cast<int>(textOnly_ ? textLines_ : lines_.size()); }
    bool Empty() const { return Count() == 0; }

    /**
     * From here on the list keeps only its text: each line added goes straight onto the end of
     * the text (with its "\n") instead of being kept as a string of its own. For lists that are
     * made only to be written out, such as a saved game's millions of lines. The lines already
     * there join the text first. Adding, Count, Empty, Line, Text, TakeText and Clear work as on
     * any list; anything else that reads or changes a single line (or sets an object) raises
     * EListError.
     */
    void KeepOnlyText();
    /**
     * KeepOnlyText, the text then written into the room of a string let go of (such as the text
     * an earlier TakeText gave): a text as long as the last one is made without a move, and
     * without the system handing out its memory page by page again.
     */
    void KeepOnlyText(std::string&& room);
    bool KeepsOnlyText() const { return textOnly_; }
    /** The text (as Text gives it), moved out of the list; the list is left empty. */
    std::string TakeText();

    /** The line at an index (checked). */
    const std::string& operator[](int index) const;
    /**
     * The line at an index (checked), also in a list that keeps only its text: a view that lasts
     * until the list changes. There the lines are found by their ends, so a line that was added
     * with a line end inside it reads as more than one.
     */
    std::string_view Line(int index) const
    {
        if (!textOnly_) return (*this)[index];
        if (index < 0 || static_cast<std::size_t>(index) >= textLines_) FailTextIndex(index);
        return TextLine(static_cast<std::size_t>(index));
    }
    void SetString(int index, std::string text);

    /** Appends a line and returns its index. */
    int Add(std::string text);
    int AddObject(std::string text, void* object);
    /** Appends a line given as a view: a list that keeps only its text makes no string for it. */
    int Append(std::string_view text);
    /** Inserts before the index (0..Count). */
    void Insert(int index, std::string text);
    void Delete(int index);
    void Clear();
    /** Swaps two lines (checked). */
    void Exchange(int a, int b);

    void* Objects(int index) const;
    void SetObject(int index, void* object);

    /** The first index holding the text, compared without regard to ASCII case; -1 when absent. */
    int IndexOf(std::string_view text) const;
    /** The first index of an object; -1 when absent. */
    int IndexOfObject(const void* object) const;

    /** Name=value access with NameValueSeparator ('=' unless changed). */
    char NameValueSeparator = '=';
    /** The index of the first line whose name equals `name` (ASCII case ignored); -1 when absent. */
    int IndexOfName(std::string_view name) const;
    /** The name part of a line (the whole line when it holds no separator). */
    std::string Names(int index) const;
    /** The value part of a line (empty when it holds no separator). */
    std::string ValueFromIndex(int index) const;
    /** The value for a name; empty when the name is absent. */
    std::string Values(std::string_view name) const;
    /** Sets the value for a name, appending "name=value" when absent. */
    void SetValue(std::string_view name, std::string_view value);

    /** Sorts by ASCII case-insensitive comparison; equal lines keep their order. */
    void Sort();

    /** All lines joined, each followed by "\n". */
    std::string Text() const;
    /** Replaces the lines by those of a text ("\n", "\r\n" or "\r" line ends). */
    void SetText(std::string_view text);

    /**
     * Replaces the lines by those of a text file (byte-order mark detection; UTF-8, else
     * Windows-1252). Raises EFOpenError when the file cannot be read, is no regular file or is
     * larger than `sizeLimit` bytes (see ReadFileBytes).
     */
    void LoadFromFile(const std::string& path, std::uintmax_t sizeLimit = DefaultFileSizeLimit);
    /**
     * The same lines, kept only as the file's text (see KeepOnlyText) and read with Line: no
     * string is made per line, and each line is found when it is first asked for. For files of
     * millions of lines read from first to last, such as saved games, whose reader may stop at
     * any bad line. Raises EFOpenError as LoadFromFile does.
     */
    void LoadTextFromFile(const std::string& path, std::uintmax_t sizeLimit = DefaultFileSizeLimit);
    /**
     * Writes the lines as UTF-8, each ending with "\n", through a temporary file renamed over
     * the old one. Raises EFCreateError (leaving any old file untouched) when the write fails.
     */
    void SaveToFile(const std::string& path) const;

    const std::vector<std::string>& Lines() const
    {
        if (textOnly_) FailTextOnly();
        return lines_;
    }

private:
    void Check(int index) const;
    /** Raises EListError: a list that keeps only its text has no lines to read or change. */
    [[noreturn]] static void FailTextOnly();
    void ExpectLines() const
    {
        if (textOnly_) FailTextOnly();
    }
    /** Writes a line and its end after the text, making more room first when it is full. */
    void AppendToText(std::string_view line);
    [[noreturn]] static void FailTextIndex(int index);
    /** A line of the text (index below the count), found from the nearest start already known. */
    std::string_view TextLine(std::size_t index) const;
    /** Where the line that starts at `start` ends (its "\n"). */
    std::size_t TextLineEnd(std::size_t start) const;
    /** Notes a line's start when it is the next mark to keep. */
    void MarkTextLine(std::size_t line, std::size_t start) const;

    /** Gives every line its object slot (null), once a first object is set. */
    void MakeObjects();

    std::vector<std::string> lines_;
    std::vector<void*> objects_;  // parallel to lines_, or empty while no line has an object
    bool textOnly_ = false;
    // Once the list keeps only its text: the lines joined, in the first textSize_ bytes of
    // text_ (the rest is room for more), and how many lines they are.
    std::string text_;
    std::size_t textSize_ = 0;
    std::size_t textLines_ = 0;
    // Where the text's lines start, noted as they are read: every MarkSpacing-th line's start,
    // and the line read last, so that reading line after line finds each from the one before.
    static constexpr std::size_t MarkSpacing = 64;
    static constexpr std::size_t NoLine = static_cast<std::size_t>(-1);
    mutable std::vector<std::size_t> marks_;
    mutable std::size_t lastLine_ = NoLine;
    mutable std::size_t lastStart_ = 0;
    mutable std::size_t lastEnd_ = 0;
};
