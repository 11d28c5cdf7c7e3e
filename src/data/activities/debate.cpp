/** @file Debates: keyword parsers and saved lines. */
#include "data/activities/debate.h"

#include "data/activities/activity_lines.h"
#include "platform/text.h"

int TDebate::ParseLanguage(std::string_view word)
{
    return UpperCase(Trim(word)) == "FRENCH" ? 1 : 0;
}

int TDebate::ParseType(std::string_view word)
{
    return UpperCase(Trim(word)) == "VICELEADER" ? 1 : 0;
}

void TDebate::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Date(date);
    out.Int(percentToQualify);
    out.Int(language);
    out.Flag(primary);
}

int TDebate::Load(const TStringList& lines, int i)
{
    TActivityReader in(lines, i);
    date = in.Date();
    percentToQualify = in.Int();
    language = in.Int();
    primary = in.Flag();
    return in.Index();
}
