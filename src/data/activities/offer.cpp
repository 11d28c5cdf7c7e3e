/** @file Offers between players: the description text and saved lines. */
#include "data/activities/offer.h"

#include "data/activities/activity_links.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/string_list.h"

namespace links = activity_links;

TOffer::TOffer() = default;

// The flags arrive as four given, then four asked, while the members and the saved lines alternate
// give and ask for each concession, so match arguments by name when adding one. The state is not
// set here and keeps its initial value, Made.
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
    // No list means nothing offered; otherwise the amounts in it are added up, so 3 and 4 give 7.
    return pipsGiven ? pipsGiven->Sum() : 0;
}

std::string TOffer::Describe() const
{
    // The separator depends on the text built so far, so the first part of a side gets none,
    // whether it is a PIP count or a concession.
    const auto join = [](std::string& text, bool flag, const char* label) {
        if (!flag) return;
        if (!text.empty()) text += " + ";
        text += label;
    };

    // A sum below 1 leaves the text empty, so zero PIPs are not mentioned and the first concession
    // opens the list.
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
    // The opening words of the asking side depend on the other side: " in return for " follows an
    // offer, "request for " stands alone. With neither side the result is empty.
    if (!ask.empty()) result += (give.empty() ? "request for " : " in return for ") + ask;
    return result;
}

namespace {

using TOfferCursor = TContextCursor<const TParties*>;
using TOfferField = TSavedField<TOffer, TOfferCursor>;

/**
 * A leader of the offer by name. An offer read back keeps the name it was saved with, and writes
 * it again, even when the leader no longer resolves.
 */
template <TLeader* TOffer::*leader, std::string TOffer::*readName>
constexpr TOfferField LeaderField(const char* name)
{
    return TOfferField::Part(
        name,
        [](const TOffer& o, TStringList& l) {
            links::TKey key = links::LeaderKey(o.*leader);
            // The live leader wins over the remembered name. The name is used only when the
            // pointer is null, so setting the pointer to null after a Load still saves the old
            // leader unless the name is emptied too.
            if (!(o.*leader) && !(o.*readName).empty()) key = o.*readName;
            TLineWriter(l).Ref(key);
        },
        [](TOffer& o, TOfferCursor& in) {
            // The name is stored before the lookup, so it survives a leader that is not found; a
            // null reference reads as an empty name.
            o.*readName = in.Ref().value_or(std::string());
            o.*leader = links::FindLeader(in.context, o.*readName);
        });
}

// Save and Load both use this table, so its order is the file format: moving, adding or removing
// an entry shifts the lines that follow.
constexpr TOfferField OfferFields[] = {
    LeaderField<&TOffer::from, &TOffer::fromName>("from"),
    LeaderField<&TOffer::to, &TOffer::toName>("to"),
    TOfferField::Code<&TOffer::state>("state"),
    TOfferField::Int("secondNumber", &TOffer::secondNumber),
    TOfferField::Part(
        "pipsGiven",
        [](const TOffer& o, TStringList& l) {
            TLineWriter out(l);
            links::WriteLeaderList(out, o.pipsGiven.get());
        },
        [](TOffer& o, TOfferCursor& in) { o.pipsGiven = links::ReadLeaderList(in, in.context); }),
    TOfferField::Int("pipsAsked", &TOffer::pipsAsked),
    TOfferField::Flag("givePact", &TOffer::givePact),
    TOfferField::Flag("askPact", &TOffer::askPact),
    TOfferField::Flag("giveVicePresident", &TOffer::giveVicePresident),
    TOfferField::Flag("askVicePresident", &TOffer::askVicePresident),
    TOfferField::Flag("giveEndorsement", &TOffer::giveEndorsement),
    TOfferField::Flag("askEndorsement", &TOffer::askEndorsement),
    TOfferField::Flag("giveWithdrawal", &TOffer::giveWithdrawal),
    TOfferField::Flag("askWithdrawal", &TOffer::askWithdrawal),
};

}  // namespace

void TOffer::Save(TStringList& lines) const { SaveFields(lines, *this, OfferFields); }

int TOffer::Load(const TStringList& lines, int i, const TParties* parties)
{
    TOfferCursor in(lines, i, parties);
    LoadFields(in, *this, OfferFields);
    return in.Index();
}
