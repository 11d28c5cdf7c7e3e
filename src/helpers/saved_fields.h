/**
 * @file One table of a class's saved fields drives both its Save and its Load, so the two
 * directions cannot drift apart and a field's line can be found by its name.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "helpers/number_list.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

/**
 * How a field's value is written: the forms of TLineWriter, a whole number kept in a real, a
 * stored code, a reference by key, or a part with its own lines. A picture name is written as
 * text and read back only when it stays inside its folder.
 */
enum class TFieldKind { Int, Float, Whole, Flag, Text, PictureName, Date, Code, Ref, KeyedList, Part };

/**
 * A line cursor that carries what the references of a class are found in on load: the game, the
 * unit tree or the parties.
 */
template <typename Context>
class TContextCursor : public TLineCursor {
public:
    TContextCursor(const TStringList& lines, int index, Context context_) : TLineCursor(lines, index), context(context_)
    {
    }
    TContextCursor(const TStringList&& lines, int index, Context context_) = delete;

    Context context;
};

/** A keyed list's numbers, written as the writer writes their type. */
struct TPlainValues {
    static void Write(TLineWriter& out, int value) { out.Int(value); }
    static void Write(TLineWriter& out, double value) { out.Float(value); }
};

/** The object a reference kind keys: the pointee of its `Key`'s parameter. */
template <typename Kind>
struct TKeyedObject;
template <typename Key, typename Object>
struct TKeyedObject<Key (*)(const Object*)> {
    using Type = Object;
};

/**
 * A list of numbers each kept with its owner: the count, then per row the number and its owner's
 * key, as a reference row writes it (`Kind::Key`).
 */
template <typename Kind, typename Values = TPlainValues, typename Number>
void WriteKeyedList(TLineWriter& out, const TNumberList<Number>& list)
{
    using TObject = typename TKeyedObject<decltype(&Kind::Key)>::Type;
    out.Int(list.Count);
    for (int k = 0; k < list.Count; ++k) {
        Values::Write(out, list.GetNumber(k));
        out.Ref(Kind::Key(static_cast<const TObject*>(list.GetObject(k))));
    }
}

/**
 * Reads WriteKeyedList's lines back: each owner is found again in the context (`Kind::Find`;
 * none for a key that names nothing, and the number is kept under none), and a number outside
 * the range makes the file damaged.
 */
template <typename Kind, typename Number, typename Context>
void ReadKeyedList(TLineCursor& in, TNumberList<Number>& list, TRange range, const Context& context)
{
    list.Clear();
    const int count = in.Count(2);
    list.ReserveStorage(count);
    for (int k = 0; k < count; ++k) {
        Number value;
        if constexpr (std::is_same_v<Number, int>) value = in.Int(range);
        else value = in.Float(range);
        list.Add(value, Kind::Find(context, in.Ref()));
    }
}

/**
 * One line (or, for a part, one run of lines) of a saved class. `Reader` is the line cursor the
 * class's Load uses (a TContextCursor where references are read); a part's functions write and
 * read its lines themselves. A number's or a code's range stands beside its name: a value outside
 * it makes the file damaged, and the error names the field.
 */
template <typename Owner, typename Reader = TLineCursor>
struct TSavedField {
    using TSavePart = void (*)(const Owner&, TStringList&);
    using TLoadPart = void (*)(Owner&, Reader&);
    using TLoadList = void (*)(Owner&, Reader&, TRange);

    const char* name;
    TFieldKind kind;
    int Owner::*intMember = nullptr;
    /** Reals, whole numbers and dates (a date is a day number). */
    double Owner::*realMember = nullptr;
    bool Owner::*flagMember = nullptr;
    std::string Owner::*textMember = nullptr;
    /** Parts and references. */
    TSavePart savePart = nullptr;
    TLoadPart loadPart = nullptr;
    /** Keyed lists: read within the row's range. */
    TLoadList loadList = nullptr;
    /** Codes: the member's stored value, and the member set from one. */
    int (*codeOf)(const Owner&) = nullptr;
    void (*setCode)(Owner&, int) = nullptr;
    /** Ints, reals, whole numbers, dates and codes. */
    TRange range = AnyReal;

