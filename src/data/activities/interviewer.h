/** @file Media interviewers of a scenario. */
#pragma once

#include <string>
#include <string_view>

class TStringList;

/** A media personality who interviews the candidates. */
class TInterviewer {
public:
    TInterviewer() = default;

    /** "LOW" 0, "MED" 1, "HIGH" 2 in any case; 0 otherwise. */
    static int ParseVisibility(std::string_view text);
    /** "LOW" 1, "MED" 2, "HIGH" 3 in any case; 1 otherwise. */
    static int ParseContentiousness(std::string_view text);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i);

    std::string name = "None";
    /** 1 far left .. 7 far right; 4 is "center". */
    int stance = 4;
    int visibility = 1;
    int contentiousness = 1;
};
