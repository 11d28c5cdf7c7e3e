/** @file Conventions: saved lines, and the ballots that choose a party's nominee. */
#include "data/activities/convention.h"

#include "data/activities/activity_lines.h"

void TConvention::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Date(startDate);
    out.Date(endDate);
    out.Date(nominationDate);
    out.Text(location);
    out.Text(politicalUnit);
}

int TConvention::Load(const TStringList& lines, int i)
{
    TActivityReader in(lines, i);
    startDate = in.Date();
    endDate = in.Date();
    nominationDate = in.Date();
    location = in.Text();
    politicalUnit = in.Text();
    return in.Index();
}