    static constexpr TSavedField Int(const char* name, int Owner::*member, TRange range = AnyInt)
    {
        return {.name = name, .kind = TFieldKind::Int, .intMember = member, .range = range};
    }
    static constexpr TSavedField Float(const char* name, double Owner::*member, TRange range = AnyReal)
    {
        return {.name = name, .kind = TFieldKind::Float, .realMember = member, .range = range};
    }
    /** A whole number kept in a real, written as a real; a fraction read is dropped. */
    static constexpr TSavedField Whole(const char* name, double Owner::*member, TRange range = AnyWholeReal)
    {
        return {.name = name, .kind = TFieldKind::Whole, .realMember = member, .range = range};
    }
    static constexpr TSavedField Date(const char* name, double Owner::*member, TRange range = AnyInt)
    {
        return {.name = name, .kind = TFieldKind::Date, .realMember = member, .range = range};
    }
    static constexpr TSavedField Flag(const char* name, bool Owner::*member)
    {
        return {.name = name, .kind = TFieldKind::Flag, .flagMember = member};
    }
    static constexpr TSavedField Text(const char* name, std::string Owner::*member)
    {
        return {.name = name, .kind = TFieldKind::Text, .textMember = member};
    }
    /**
     * A stored code, the one kind of row every code has: `member` is an enum with int values and
     * an overload of StoredValues beside it. The code is written as its int and read only within
     * its stored values.
     */
    template <auto member>
    static constexpr TSavedField Code(const char* name)
    {
        using TCode = std::remove_cvref_t<decltype(std::declval<Owner&>().*member)>;
        static_assert(std::is_enum_v<TCode> && std::is_same_v<std::underlying_type_t<TCode>, int>,
                      "a code is an enum with int values");
        return {.name = name,
                .kind = TFieldKind::Code,
                .codeOf = [](const Owner& owner) { return StoredValue(owner.*member); },
                .setCode = [](Owner& owner, int code) { owner.*member = static_cast<TCode>(code); },
                .range = StoredRange<TCode>()};
    }
    /**
     * A pointer saved as the key of what it points at, "NULL" for none. `Kind` gives the key
     * (`Kind::Key(pointer)`: an optional text, or a pointer to the text, none for "NULL") and
     * finds the object again on load in the reader's context (`Kind::Find(context, key)`, key
     * nullopt for "NULL").
     */
    template <auto member, typename Kind>
    static constexpr TSavedField Ref(const char* name)
    {
        return {.name = name,
                .kind = TFieldKind::Ref,
                .savePart = [](const Owner& owner, TStringList& lines) { TLineWriter(lines).Ref(Kind::Key(owner.*member)); },
                .loadPart = [](Owner& owner, Reader& in) { owner.*member = Kind::Find(in.context, in.Ref()); }};
    }
    /**
     * A list of numbers each kept with its owner (a TNumberList, or one held by pointer, which
     * writes "NULL" when there is none): WriteKeyedList's lines, the owners found again in the
     * reader's context by `Kind` as a reference row finds its object. `Values` writes the numbers.
     */
    template <auto member, typename Kind, typename Values = TPlainValues>
    static constexpr TSavedField KeyedList(const char* name, TRange range = AnyReal)
    {
        using TMember = std::remove_cvref_t<decltype(std::declval<Owner&>().*member)>;
        return {.name = name,
                .kind = TFieldKind::KeyedList,
                .savePart =
                    [](const Owner& owner, TStringList& lines) {
                        TLineWriter out(lines);
                        if constexpr (IsHeldList<TMember>()) {
                            if (!(owner.*member)) out.Text(NullReference);
                            else WriteKeyedList<Kind, Values>(out, *(owner.*member));
                        } else {
                            WriteKeyedList<Kind, Values>(out, owner.*member);
                        }
                    },
                .loadList =
                    [](Owner& owner, Reader& in, TRange within) {
                        if constexpr (IsHeldList<TMember>()) {
                            auto& held = owner.*member;
                            held.reset();
                            if (in.TakeNull()) return;
                            held = std::make_unique<typename TMember::element_type>();
                            ReadKeyedList<Kind>(in, *held, within, in.context);
                        } else {
                            ReadKeyedList<Kind>(in, owner.*member, within, in.context);
                        }
                    },
                .range = range};
    }
    static constexpr TSavedField PictureName(const char* name, std::string Owner::*member)
    {
        return {.name = name, .kind = TFieldKind::PictureName, .textMember = member};
    }
    /** A list held by pointer (std::unique_ptr), rather than in the owner. */
    template <typename Member>
    static constexpr bool IsHeldList()
    {
        return requires(const Member& held) { held.get(); };
    }
    static constexpr TSavedField Part(const char* name, TSavePart save, TLoadPart load)
    {
        return {.name = name, .kind = TFieldKind::Part, .savePart = save, .loadPart = load};
    }
    /**
     * A member with lines of its own: `save(writer, member)` writes them, `load(cursor, member,
     * context)` reads them back with the reader's context.
     */
    template <auto member, auto save, auto load>
    static constexpr TSavedField Part(const char* name)
    {
        return Part(
            name,
            [](const Owner& owner, TStringList& lines) {
                TLineWriter out(lines);
                save(out, owner.*member);
            },
            [](Owner& owner, Reader& in) { load(in, owner.*member, in.context); });
    }
    /** A list of texts: the count, then one line each. */
    template <auto member>
    static constexpr TSavedField TextList(const char* name)
    {
        return Part(
            name,
            [](const Owner& owner, TStringList& lines) {
                const TStringList& list = owner.*member;
                TLineWriter out(lines);
                out.Int(list.Count());
                for (const auto& line : list.Lines()) out.Text(line);
            },
            [](Owner& owner, Reader& in) {
                TStringList& list = owner.*member;
                list.Clear();
                const int count = in.Count();
                for (int k = 0; k < count; ++k) list.Add(in.Text());
            });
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
        case TFieldKind::Float:
        case TFieldKind::Whole: out.Float(owner.*field.realMember); break;
        case TFieldKind::Date: out.Date(owner.*field.realMember); break;
        case TFieldKind::Flag: out.Flag(owner.*field.flagMember); break;
        case TFieldKind::Text:
        case TFieldKind::PictureName: out.Text(owner.*field.textMember); break;
        case TFieldKind::Code: out.Int(field.codeOf(owner)); break;
        case TFieldKind::Ref:
        case TFieldKind::KeyedList:
        case TFieldKind::Part: field.savePart(owner, lines); break;
        }
    }
}

/** Reads the fields back in the same order; a failure names the field being read. */
template <typename Owner, typename Reader, std::size_t N>
void LoadFields(Reader& in, Owner& owner, const TSavedField<Owner, Reader> (&table)[N])
{
    const char* const outer = in.Field();
    for (const auto& field : table) {
        in.SetField(field.name);
        switch (field.kind) {
        case TFieldKind::Int: owner.*field.intMember = in.Int(field.range); break;
        case TFieldKind::Float: owner.*field.realMember = in.Float(field.range); break;
        case TFieldKind::Whole: owner.*field.realMember = in.WholeNumber(field.range); break;
        case TFieldKind::Date: owner.*field.realMember = in.Date(field.range); break;
        case TFieldKind::Flag: owner.*field.flagMember = in.Flag(); break;
        case TFieldKind::Text: in.Text(owner.*field.textMember); break;
        case TFieldKind::PictureName: in.PictureName(owner.*field.textMember); break;
        case TFieldKind::Code: field.setCode(owner, in.Int(field.range)); break;
        case TFieldKind::KeyedList: field.loadList(owner, in, field.range); break;
        case TFieldKind::Ref:
        case TFieldKind::Part: field.loadPart(owner, in); break;
        }
    }
    in.SetField(outer);
}
