/**
 * @file The campaign screens read the game when they are shown, not when they are built: a
 * screen built, then the game changed, then the screen shown, shows the changed game.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "engine/election_night.h"
#include "kit_fixture.h"
#include "platform/conversions.h"
#include "platform/files.h"
#include "support/temp_folder.h"
#include "user_interface/kit/review_game.h"
#include "user_interface/regions/constituency_form.h"
#include "user_interface/regions/poll_form.h"
#include "user_interface/regions/region_lists.h"
#include "user_interface/regions/strategic_form.h"
#include "user_interface/results/election_form.h"
#include "user_interface/results/prediction_form.h"
#include "user_interface/results/winner_form.h"

namespace {

// Runs one table of cases against the campaign screens. Each case builds a screen on a freshly
// opened game, changes the game or the record it shares with the screen, shows the screen, and
// compares what it displays with a value taken after the change. The order build, change, show is
// essential: a screen that copied its data while being built would still display the old value.
// The fixture sets the program folder and a temporary documents folder for the test and resets
// both afterwards.
class ScreenReadingTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        SetProgramFolder(HUSTINGS_PROGRAM_DIR);
        SetDocumentsFolder(documents.Path());
    }
    void TearDown() override
    {
        // Both folders are program-wide settings, so they are reset here, before the temporary
        // folder goes away; a later test would otherwise inherit a path that no longer exists.
        SetDocumentsFolder(std::nullopt);
        SetProgramFolder("");
        KitTest::TearDown();
    }

    // Destroyed with the fixture, hence after TearDown has stopped the program from using it.
    TTempFolder documents;
};

template <class Form>
Form& As(TScreenForm& screen)
{
    // The cast is to a reference, so a screen of the wrong type throws std::bad_cast and fails the
    // test instead of yielding a null pointer.
    return dynamic_cast<Form&>(screen);
}

/** "party" when the constituency's first row names a party, "leader" when it names a leader. */
std::string FirstRowKind(const TGameXml& game, const TConstituencyForm& form)
{
    // Needs a form that has at least one row, which here means one that was already shown. A name
    // that matches no party's abbreviation counts as a leader's.
    const std::string& name = form.Rows()[0].text[TRegionRow::Name];
    for (const auto& party : game.parties->parties)
        if (party->abbreviation == name) return "party";
    return "leader";
}

