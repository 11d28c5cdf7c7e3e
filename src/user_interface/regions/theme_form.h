/**
 * @file TthemeForm: the current player's campaign theme — three slots, each an issue and the
 * player it is aimed at (the player itself, or a rival it attacks) — with each slot's bonus and
 * its progress towards the next level, and the list of every player's themes.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/sinks.h"
#include "user_interface/kit/screen_frame.h"

struct TMainScreenState;
class TIssue;
class TScreenOpener;
class TPlayer;
class Theme;
class TImageList;

/** The main window's pick dialogs as the themes screen asks them; none is no choice. */
struct TThemePicks {
    std::function<TPlayer*(const std::string& prompt)> pickPlayer;
    std::function<TIssue*(const std::string& prompt)> pickIssue;
};

/**
 * The opener's pick dialogs as the themes screen asks them: a player, and an issue among those of
 * the nation that are not local, without scores.
 */
TThemePicks ThemePicksOf(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

/** One line of the players' themes list: "Name (issue / target, ...)", the current player's name in capitals. */
std::string PlayerThemesLine(const TPlayer& player, const TPlayer* current);

class TthemeForm : public TScreenForm {
public:
    static constexpr int Slots = 3;
    enum Id : int {
        backgroundImage, backgroundShape, themeImage0, themeImage1, themeImage2, backShape0, backShape1, backShape2,
        themeTitleLabel, bonusTitleLabel, progressTitleLabel, focusLabel0, focusLabel1, focusLabel2, bonusLabel0,
        bonusLabel1, bonusLabel2, helpLabel,
        // The image buttons, in the order of their pictures and of the hit test.
        DoneButton, ChangeButton1, ChangeButton2, ChangeButton3, AllButton, ControlCount
    };

    /** Not owned: the main window's record and its pick dialogs. */
    TthemeForm(QWidget* owner, TMainScreenState& state, TThemePicks picks);

    /** The issues' pictures, by issue index (not owned); none takes the main window's. */
    const TImageList* issuePictures = nullptr;

    void ChangeButton1Click() { changeThemeSlot(0); }
    void ChangeButton2Click() { changeThemeSlot(1); }
    void ChangeButton3Click() { changeThemeSlot(2); }
    void AllButtonClick();
    void DoneButtonClick() { SetModalResult(mrOk); }
    void changeThemeSlot(int slot);
    void Refresh();

    std::string Text(int id) const { return Control(id).Caption(); }
    TColor TextColour(int id) const { return Control(id).Font.Color; }
    /** The text under a slot's progress bar. */
    std::string ProgressText(int slot) const;

    static constexpr const char* DefaultHint =
        "Theme Bonus progress increases randomly over time. Maximum Theme Bonus is +";

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;

private:
    TMainScreenState& state_;
    TThemePicks picks_;
    TPlayer* player_ = nullptr;
    Theme* theme_ = nullptr;
};
