/** @file A deal offered by one leading candidate to another. */
#pragma once

#include <memory>
#include <string>

#include "helpers/number_list.h"
#include "helpers/saved_lines.h"

class TLeader;
class TParties;
class TStringList;

/** Where an offer stands; the values are the ones saved. */
enum class TOfferState : int {
    Made = 1,
    Accepted = 3,
    Refused = 4,
};
/** A file may also hold 2, read as a state of its own. */
constexpr TStoredValues<TOfferState> StoredValues(TOfferState)
{
    return {TOfferState::Made, TOfferState::Refused};
}

/** PIPs and concessions given, and PIPs and concessions asked in return. */
class TOffer {
public:
    /** An empty offer for Load. */
    TOffer();
    /** State 1; takes ownership of pipsGiven (keyed by TLeader). */
    TOffer(TLeader* fromLeader, TLeader* toLeader, std::unique_ptr<TNumberList<int>> pipsGiven, int pipsAskedCount,
           bool givePactFlag, bool giveVicePresidentFlag, bool giveEndorsementFlag, bool giveWithdrawalFlag,
           bool askPactFlag, bool askVicePresidentFlag, bool askEndorsementFlag, bool askWithdrawalFlag);
    ~TOffer();
    TOffer(const TOffer&) = delete;
    TOffer& operator=(const TOffer&) = delete;

    /** "offer of ... in return for ...", "request for ...", or empty. */
    std::string Describe() const;
    int PIPsOffered() const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties);

    std::string fromName;
    std::string toName;
    TLeader* from = nullptr;
    TLeader* to = nullptr;
    TOfferState state = TOfferState::Made;
    int secondNumber = 0;
    std::unique_ptr<TNumberList<int>> pipsGiven;
    int pipsAsked = 0;
    bool givePact = false;
    bool askPact = false;
    bool giveVicePresident = false;
    bool askVicePresident = false;
    bool giveEndorsement = false;
    bool askEndorsement = false;
    bool giveWithdrawal = false;
    bool askWithdrawal = false;
};
