/** @file Offers between players: the description text and saved lines. */
#include "data/activities/offer.h"

#include "data/activities/activity_links.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/string_list.h"

namespace links = activity_links;

TOffer::TOffer() = default;

TOffer::TOffer(TLeader* fromLeader, TLeader* toLeader, std::unique_ptr<TNumberList<int>> given, int asked,
               bool givePactFlag, bool giveVicePresidentFlag, bool giveEndorsementFlag, bool giveWithdrawalFlag,
               bool askPactFlag, bool askVicePresidentFlag, bool askEndorsementFlag, bool askWithdrawalFlag)
    : from(fromLeader),
      to(toLeader),
      pipsGiven(std::move(given)),
      pipsAsked(asked),
      givePact(givePactFlag),
      askPact(askPactFlag),
      giveVicePresident(giveVicePresidentFlag),
      askVicePresident(askVicePresidentFlag),
      giveEndorsement(giveEndorsementFlag),
      askEndorsement(askEndorsementFlag),
      giveWithdrawal(giveWithdrawalFlag),
      askWithdrawal(askWithdrawalFlag)
{
}

TOffer::~TOffer() = default;

int TOffer::PIPsOffered() const
{
    return pipsGiven ? pipsGiven->Sum() : 0;
}

std::string TOffer::Describe() const
{
    const auto join = [](std::string& text, bool flag, const char* label) {
        if (!flag) return;
        if (!text.empty()) text += " + ";
        text += label;
    };

    const int given = PIPsOffered();
    std::string give = given >= 1 ? IntToStr(given) + " PIPs" : std::string();
    join(give, givePact, " Non-Aggression Pact");
    join(give, giveVicePresident, " Vice-President");
    join(give, giveEndorsement, " Endorsement");
    join(give, giveWithdrawal, " Withdrawal");

    std::string ask = pipsAsked >= 1 ? IntToStr(pipsAsked) + "PIPs" : std::string();
    join(ask, askPact, "Non-Aggression Pact");
    join(ask, askVicePresident, "Vice-President");
    join(ask, askEndorsement, "Endorsement");
    join(ask, askWithdrawal, "Withdrawal");

    std::string result = give.empty() ? std::string() : "offer of " + give;
    if (!ask.empty()) result += (give.empty() ? "request for " : " in return for ") + ask;
    return result;
}

void TOffer::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    // An offer read back keeps the names it was saved with even when a leader no longer resolves.
    const auto key = [](const TLeader* leader, const std::string& readName) {
        if (leader) return links::LeaderKey(leader);
        return readName.empty() ? links::TKey() : links::TKey(readName);
    };
    out.Ref(key(from, fromName));
    out.Ref(key(to, toName));
    out.Int(static_cast<int>(state));
    out.Int(secondNumber);
    out.Int(pipsGiven ? pipsGiven->Count : 0);
    if (pipsGiven)
        for (int k = 0; k < pipsGiven->Count; ++k) {
            out.Int(pipsGiven->GetNumber(k));
            out.Ref(links::LeaderKey(static_cast<const TLeader*>(pipsGiven->GetObject(k))));
        }
    out.Int(pipsAsked);
    for (bool flag : {givePact, askPact, giveVicePresident, askVicePresident, giveEndorsement, askEndorsement,
                      giveWithdrawal, askWithdrawal})
        out.Flag(flag);
}

int TOffer::Load(const TStringList& lines, int i, const TParties* parties)
{
    TLineCursor in(lines, i);
    fromName = in.Ref().value_or(std::string());
    toName = in.Ref().value_or(std::string());
    from = links::FindLeader(parties, fromName);
    to = links::FindLeader(parties, toName);
    state = static_cast<TOfferState>(in.Int());
    secondNumber = in.Int();
    pipsGiven = std::make_unique<TNumberList<int>>();
    const int count = in.Count(2);
    for (int k = 0; k < count; ++k) {
        const int value = in.Int();
        pipsGiven->Add(value, links::FindLeader(parties, in.Ref()));
    }
    pipsAsked = in.Int();
    for (bool* flag : {&givePact, &askPact, &giveVicePresident, &askVicePresident, &giveEndorsement, &askEndorsement,
                       &giveWithdrawal, &askWithdrawal})
        *flag = in.Flag();
    return in.Index();
}
