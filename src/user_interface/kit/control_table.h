/** @file A screen's control table built row by row, for screens whose rows repeat with numbered names. */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "user_interface/kit/screen_frame.h"

/** Collects control rows; the names made for repeated rows are kept in `names`, which outlives the table. */
class TControlTableBuilder {
public:
    explicit TControlTableBuilder(std::deque<std::string>& names) : names_(names) {}

    void operator()(int id, TControlKind kind, const std::string& name, int left, int top, int width, int height,
                    const char* picture = nullptr, const char* hint = nullptr, int cursor = 0)
    {
        names_.push_back(name);
        rows.push_back(TControlRow{id, kind, names_.back().c_str(), left, top, width, height, picture, hint, cursor});
    }

    std::vector<TControlRow> rows;

private:
    std::deque<std::string>& names_;
};
