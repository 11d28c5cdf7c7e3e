/** @file A scheduled televised debate. */
#pragma once

#include <string_view>

#include "platform/date_time.h"

class TStringList;

/** One debate; whether leaders or vice-leaders debate follows from the list that holds it. */
struct TDebate {
    /** 1 for "FRENCH" in any case, else 0. */
    static int ParseLanguage(std::string_view word);
    /** 1 for "VICELEADER" in any case, else 0. */
    static int ParseType(std::string_view word);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i);

    TDateTime date = 0;
    int percentToQualify = 0;
    /** 1 French, 0 otherwise. */
    int language = 0;
    bool primary = false;
};
