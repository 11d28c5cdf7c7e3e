/** @file The options window: the five switches and the game menu. */
#pragma once

#include "platform/ui/widgets.h"
#include "user_interface/kit/options_result.h"
#include "user_interface/kit/screen_frame.h"

class TmainForm;

/**
 * Fast forward to the nomination belongs to a primaries campaign, which the set-up screens never
 * start: its button stays hidden, its handler ready.
 */
inline constexpr bool FastForwardReachable = false;

/**
 * Check boxes for the switches (each change rewrites the options file) and the menu buttons,
 * which close the window with a TOptionsResult. The caller acts on the code.
 */
class ToptionsForm : public TScreenForm {
public:
    /** The main window holds the switches; its game (none from the start screen) decides fast forward. */
    ToptionsForm(QWidget* owner, TmainForm* main);

    TCheckBox* soundCheckBox;
    TCheckBox* hoverHelpCheckBox;
    TCheckBox* showPercentageChangesCheckBox;
    TCheckBox* AutoSaveCheckBox;
    TCheckBox* OnlineHelpCheckBox;
    TButton* newGameButton;
    TButton* quitButton;
    TButton* loadGameButton;
    TButton* saveGameButton;
    TButton* highscoresButton;
    TButton* FastForwardButton;
    /** Hidden: the game has no help window to open; they report help and online help. */
    TButton* helpButton;
    TButton* onlineHelpButton;

    void quitButtonClick();
    void newGameButtonClick();
    void FastForwardButtonClick();
    /** Writes the file from the check boxes and copies the switches into the main window. */
    void saveOptions();
    /** The check box handlers; nothing happens while the window fills them. */
    void CheckBoxClick(TCheckBox* box);

protected:
    void ReadScreen() override;

private:
    TmainForm* main_;
    bool ready_ = false;
    TImageList buttonOn_;
    TImageList buttonOff_;
};
