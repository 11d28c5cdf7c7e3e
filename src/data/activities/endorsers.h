/** @file Endorsers the players court, and the game's box of them. */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/activities/endorser_offers.h"
#include "data/entities/codes.h"
#include "helpers/number_list.h"
#include "platform/date_time.h"
#include "platform/string_list.h"

class TGameXml;
class TIssue;
class TLeader;
class TParties;
class TPlayer;

/** A personality or organisation whose endorsement players court. */
class TEndorser {
public:
    /** From the endorsers file: status open, no players, no offers, start date 0. */
    TEndorser(std::string id, TIssue* issue, int favouredPosition, int monetaryBonus, std::string name,
              bool hasEndDate, TDateTime endDate, int ppEffect, std::string description, bool national,
              const TStringList& unitsAffected, const TNumberList<int>& momentum,
              const TNumberList<int>& footsoldiers, const TNumberList<int>& footsoldierChance);
    /** An empty endorser for Load. */
    TEndorser();
    ~TEndorser();
    TEndorser(const TEndorser&) = delete;
    TEndorser& operator=(const TEndorser&) = delete;

    /** The only way the state changes: the endorsed player is set only when endorsed. */
    void SetStatus(TEndorserStatus newStatus, TPlayer* player);
    bool HasEndorsed() const { return endorsedPlayer != nullptr; }
    /** The unit name is one of the units affected (exact). */
    bool AffectsUnit(std::string_view unitName) const;
    /** The first offer made by the candidate, -1 when none. */
    int IndexOfOffer(const TLeader* candidate) const;
    /** "open", "leaning", "decided", "endorsed", else "error". */
    static std::string GetStatusText(TEndorserStatus status);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties, TGameXml* game);

    std::string name;
    std::string description;
    std::string id;
    TEndorserStatus status = TEndorserStatus::Open;
    TPlayer* endorsedPlayer = nullptr;
    std::vector<std::unique_ptr<TEndorsementOffer>> offers;
    bool hasEndDate = false;
    TDateTime startDate = 0;
    TDateTime endDate = 0;
    TPlayer* favouredPlayer = nullptr;
    TIssue* issue = nullptr;
    int favouredPosition = 0;
    int pp_effect = 0;
    bool national = false;
    TStringList unitsAffected;
    double monetary_bonus = 0.0;
    /** Keyed by TPoliticalUnit; the three lists hold the same units in the same order. */
    TNumberList<int> momentum;
    TNumberList<int> footsoldiers;
    TNumberList<int> footsoldierChance;
    int totalFootsoldiers = 0;
    bool crusader = false;
};

/** Every endorser of the scenario, in file order; an endorser's index is its number in availability lists. */
class TEndorsersBox {
public:
    TEndorsersBox(std::vector<std::unique_ptr<TEndorser>> endorsers, TGameXml* game);
    /** An empty box for Load. */
    explicit TEndorsersBox(TGameXml* game);
    ~TEndorsersBox();
    TEndorsersBox(const TEndorsersBox&) = delete;
    TEndorsersBox& operator=(const TEndorsersBox&) = delete;

    int GetCount() const { return static_cast<int>(endorsers_.size()); }
    TEndorser* Get(int index) const;
    TEndorser* FindById(std::string_view id) const;
    /** Appends (index, endorser) for those available on the game's current date. */
    void GetAvailable(TNumberList<int>* list) const;
    /** The same, only endorsers that are not national and list the unit. */
    void GetAvailableInUnit(std::string_view unitName, TNumberList<int>* list) const;
    /** The same tests on a given date (the two above use the game's current date). */
    void GetAvailableOn(TDateTime date, TNumberList<int>* list) const;
    void GetAvailableInUnitOn(TDateTime date, std::string_view unitName, TNumberList<int>* list) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties, TGameXml* gameXml);

    TGameXml* game = nullptr;

private:
    std::vector<std::unique_ptr<TEndorser>> endorsers_;
};
