/**
 * @file The start screen: the start picture with a quotation rising through its strip, new game,
 * load game, high scores, updates, about, help, options and exit.
 */
#pragma once

#include <memory>

#include "platform/ui/timer.h"
#include "user_interface/kit/screen_frame.h"
#include "user_interface/kit/setup_choice.h"
#include "user_interface/setup/start_text.h"

struct TMainScreenState;
class TScreenOpener;
class TselectScenarioForm;

/**
 * Before the program's first start screen: the warning that text might not fit a system font
 * larger than the normal 96 dots per inch.
 */
void WarnOfLargeSystemFonts();

/** 800 by 600, cut corners; ends with a TSetupChoice: a new game is set up, exit, or a game was loaded. */
class TstartForm : public TScreenForm {
public:
    enum TControlId : int {
        BackgroundImage, scrollingTextImage, ContactImage, versionLabel, creditLabel1, creditLabel2, helpInfoLabel,
        ContactLabel, helpLabel, newGameButton, loadGameButton, highscoresButton, exitButton, aboutButton,
        helpButton, optionsButton, UpdateButton, ControlCount
    };

    /** The record and the opener are not owned and must outlive the screen. */
    TstartForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);
    ~TstartForm() override;

    /** The scenario selection this start screen opens (created with it). */
    TselectScenarioForm& ScenarioSelection() const { return *scenarioSelection_; }

    // Handlers.
    void newGameButtonClick();
    void loadGameButtonClick();
    void highscoresButtonClick();
    void aboutButtonClick();
    void helpButtonClick();
    void exitButtonClick();
    void optionsButtonClick();
    void UpdateButtonClick();
    void ContactImageClick();
    void scrollingTextTimerTimer();
    void KeyPress(char key);

    const TStartQuotation& Quotation() const { return quotation_; }
    const TQuotationScroll& Scroll() const { return scroll_; }
    bool Scrolling() const { return scrollingTextTimer_.Enabled(); }
    const TLabel& LabelAt(TControlId id) const { return LabelOf(id); }
    const TBitmap& Strip() const { return strip_; }

protected:
    void FormShow() override;
    void FormKeyPress(char& key) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void DrawContent(TCanvas& canvas) override;

private:
    void loadStartText();
    void refillStrip();
    void playDrumRoll() const;

    void finish(TSetupChoice choice);

    TMainScreenState& state_;
    TScreenOpener& opener_;
    std::unique_ptr<TselectScenarioForm> scenarioSelection_;
    TStartQuotation quotation_;
    TQuotationScroll scroll_;
    TBitmap strip_;
    TBitmap whiteText_;
    TBitmap greyText_;
    TTimer scrollingTextTimer_;
};
