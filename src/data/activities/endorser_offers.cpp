/** @file PIP offers to endorsers and a player's dealings with each endorser. */
#include "data/activities/endorser_offers.h"

#include "data/activities/activity_links.h"
#include "data/activities/endorsers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace links = activity_links;

// Keeps two sides of courting endorsers: the PIPs offered to one endorser, and a player's own
// tally of PIPs, progress and influence CPs for a game's endorsers. The tally is three lists keyed
// by endorser pointer; Reset enters each endorser in all three, and the change, set and get
// methods then find entries by that pointer. Both types save through a field table that replaces
// pointers by names or ids, so the parties or endorsers they are looked up in must exist before
// loading.
TEndorsementOffer::TEndorsementOffer(TLeader* offeringCandidate, TEndorser* offeredTo,
                                     std::unique_ptr<TNumberList<int>> offeredPips)
    : candidate(offeringCandidate), endorser(offeredTo), pips(std::move(offeredPips))
{
}

TEndorsementOffer::TEndorsementOffer() = default;

TEndorsementOffer::~TEndorsementOffer() = default;

namespace {

using TEndorsementOfferCursor = TContextCursor<const TParties*>;
using TEndorsementOfferField = TSavedField<TEndorsementOffer, TEndorsementOfferCursor>;

constexpr TEndorsementOfferField EndorsementOfferFields[] = {
    TEndorsementOfferField::Ref<&TEndorsementOffer::candidate, links::TLeaderByName>("candidate"),
    // An offer without a candidate writes no PIPs.
    TEndorsementOfferField::Part(
        "pips",
        [](const TEndorsementOffer& o, TStringList& l) {
            TLineWriter out(l);
            // Called in both cases, with null for no list, because the loader calls ReadLeaderList
            // without a condition.
            links::WriteLeaderList(out, o.candidate ? o.pips.get() : nullptr);
        },
        [](TEndorsementOffer& o, TEndorsementOfferCursor& in) { o.pips = links::ReadLeaderList(in, in.context); }),
};

}  // namespace

void TEndorsementOffer::Save(TStringList& lines) const { SaveFields(lines, *this, EndorsementOfferFields); }

int TEndorsementOffer::Load(const TStringList& lines, int i, TEndorser* owner, const TParties* parties)
{
    // The endorser is not among the saved fields, so the owner passed in supplies it.
    endorser = owner;
    TEndorsementOfferCursor in(lines, i, parties);
    LoadFields(in, *this, EndorsementOfferFields);
    return in.Index();
}

EndorserOfferBox::EndorserOfferBox(const TEndorsersBox* endorsers)
{
    Reset(endorsers);
}

EndorserOfferBox::EndorserOfferBox() = default;

// Rebuilds the three lists with the same endorsers in the same order, all at 0. The keys are
// pointers into the box passed in, so once that box drops its endorsers these lists need a new
// Reset or Load.
void EndorserOfferBox::Reset(const TEndorsersBox* endorsers)
{
    pipsOffered.Clear();
    progress.Clear();
    influenceCPs.Clear();
    if (!endorsers) return;
    for (int k = 0; k < endorsers->GetCount(); ++k) {
        TEndorser* endorser = endorsers->Get(k);
        pipsOffered.Add(0, endorser);
        progress.Add(0, endorser);
        influenceCPs.Add(0, endorser);
    }
}

// With 1 PIP and progress 3, adding with amount 4 gives 2 and 7, and removing with amount 4 brings
// back 1 and 3. Removing at 0 PIPs changes neither number. Progress itself has no lower limit
// here, so a removal should pass the amount that was added.
void EndorserOfferBox::ChangeOffer(const TEndorser* endorser, bool add, int amount)
{
    const int offered = pipsOffered.IndexOfObject(endorser);
    if (offered < 0) return;
    // Relies on Reset having entered the endorser in both lists; only the first lookup is tested.
    const int entry = progress.IndexOfObject(endorser);
    if (add) {
        pipsOffered.SetNumber(offered, pipsOffered.GetNumber(offered) + 1);
        progress.SetNumber(entry, progress.GetNumber(entry) + amount);
    } else if (pipsOffered.GetNumber(offered) != 0) {
        pipsOffered.SetNumber(offered, pipsOffered.GetNumber(offered) - 1);
        progress.SetNumber(entry, progress.GetNumber(entry) - amount);
    }
}

void EndorserOfferBox::ChangeInfluenceCPs(const TEndorser* endorser, bool add)
{
    const int entry = influenceCPs.IndexOfObject(endorser);
    if (entry < 0) return;
    const int value = influenceCPs.GetNumber(entry);
    if (add) influenceCPs.SetNumber(entry, value + 1);
    else if (value != 0) influenceCPs.SetNumber(entry, value - 1);
}

// Stores the value as given, whereas ChangeInfluenceCPs moves it by one.
void EndorserOfferBox::SetInfluenceCPs(const TEndorser* endorser, int value)
{
    influenceCPs.SetNumber(influenceCPs.IndexOfObject(endorser), value);
}

int EndorserOfferBox::GetInfluenceCPs(const TEndorser* endorser) const
{
    return influenceCPs.GetNumber(influenceCPs.IndexOfObject(endorser));
}

int EndorserOfferBox::GetPIPsOffered(const TEndorser* endorser) const
{
    return pipsOffered.GetNumber(pipsOffered.IndexOfObject(endorser));
}

int EndorserOfferBox::GetProgress(const TEndorser* endorser) const
{
    return progress.GetNumber(progress.IndexOfObject(endorser));
}

void EndorserOfferBox::SetProgress(const TEndorser* endorser, int value)
{
    progress.SetNumber(progress.IndexOfObject(endorser), value);
}

namespace {

/** An endorser of the game by its id. */
struct TEndorserById {
    // A pointer means nothing in a later run, so the id takes its place in the saved lines; a null
    // endorser has no key.
    static links::TKey Key(const TEndorser* endorser) { return endorser ? links::TKey(endorser->id) : std::nullopt; }
    static TEndorser* Find(const TEndorsersBox* endorsers, const links::TKey& id)
    {
        // A missing box or key gives null, as does an id the box does not know.
        return endorsers && id ? endorsers->FindById(*id) : nullptr;
    }
};

using TOfferBoxCursor = TContextCursor<const TEndorsersBox*>;
using TOfferBoxField = TSavedField<EndorserOfferBox, TOfferBoxCursor>;

constexpr TOfferBoxField OfferBoxFields[] = {
    TOfferBoxField::KeyedList<&EndorserOfferBox::pipsOffered, TEndorserById>("pipsOffered", AnyInt),
    TOfferBoxField::KeyedList<&EndorserOfferBox::progress, TEndorserById>("progress", AnyInt),
    TOfferBoxField::KeyedList<&EndorserOfferBox::influenceCPs, TEndorserById>("influenceCPs", AnyInt),
};

}  // namespace

void EndorserOfferBox::Save(TStringList& lines) const { SaveFields(lines, *this, OfferBoxFields); }

// Looks the saved ids up in the game's endorsers, so those must be loaded before this.
int EndorserOfferBox::Load(const TStringList& lines, int i, const TGameXml* game)
{
    TOfferBoxCursor in(lines, i, links::Endorsers(game));
    LoadFields(in, *this, OfferBoxFields);
    return in.Index();
}
