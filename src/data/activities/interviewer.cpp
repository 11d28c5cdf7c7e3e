/** @file Interviewers: scale words and saved lines. */
#include "data/activities/interviewer.h"

#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"
#include "platform/text.h"

// Turns the scale words for an interviewer's visibility and contentiousness into numbers, ignoring
// case and surrounding blanks, and saves and loads the interviewer.
int TInterviewer::ParseVisibility(std::string_view text)
{
    const std::string word = UpperCase(Trim(text));
    if (word == "LOW") return 0;
    if (word == "MED") return 1;
    if (word == "HIGH") return 2;
    return 0;
}

// This scale starts at 1, so "MED" is 2 here but 1 for visibility; the two parsers cannot replace
// each other. Unknown or empty text counts as "LOW".
int TInterviewer::ParseContentiousness(std::string_view text)
{
    const std::string word = UpperCase(Trim(text));
    if (word == "LOW") return 1;
    if (word == "MED") return 2;
    if (word == "HIGH") return 3;
    return 1;
}

namespace {

using TInterviewerField = TSavedField<TInterviewer>;

// Both scales are saved as the parsed numbers, so loading does not go through the parsers.
constexpr TInterviewerField InterviewerFields[] = {
    TInterviewerField::Text("name", &TInterviewer::name),
    TInterviewerField::Int("stance", &TInterviewer::stance),
    TInterviewerField::Int("visibility", &TInterviewer::visibility),
    TInterviewerField::Int("contentiousness", &TInterviewer::contentiousness),
};

}  // namespace

void TInterviewer::Save(TStringList& lines) const
{
    SaveFields(lines, *this, InterviewerFields);
}

int TInterviewer::Load(const TStringList& lines, int i)
{
    TLineCursor in(lines, i);
    LoadFields(in, *this, InterviewerFields);
    return in.Index();
}
