/**
 * @file One table of a class's saved fields drives both its Save and its Load, so the two
 * directions cannot drift apart and a field's line can be found by its name.
 */
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "helpers/saved_lines.h"
#include "platform/string_list.h"

/**
 * How a field's value is written: the forms of TLineWriter, or a part with its own lines. A
 * picture name is written as text and read back only when it stays inside its folder.
 */
enum class TFieldKind { Int, Float, Flag, Text, PictureName, Date, Part };

/**
 * One line (or, for a part, one run of lines) of a saved class. `Reader` is the line cursor the
 * class's Load uses; a part's functions write and read its lines themselves. A number's range
 * stands beside its name: a value outside it makes the file damaged.
 */
template <typename Owner, typename Reader = TLineCursor>
struct TSavedField {
    using TSavePart = void (*)(const Owner&, TStringList&);
    using TLoadPart = void (*)(Owner&, Reader&);

    const char* name;
    TFieldKind kind;
    int Owner::*intMember = nullptr;
    /** Reals and dates (a date is a day number). */
    double Owner::*realMember = nullptr;
    bool Owner::*flagMember = nullptr;
    std::string Owner::*textMember = nullptr;
    TSavePart savePart = nullptr;
    TLoadPart loadPart = nullptr;
    /** Ints, reals and dates. */
    TRange range = AnyReal;

    static constexpr TSavedField Int(const char* name, int Owner::*member, TRange range = AnyInt)
    {
        return {name, TFieldKind::Int, member, nullptr, nullptr, nullptr, nullptr, nullptr, range};
    }
    static constexpr TSavedField Float(const char* name, double Owner::*member, TRange range = AnyReal)
    {
        return {name, TFieldKind::Float, nullptr, member, nullptr, nullptr, nullptr, nullptr, range};
    }
    static constexpr TSavedField Date(const char* name, double Owner::*member, TRange range = AnyInt)
    {
        return {name, TFieldKind::Date, nullptr, member, nullptr, nullptr, nullptr, nullptr, range};
    }
    static constexpr TSavedField Flag(const char* name, bool Owner::*member)
    {
        return {name, TFieldKind::Flag, nullptr, nullptr, member};
    }
    static constexpr TSavedField Text(const char* name, std::string Owner::*member)
    {
        return {name, TFieldKind::Text, nullptr, nullptr, nullptr, member};
    }
    static constexpr TSavedField PictureName(const char* name, std::string Owner::*member)
    {
        return {name, TFieldKind::PictureName, nullptr, nullptr, nullptr, member};
    }
    static constexpr TSavedField Part(const char* name, TSavePart save, TLoadPart load)
    {
        return {name, TFieldKind::Part, nullptr, nullptr, nullptr, nullptr, save, load};
    }
};

/** Where each entry's lines begin, by the entry's name, in the order written. */
using TFieldLines = std::vector<std::pair<std::string, int>>;

/** Appends the owner's fields in the table's order; records each entry's first line when asked. */
template <typename Owner, typename Reader, std::size_t N>
void SaveFields(TStringList& lines, const Owner& owner, const TSavedField<Owner, Reader> (&table)[N],
                TFieldLines* where = nullptr)
{
    TLineWriter out(lines);
    for (const auto& field : table) {
        if (where) where->emplace_back(field.name, lines.Count());
        switch (field.kind) {
        case TFieldKind::Int: out.Int(owner.*field.intMember); break;
        case TFieldKind::Float: out.Float(owner.*field.realMember); break;
        case TFieldKind::Date: out.Date(owner.*field.realMember); break;
        case TFieldKind::Flag: out.Flag(owner.*field.flagMember); break;
        case TFieldKind::Text:
        case TFieldKind::PictureName: out.Text(owner.*field.textMember); break;
        case TFieldKind::Part: field.savePart(owner, lines); break;
        }
    }
}

/** Reads the fields back in the same order. */
template <typename Owner, typename Reader, std::size_t N>
void LoadFields(Reader& in, Owner& owner, const TSavedField<Owner, Reader> (&table)[N])
{
    for (const auto& field : table) {
        switch (field.kind) {
        case TFieldKind::Int: owner.*field.intMember = in.Int(field.range); break;
        case TFieldKind::Float: owner.*field.realMember = in.Float(field.range); break;
        case TFieldKind::Date: owner.*field.realMember = in.Date(field.range); break;
        case TFieldKind::Flag: owner.*field.flagMember = in.Flag(); break;
        case TFieldKind::Text: owner.*field.textMember = in.Text(); break;
        case TFieldKind::PictureName: owner.*field.textMember = in.PictureName(); break;
        case TFieldKind::Part: field.loadPart(owner, in); break;
        }
    }
}
