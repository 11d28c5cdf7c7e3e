/**
 * @file What the region, strategy and polls screens take from the window that opens them: the
 * game, the view switches, the scenario's picture folder, and the screens they open in turn.
 * The main window fills one from itself; tests fill one by hand and record what is opened.
 */
#pragma once

#include <string>
#include <vector>

class QWidget;
class TAdCampaign;
class TGameXml;
class TParty;
class TPoliticalUnit;

class TRegionsHost {
public:
    virtual ~TRegionsHost() = default;

    TGameXml* game = nullptr;
    /** The main window's primaries-mode value (1: the party's primaries are shown). */
    int primariesMode = 0;
    /** The preferences view of the polls (the two-party-preferred view). */
    bool preferentialView = false;
    /** The party the main window shows in its primaries view. */
    TParty* displayedParty = nullptr;
    /** The scenario's own screen pictures, ending with "/". */
    std::string graphicsFolder;

    /** The preferences view was switched: the opener recounts the current player's polls in it. */
    virtual void ShowNationalView() {}
    virtual void OpenPlatform(QWidget* /*owner*/, TPoliticalUnit* /*region*/, bool /*momentumPage*/) {}
    virtual void OpenAdvertising(QWidget* /*owner*/, TPoliticalUnit* /*region*/) {}
    virtual void OpenEndorsers(QWidget* /*owner*/, TPoliticalUnit* /*region*/) {}
    virtual void OpenResearch(QWidget* /*owner*/, TPoliticalUnit* /*region*/) {}
    /** The region screen for a row of the strategy table, walking the table's rows; modal. */
    virtual void OpenRegion(QWidget* owner, TPoliticalUnit* parent, TPoliticalUnit* region,
                            const std::vector<TPoliticalUnit*>* walk);
};
