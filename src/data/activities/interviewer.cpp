/** @file Interviewers: scale words and saved lines. */
#include "data/activities/interviewer.h"

#include "data/activities/activity_lines.h"
#include "platform/text.h"

int TInterviewer::ParseVisibility(std::string_view text)
{
    const std::string word = UpperCase(Trim(text));
    if (word == "LOW") return 0;
    if (word == "MED") return 1;
    if (word == "HIGH") return 2;
    return 0;
}

int TInterviewer::ParseContentiousness(std::string_view text)
{
    const std::string word = UpperCase(Trim(text));
    if (word == "LOW") return 1;
    if (word == "MED") return 2;
    if (word == "HIGH") return 3;
    return 1;
}

void TInterviewer::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Text(name);
    out.Int(stance);
    out.Int(visibility);
    out.Int(contentiousness);
}

int TInterviewer::Load(const TStringList& lines, int i)
{
    TActivityReader in(lines, i);
    name = in.Text();
    stance = in.Int();
    visibility = in.Int();
    contentiousness = in.Int();
    return in.Index();
}
