/** @file Theme: a player's three campaign themes and every issue's theme points, levels and bonuses. */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "helpers/number_list.h"

class TStringList;
class TGameXml;
class TIssue;
class TPlayer;

class Theme {
public:
    static constexpr int SlotCount = 3;

    explicit Theme(const std::vector<std::unique_ptr<TIssue>>& issues);
    /** Empty lists, for Load. */
    Theme() = default;

    /** points / 4; reports a level of 3 or more (which the points cannot reach). */
    int calcIssueLevel(const TIssue* issue) const;
    bool SetTheme(TIssue* issue, int slot);
    void SetSlotWho(TPlayer* player, int slot);
    TPlayer* GetSlotWho(int slot) const;
    bool HasSlotIssue(int slot) const;
    TIssue* GetSlotIssue(int slot) const;
    bool IsThemeIssue(const std::string& issueName) const;
    int GetIssueBonus(const std::string& issueName) const;
    int GetSlotBonus(int slot) const;
    int GetSlotLevel(int slot) const;
    int GetIssueLevel(const TIssue* issue) const;
    int GetSlotLevelProgress(int slot) const;
    int GetSlotNextLevelBonus(int slot) const;
    void AddThemePoint(int slot);
    void UpdateLevels();
    TIssue* GetRandomThemeIssue() const;
    /** The focus player of the first slot holding the issue; reports and gives none when no slot does. */
    TPlayer* GetWhoForIssue(const TIssue* issue) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TGameXml* game);

    TNumberList<int> bonusTable;
    std::array<TIssue*, SlotCount> slotIssues{};
    std::array<TPlayer*, SlotCount> slotPlayers{};
    TNumberList<int> themeFlags;
    TNumberList<int> bonuses;
    TNumberList<int> points;
    TNumberList<int> levels;

private:
    int IndexOfName(const std::string& issueName) const;
    int Points(const TIssue* issue) const;
};
