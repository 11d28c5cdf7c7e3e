/** @file Every activity reader rejects a cut-off saved game instead of reading past its end. */
#include <functional>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/convention.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/economy.h"
#include "data/activities/electoral_strategy.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/activities/interviewer.h"
#include "data/activities/news.h"
#include "data/activities/offer.h"
#include "data/activities/research.h"
#include "data/activities/scenario_events.h"
#include "data/activities/spies.h"
#include "helpers/saved_lines.h"
#include "support/test_world.h"

namespace {

// Cuts saved activities off at every possible length and expects the readers to raise
// ESavedGameError. The first test builds one object of each kind, mostly with a nested entry, and
// describes it as a case with a save and a load function. One loop then saves each object, reads
// it back whole and reads all its shorter beginnings. The second test feeds readers counts that
// cannot be true. The objects refer to each other and to the world, so the order in which they are
// built matters.
struct TReaderCase {
    const char* name;
    std::function<void(TStringList&)> save;
    std::function<int(const TStringList&)> load;
};

TEST(ActivityReaders, CutOffLinesRaiseSavedGameErrors)
{
    TTestWorld world;
    TGameXml* game = &world.game;

    TAdTypes kinds;
    auto kind = std::make_unique<TAdType>();
    kind->AddQuality("LOW", 1, 2, 3);
    kind->broadcastCosts.Add(4, world.n1);
    // Taken before the move, because kind no longer holds the ad type afterwards and the ad below
    // needs to refer to it.
    TAdType* tv = kind.get();
    kinds.Add(std::move(kind));
    AdBox ads(game);
    ads.AddAd(world.ann->player, tv, 0, {world.n1, world.n2}, world.n1, false);
    std::vector<std::unique_ptr<TEndorser>> list;
    TNumberList<int> momentum;
    momentum.Add(1, world.n1);
    list.push_back(std::make_unique<TEndorser>("e", world.taxes, 1, 2, "E", false, 0, 3, "", false,
                                               TStringList({"N1"}), momentum, momentum, momentum));
    // The offer keeps a plain pointer to its endorser. Moving the list into the endorsers box
    // later moves the owning pointers but not the endorser itself, so the address stays good.
    list[0]->offers.push_back(std::make_unique<TEndorsementOffer>(world.ann, list[0].get(),
                                                                  std::make_unique<TNumberList<int>>()));
    list[0]->offers[0]->pips->Add(1, world.ann);
    // Must happen before the offer box is made and before any reader runs, since they take the
    // endorsers from here or through the game.
    world.game.endorsers = std::make_unique<TEndorsersBox>(std::move(list), game);
    const TEndorsersBox& endorsers = *world.game.endorsers;
    EndorserOfferBox offers(&endorsers);
    TScenarioEvents events(game);
    auto event = std::make_unique<TScenarioEvent>();
    // With a condition, an outcome and an effect inside it, cuts also fall within the nested parts
    // of the event.
    event->AddCondition(std::make_unique<TEventCondition>(0));
    auto outcome = std::make_unique<TEventOutcome>();
    outcome->AddEffect(std::make_unique<TEventOutcomeEffect>());
    event->AddOutcome(std::move(outcome));
    events.AddScriptedEvent(std::move(event));
    HQ hq(world.ann->player, 1, 2, game);
    TElectoralStrategy strategy(world.root);
    TInterviewer interviewer;
    TResearch research;
    research.StartProject(world.taxes, world.bob->player, TResearchKind::Scandal, world.n1);
    TScandal scandal(world.taxes, world.bob->player, world.n1, 3);
    SpiesBox spies(5);
    spies.AddSpy(world.bob->player);
    TCrusader crusader(TStringList({"N1"}));
    crusader.unitBonuses.Add("N1=1");
    TConvention convention;
    TDebate debate;
    TEconomy economy;
    economy.AddTarget(std::make_unique<TEconomyTarget>());
    TNewsBox news(game);
    news.AddStory(world.ann->player, world.taxes, 3, 1, "h", TStoryKind::General);
    TOffer offer(world.ann, world.bob,
                 std::make_unique<TNumberList<int>>(), 1, true, false, false, false, false, false, false, true);
    offer.pipsGiven->Add(2, world.ann);
    const TParties* parties = world.game.parties.get();

    // The lambdas hold references to the objects above, which therefore have to live as long as
    // this table. Each load builds a new object, so a read that broke off halfway leaves nothing
    // behind for the next one.
    const TReaderCase cases[] = {
        {"ad types", [&](TStringList& l) { kinds.Save(l); },
         [&](const TStringList& l) { return TAdTypes().Load(l, 0, world.root); }},
        {"ad box", [&](TStringList& l) { ads.Save(l); }, [&](const TStringList& l) { return AdBox(game).Load(l, 0, game); }},
        {"endorsers", [&](TStringList& l) { endorsers.Save(l); },
         [&](const TStringList& l) { return TEndorsersBox(game).Load(l, 0, parties, game); }},
        {"offer box", [&](TStringList& l) { offers.Save(l); },
         [&](const TStringList& l) { return EndorserOfferBox().Load(l, 0, game); }},
        {"events", [&](TStringList& l) { events.Save(l); },
         [&](const TStringList& l) { return TScenarioEvents(game).Load(l, 0, game); }},
        {"headquarters", [&](TStringList& l) { hq.Save(l); },
         [&](const TStringList& l) { return HQ(nullptr).Load(l, 0, nullptr, game); }},
        {"strategy", [&](TStringList& l) { strategy.Save(l); },
         [&](const TStringList& l) { return TElectoralStrategy().Load(l, 0, world.root); }},
        {"interviewer", [&](TStringList& l) { interviewer.Save(l); },
         [&](const TStringList& l) { return TInterviewer().Load(l, 0); }},
        {"research", [&](TStringList& l) { research.Save(l); },
         [&](const TStringList& l) { return TResearch().Load(l, 0, game); }},
        {"scandal", [&](TStringList& l) { scandal.Save(l); },
         [&](const TStringList& l) { return TScandal().Load(l, 0, game); }},
        {"spies", [&](TStringList& l) { spies.Save(l); }, [&](const TStringList& l) { return SpiesBox().Load(l, 0, game); }},
        {"crusader", [&](TStringList& l) { crusader.Save(l); },
         [&](const TStringList& l) { return TCrusader().Load(l, 0, world.root); }},
        {"convention", [&](TStringList& l) { convention.Save(l); },
         [&](const TStringList& l) { return TConvention().Load(l, 0); }},
        {"debate", [&](TStringList& l) { debate.Save(l); }, [&](const TStringList& l) { return TDebate().Load(l, 0); }},
        {"economy", [&](TStringList& l) { economy.Save(l); }, [&](const TStringList& l) { return TEconomy().Load(l, 0); }},
        {"news", [&](TStringList& l) { news.Save(l); }, [&](const TStringList& l) { return TNewsBox(game).Load(l, 0, game); }},
        {"offer", [&](TStringList& l) { offer.Save(l); }, [&](const TStringList& l) { return TOffer().Load(l, 0, parties); }},
    };
    for (const TReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList lines;
        c.save(lines);
        // The whole save must be read to its last line first. Otherwise a reader that fails on
        // good lines would pass the cuts below for the wrong reason.
        EXPECT_EQ(c.load(lines), lines.Count());
        // Runs down to no lines at all. A debate, for example, saves 4 lines, so it is read with
        // 3, 2, 1 and 0 of them.
        for (int cut = lines.Count() - 1; cut >= 0; --cut) {
            SCOPED_TRACE(cut);
            TStringList part(std::vector<std::string>(lines.Lines().begin(), lines.Lines().begin() + cut));
            // The type of the error counts: a standard exception from an index or a conversion
            // would fail the test as much as no exception.
            EXPECT_THROW(c.load(part), ESavedGameError);
        }
    }
}

TEST(ActivityReaders, CountsLargerThanTheFileAreRejected)
{
    TTestWorld world;
    // The count still fits a 32-bit int, so reading the number succeeds and the reader has to
    // reject it because only two lines follow. Reserving memory for it first could raise a
    // different error.
    const TStringList huge({"2000000000", "1", "2"});
    EXPECT_THROW(TResearch().Load(huge, 0, &world.game), ESavedGameError);
    EXPECT_THROW(TNewsBox(&world.game).Load(huge, 0, &world.game), ESavedGameError);
    EXPECT_THROW(TElectoralStrategy().Load(huge, 0, world.root), ESavedGameError);
    // A negative count must not pass as an empty list, which a plain loop up to the count would
    // make of it.
    const TStringList negative({"-1"});
    EXPECT_THROW(SpiesBox().Load(negative, 0, &world.game), ESavedGameError);
    // Text in place of a count must raise the same saved game error, not be taken as 0 as in the
    // crusaders' bonus lines.
    const TStringList word({"many"});
    EXPECT_THROW(TEconomy().Load(word, 0), ESavedGameError);
}

}  // namespace