TEST_F(ScreenReadingTest, AScreenBuiltBeforeTheGameChangesShowsTheChangedGame)
{
    struct Case {
        const char* screen;
        std::function<std::unique_ptr<TScreenForm>(TReviewGame&)> build;
        /** What changes in the game (or the record) between building and showing. */
        std::function<void(TReviewGame&)> change;
        std::function<std::string(TReviewGame&, TScreenForm&)> shown;
        // Called after the change, so it may compute its answer from the game as it then stands.
        std::function<std::string(TReviewGame&)> expected;
    };
    const Case cases[] = {
        {"polls: the private poll's margin",
         [](TReviewGame& r) { return std::make_unique<TpollForm>(nullptr, r.state, r.opener); },
         [](TReviewGame& r) { r.game->settings.privatePollMargin += 3; },
         [](TReviewGame&, TScreenForm& s) { return As<TpollForm>(s).Text(TpollForm::Label5); },
         [](TReviewGame& r) {
             // Built from the changed margin: a margin of 4 at building would be 7 by now, and the
             // caption would have to contain "(+- 7%)".
             return "Do private polling? (+- " + IntToStr(r.game->settings.privatePollMargin) + "%)";
         }},
        {"prediction: the primaries toggle follows the game's primaries",
         [](TReviewGame& r) { return std::make_unique<TPredictionForm>(nullptr, r.state, r.opener); },
         [](TReviewGame& r) { r.game->primariesOn = !r.game->primariesOn; },
         [](TReviewGame&, TScreenForm& s) {
             return std::string(As<TPredictionForm>(s).IsOn(TPredictionForm::TogglePrimariesButton) ? "on" : "off");
         },
         [](TReviewGame& r) { return std::string(r.game->primariesOn ? "on" : "off"); }},
        {"prediction: the primaries view opens on the current player's party",
         [](TReviewGame& r) {
             // Set before building, so that the current player is the only thing that changes
             // between building and showing.
             r.state.pollMode = TPollView::Primaries;
             return std::make_unique<TPredictionForm>(nullptr, r.state, r.opener);
         },
         [](TReviewGame& r) { r.game->currentPlayer = r.game->players.back().get(); },
         [](TReviewGame&, TScreenForm& s) { return As<TPredictionForm>(s).Text(TPredictionForm::PartyNameLabel); },
         [](TReviewGame& r) { return r.game->currentPlayer->candidate->party->nameNoun; }},
        {"election night: the candidates still in the race",
         [](TReviewGame& r) {
             return std::make_unique<TelectionForm>(nullptr, r.state, r.opener, TBitmap(501, 381, clWhite));
         },
         [](TReviewGame& r) { r.game->players.back()->outOfRace = true; },
         [](TReviewGame&, TScreenForm& s) {
             std::string names;
             // Joining the names with semicolons makes the comparison cover the order as well as
             // the membership: with players A, B and C and the last one out, both sides must give
             // "A;B;".
             for (const TLeader* candidate : As<TelectionForm>(s).Night().Candidates())
                 names += candidate->lastname + ";";
             return names;
         },
         [](TReviewGame& r) {
             std::string names;
             for (const auto& player : r.game->players)
                 if (!player->outOfRace) names += player->candidate->lastname + ";";
             return names;
         }},
        {"winner: the office won",
         [](TReviewGame& r) {
             auto winner = std::make_unique<TwinnerForm>(nullptr, *r.game, "");
             // The result is handed over before the office is renamed, so the line can name the
             // Governor only if it is worded when the screen is shown.
             winner->setResult(64, false, "A. Candidate", 40, 52, true);
             return winner;
         },
         [](TReviewGame& r) { r.game->settings.politicalNames.position = "Governor"; },
         [](TReviewGame&, TScreenForm& s) { return As<TwinnerForm>(s).Line2(); },
         [](TReviewGame&) { return std::string("Rule well, Mr. Governor."); }},
        {"constituency: the record's poll view",
         [](TReviewGame& r) {
             auto form = std::make_unique<TConstituencyForm>(nullptr, r.state, r.opener);
             form->parentRegion = r.game->root.get();
             return form;
         },
         [](TReviewGame& r) { r.state.pollMode = TPollView::Primaries; },
         [](TReviewGame& r, TScreenForm& s) { return FirstRowKind(*r.game, As<TConstituencyForm>(s)); },
         [](TReviewGame&) { return std::string("leader"); }},
        {"strategy: the record's poll view sorts by the soonest primary",
         [](TReviewGame& r) { return std::make_unique<TStrategicForm>(nullptr, r.state, r.opener); },
         [](TReviewGame& r) { r.state.pollMode = TPollView::Primaries; },
         [](TReviewGame&, TScreenForm& s) { return IntToStr(As<TStrategicForm>(s).SortOrder()); },
         [](TReviewGame&) { return IntToStr(soSoonest); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Opened anew for each case, so that one case's change cannot leak into the next.
        auto review = OpenGame(TScreenContext{std::string(HUSTINGS_PROGRAM_DIR) + "/scenarios/Solvenna"});
        ASSERT_NE(review->game, nullptr);
        // The cases that use the last player need a second one: with a single player, making the
        // last one current would change nothing, and taking it out would leave no candidates.
        ASSERT_GE(review->game->players.size(), 2u);
        // Declared after the review game and so destroyed before it, which matters because the
        // screens are built on its state, opener and game.
        std::unique_ptr<TScreenForm> screen = c.build(*review);
        c.change(*review);
        screen->Show();
        EXPECT_EQ(c.shown(*review, *screen), c.expected(*review));
    }
}

}  // namespace
