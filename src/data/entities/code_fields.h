/** @file Saved-field rows for the stored codes: written as their numbers, read back as one of their values. */
#pragma once

#include "data/entities/codes.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

/** The two directions of a code member's line. */
template <auto Member>
struct TCodeLine;

template <typename Owner, typename Code, Code Owner::*Member>
struct TCodeLine<Member> {
    using TOwner = Owner;
    static void Save(const Owner& owner, TStringList& lines) { TLineWriter(lines).Int(StoredValue(owner.*Member)); }
    static void Load(Owner& owner, TLineCursor& in) { owner.*Member = ReadCode<Code>(in); }
};

/** The row of a table of saved fields for a code member. */
template <auto Member>
constexpr TSavedField<typename TCodeLine<Member>::TOwner> CodeField(const char* name)
{
    using TLine = TCodeLine<Member>;
    return TSavedField<typename TLine::TOwner>::Part(name, &TLine::Save, &TLine::Load);
}
