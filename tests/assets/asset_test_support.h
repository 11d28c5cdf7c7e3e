/** @file Shared helpers of the asset tests: the inventory, the shipped scenario list, map floods. */
#pragma once

#include <QImage>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace assets_test {

inline const std::string ProgramDir = HUSTINGS_PROGRAM_DIR;
inline const std::string SourceDir = HUSTINGS_SOURCE_DIR;

struct TRow {
    std::string path;
    int width = -1;
    int height = -1;
    std::string kind;
    std::string arg;
};

inline std::string TrimCopy(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

inline std::vector<TRow> ReadInventory()
{
    std::vector<TRow> rows;
    std::ifstream in(SourceDir + "/tools/asset_inventory.txt");
    std::string line;
    while (std::getline(in, line)) {
        line = TrimCopy(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '|'))
            cells.push_back(TrimCopy(cell));
        TRow row;
        row.path = cells.at(0);
        row.width = cells.at(1) == "-" ? -1 : std::stoi(cells.at(1));
        row.height = cells.at(2) == "-" ? -1 : std::stoi(cells.at(2));
        row.kind = cells.at(3);
        row.arg = cells.size() > 4 ? cells[4] : "";
        rows.push_back(row);
    }
    return rows;
}

/** The scenario folders that scenarios.txt names, as the scenario list reads it. */
inline std::vector<std::string> ShippedScenarios()
{
    std::vector<std::string> names;
    std::ifstream in(ProgramDir + "/text/specific/Hustings - General Election/scenarios.txt");
    std::string line;
    while (std::getline(in, line)) {
        line = TrimCopy(line);
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        if (line.back() == '/')
            line.pop_back();
        names.push_back(line);
    }
    return names;
}

/** A 4-connected flood from (x, y) over every pixel that is not pure black; the mask of what it reached. */
inline std::vector<char> FloodToBlack(const QImage& map, int x, int y)
{
    const int w = map.width();
    const int h = map.height();
    std::vector<char> seen(size_t(w * h), 0);
    auto open = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < w && py < h && !seen[size_t(py * w + px)]
               && (map.pixel(px, py) & 0xFFFFFF) != 0;
    };
    if (!open(x, y))
        return seen;
    std::vector<std::pair<int, int>> stack{{x, y}};
    seen[size_t(y * w + x)] = 1;
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
        for (const auto& n : next)
            if (open(n[0], n[1])) {
                seen[size_t(n[1] * w + n[0])] = 1;
                stack.emplace_back(n[0], n[1]);
            }
    }
    return seen;
}

/** Floods every fill position of the scenario's map and checks the map rules (map_test.cpp). */
void ExpectMapFollowsTheRules(const std::string& folder);

}  // namespace assets_test
