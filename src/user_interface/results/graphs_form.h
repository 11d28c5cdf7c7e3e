/**
 * @file TgraphsForm: how the race in the main window's selected region developed over the poll
 * snapshots — the seats each party (or, in the primaries view, each candidate of one party)
 * led in each — with the rivals to draw chosen from a list. It changes nothing in the game.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/widgets.h"
#include "user_interface/kit/screen_frame.h"
#include "user_interface/kit/main_screen_state.h"

class TLeader;
class TParty;
class TPollData;

/** What one entry of the list, or one line of the graph, stands for. */
struct TGraphSubject {
    const TParty* party = nullptr;
    const TLeader* candidate = nullptr;
    bool operator==(const TGraphSubject&) const = default;
};

class TgraphsForm : public TScreenForm {
public:
    enum Id : int {
        Shape1, graphImage, partyImage, AllImage, NoneImage, TogglePrimariesImage, previousPartyImage, nextPartyImage,
        ControlCount
    };

    /** The main window's game, selected region, displayed party and views; the graph's own view starts as its. */
    TgraphsForm(QWidget* owner, const TMainScreenState& state, const std::string& graphicsFolder,
                const std::string& daysLeftText);

    TListBox* PlayersListBox;

    void RedrawGraphButtonClick();
    void PlayersListBoxClick() { RedrawGraphButtonClick(); }
    void AddAllButtonClick() { SelectAll(true); }
    void AddNoneButtonClick() { SelectAll(false); }
    void TogglePrimariesButtonClick();
    void previousPartyImageMouseUp();
    void nextPartyImageMouseUp();

    const TParty* ShownParty() const { return shownParty_; }
    const std::vector<TGraphSubject>& Entries() const { return entries_; }
    const std::vector<TGraphSubject>& Lines() const { return lines_; }
    /** Each line's points (seats led per snapshot), the white line of the seats too close to call last. */
    const std::vector<std::vector<int>>& LinePoints() const { return points_; }
    bool IsOn(int id) const { return !Control(id).ShowHint; }

protected:
    void ReadScreen() override;

private:
    void SelectAll(bool on);
    void partyPanel();
    void buildList();
    int PartyIndex() const;

    const TMainScreenState& state_;
    std::string daysLeftText_;
    TPollView primariesView_ = TPollView::General;
    const TParty* shownParty_ = nullptr;
    std::vector<const TPollData*> snapshots_;
    std::vector<TGraphSubject> entries_;
    std::vector<TGraphSubject> lines_;
    std::vector<std::vector<int>> points_;
    TBitmap background_;
};
