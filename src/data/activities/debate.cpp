/** @file Debates: keyword parsers and saved lines. */
#include "data/activities/debate.h"

#include "data/entities/field_ranges.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"
#include "platform/text.h"

// Turns a debate's language and type words into codes of 0 or 1, and saves and loads a debate
// through one field table. Both parsers trim and upper-case the word first, so an empty or unknown
// word gives 0.
int TDebate::ParseLanguage(std::string_view word)
{
    return UpperCase(Trim(word)) == "FRENCH" ? 1 : 0;
}

int TDebate::ParseType(std::string_view word)
{
    return UpperCase(Trim(word)) == "VICELEADER" ? 1 : 0;
}

namespace {

using TDebateField = TSavedField<TDebate>;

// Shared by Save and Load, so both agree on the fields and their order.
constexpr TDebateField DebateFields[] = {
    TDebateField::Date("date", &TDebate::date, DateRange),
    TDebateField::Int("percentToQualify", &TDebate::percentToQualify),
    TDebateField::Int("language", &TDebate::language),
    TDebateField::Flag("primary", &TDebate::primary),
};

}  // namespace

void TDebate::Save(TStringList& lines) const
{
    SaveFields(lines, *this, DebateFields);
}

int TDebate::Load(const TStringList& lines, int i)
{
    TLineCursor in(lines, i);
    LoadFields(in, *this, DebateFields);
    return in.Index();
}
