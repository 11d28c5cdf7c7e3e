/** @file PIP offers to endorsers and a player's dealings with every endorser. */
#pragma once

#include <memory>

#include "helpers/number_list.h"

class TEndorser;
class TEndorsersBox;
class TGameXml;
class TLeader;
class TParties;
class TStringList;

/** The PIPs candidates have offered one endorser. */
class TEndorsementOffer {
public:
    /** Takes ownership of pips (keyed by TLeader). */
    TEndorsementOffer(TLeader* candidate, TEndorser* endorser, std::unique_ptr<TNumberList<int>> pips);
    /** An empty offer for Load. */
    TEndorsementOffer();
    ~TEndorsementOffer();
    TEndorsementOffer(const TEndorsementOffer&) = delete;
    TEndorsementOffer& operator=(const TEndorsementOffer&) = delete;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TEndorser* owner, const TParties* parties);

    TLeader* candidate = nullptr;
    TEndorser* endorser = nullptr;
    /** PIPs keyed by TLeader; may be absent. */
    std::unique_ptr<TNumberList<int>> pips;
};

/** A player's PIPs offered, progress and influence CPs per endorser of the game. */
class EndorserOfferBox {
public:
    /** One 0 entry per endorser in each list; none when endorsers is null. */
    explicit EndorserOfferBox(const TEndorsersBox* endorsers);
    /** Three empty lists, for Load. */
    EndorserOfferBox();
    EndorserOfferBox(const EndorserOfferBox&) = delete;
    EndorserOfferBox& operator=(const EndorserOfferBox&) = delete;

    void Reset(const TEndorsersBox* endorsers);
    /** add: one more PIP and progress + amount; else one fewer and progress - amount, unless none is offered. */
    void ChangeOffer(const TEndorser* endorser, bool add, int amount);
    /** One more or one fewer influence CP; never below 0. */
    void ChangeInfluenceCPs(const TEndorser* endorser, bool add);
    void SetInfluenceCPs(const TEndorser* endorser, int value);
    /** -1 for an endorser without an entry (as the other getters). */
    int GetInfluenceCPs(const TEndorser* endorser) const;
    int GetPIPsOffered(const TEndorser* endorser) const;
    int GetProgress(const TEndorser* endorser) const;
    void SetProgress(const TEndorser* endorser, int value);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TGameXml* game);

    /** Keyed by TEndorser, in the order of the game's endorsers. */
    TNumberList<int> pipsOffered;
    TNumberList<int> progress;
    TNumberList<int> influenceCPs;
};
