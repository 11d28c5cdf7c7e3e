/**
 * @file TspinMeistersForm: one day's news as the front page of a paper. On the latest day's page
 * the player puts command points on stories to spin them, or, from a crusader's panel, sends the
 * crusader to spin one. Older pages are read only.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include <QPoint>

#include "platform/sinks.h"
#include "platform/ui/image_list.h"
#include "platform/ui/timer.h"
#include "user_interface/kit/screen_frame.h"

struct TMainScreenState;
class TCrusader;
class TGameXml;
class TNewsBox;
class TNewsStory;
class TPlayer;
class TScreenOpener;

class TspinMeistersForm : public TScreenForm {
public:
    static constexpr int Rows = 3;
    enum Id : int {
        bannerImage, dateLabel, volumeNumberLabel,
        HUDShape0, HUDShape1, HUDShape2,
        headlineLabel0, headlineLabel1, headlineLabel2,
        whoAboutLabel0, whoAboutLabel1, whoAboutLabel2,
        profileTextLabel0, profileTextLabel1, profileTextLabel2,
        profileLabel0, profileLabel1, profileLabel2,
        spinTextLabel0, spinTextLabel1, spinTextLabel2,
        spinLabel0, spinLabel1, spinLabel2,
        powerTextLabel0, powerTextLabel1, powerTextLabel2,
        powerLabel0, powerLabel1, powerLabel2,
        issueFocusLabel0, issueFocusLabel1, issueFocusLabel2,
        CPLabel0, CPLabel1, CPLabel2,
        playerImage0, playerImage1, playerImage2,
        issueButton0, issueButton1, issueButton2,
        // The image buttons, in the order of their pictures.
        decreaseCPButton0, decreaseCPButton1, decreaseCPButton2,
        increaseCPButton0, increaseCPButton1, increaseCPButton2,
        NextNewsBoxButton, PreviousNewsBoxButton,
        ControlCount
    };

    /**
     * The page of the game's current player (a game must be in play); from the crusader panel
     * (the record's activity owner is a crusader) the spin buttons send the selected crusader
     * instead of spending command points.
     */
    TspinMeistersForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    /** Set by the opener before showing: the news box shown first. */
    int newsBoxIndex = 0;

    void increaseCPLabel0Click(int row);
    void decreaseCPLabel0Click(int row);
    void NextNewsBoxButtonClick();
    void PreviousNewsBoxButtonClick();
    void bringToFrontTimerTimer() { BringToFront(); }

    TTimer bringToFrontTimer;

    std::string Text(int id) const { return Control(id).Caption(); }
    bool IsOn(int id) const { return !Control(id).ShowHint; }
    int FontSize(int id) const { return Control(id).Font.Size; }
    /** The torn outline of the page. */
    const std::vector<QPoint>& Outline() const { return outline_; }

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;
    void FormShow() override;
    void FormKeyPress(char& key) override;
    void FormMouseDown(TMouseButton, TShiftState, int, int) override {}
    void FormMouseMove(TShiftState, int, int) override {}
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormClose() override { bringToFrontTimer.SetEnabled(false); }
    void doneImageClick() override { SetModalResult(mrOk); }

private:
    void refresh();
    void fillRow(int row, TNewsStory& story);
    void clearRow(int row);
    void fitHeadline(int row);
    void setMasthead();
    void setPagingButtons();
    void shapeWindow();
    void ShowChanges() override;
    bool latestBox() const;
    /** A refusal's message is shown with the timer stopped, so the page does not cover it. */
    template <typename F>
    void WithTimerStopped(F action);

    TMainScreenState& state_;
    TGameXml& game_;
    TPlayer* player_ = nullptr;
    /** The crusader who spins for the player, when the record's activity is a crusader's. */
    TCrusader* crusader_ = nullptr;
    TNewsBox* box_ = nullptr;
    std::vector<QPoint> outline_;
    struct TDesign {
        int size, height, top;
    };
    std::array<TDesign, Rows> headlineDesign_{};
    TImageList buttonIconImageList;
};
