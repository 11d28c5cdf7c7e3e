/** @file Games for the screens' review pictures: a scenario on its first day or later in a campaign. */
#pragma once

#include <memory>
#include <string>

#include <QObject>

#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_entry.h"
#include "user_interface/kit/null_screen_opener.h"

class TGameXml;
class TScreenForm;

/**
 * The scenario's game on its first day, or after `rounds` rounds with every party played by the
 * computer (each party's control is given back after), with the first player to move. The random
 * source is seeded first, so the same game comes out each time. Null when the scenario cannot be read.
 */
std::unique_ptr<TGameXml> ReviewGame(const std::string& scenarioFolder, int rounds);

/** The record a screen reads, for the game's first player over the whole country. */
void FillReviewRecord(TMainScreenState& state, TGameXml& game, const std::string& scenarioFolder);

/** A review game, the record its screen reads, the opener the screen is given, and the screen built on it. */
struct TReviewGame : QObject {
    TReviewGame();
    ~TReviewGame() override;

    std::unique_ptr<TGameXml> game;
    TMainScreenState state;
    TNullScreenOpener opener;
    std::unique_ptr<TScreenForm> screen;
};

/**
 * A review (of `Review`, a TReviewGame or one holding more) on the scenario's game after `rounds`
 * rounds played by the computer (see ReviewGame), with its record filled; without a game when the
 * scenario cannot be read.
 */
template <class Review = TReviewGame>
std::shared_ptr<Review> OpenGame(const TScreenContext& context, int rounds = 0)
{
    auto review = std::make_shared<Review>();
    review->game = ReviewGame(context.scenarioFolder, rounds);
    if (review->game) FillReviewRecord(review->state, *review->game, context.scenarioFolder);
    return review;
}

/** Shows the review's screen and hands it to the registry. */
TBuiltScreen Shown(const std::shared_ptr<TReviewGame>& review);
