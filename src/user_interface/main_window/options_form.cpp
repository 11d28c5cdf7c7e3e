/** @file The options window. */
#include "user_interface/main_window/options_form.h"

#include "data/game/game_xml.h"
#include "engine/players_work.h"
#include "helpers/messages.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/main_window/main_form.h"
#include "user_interface/main_window/options_file.h"

// Builds the options window, mirrors the main window's switches in check boxes and turns menu
// clicks into modal result codes. ReadScreen copies the switches in with ready_ false; after that
// a click runs CheckBoxClick, which calls saveOptions to write the file and apply the values to
// the main window at once. The menu handlers only set a result, some after a yes/no question, and
// the work itself is left to whoever opened the window.
ToptionsForm::ToptionsForm(QWidget* owner, TmainForm* main)
    : TScreenForm(owner, 276, 373), main_(main)
{
    Title = "Game Options";
    Color = clBlue;
    // The button faces are loaded with the window, as every skinned window does.
    KitGraphics().LoadImageList(buttonOn_, 137, 23,
                                {"quit-game", "new-game", "load-game", "save-game", "highscores", "fast-forward"},
                                ProgramFilePath("graphics/general/english/options/"), true, "-on.bmp");
    KitGraphics().LoadImageList(buttonOff_, 137, 23,
                                {"quit-game", "new-game", "load-game", "save-game", "highscores", "fast-forward"},
                                ProgramFilePath("graphics/general/english/options/"), true, "-off.bmp");
    // Holds the address of each member pointer, so one loop can create a button and store it in
    // the right member.
    struct TMenuRow {
        TButton** button;
        const char* caption;
        int top;
        std::function<void()> click;
    };
    const TMenuRow menu[] = {
        {&newGameButton, "New Game", 58, [this] { newGameButtonClick(); }},
        {&quitButton, "Quit Game", 90, [this] { quitButtonClick(); }},
        {&loadGameButton, "Load Game", 122, [this] { SetModalResult(orLoadGame); }},
        {&saveGameButton, "Save Game", 154, [this] { SetModalResult(orSaveGame); }},
        {&highscoresButton, "Highscores", 186, [this] { SetModalResult(orHighScores); }},
        {&FastForwardButton, "Fast Forward", 218, [this] { FastForwardButtonClick(); }},
        {&helpButton, "Help", 250, [this] { SetModalResult(orHelp); }},
        {&onlineHelpButton, "Online Help", 282, [this] { SetModalResult(orOnlineHelp); }},
    };
    for (const TMenuRow& row : menu) {
        *row.button = new TButton(this, row.caption);  // owned by the window
        SetWidgetBounds(**row.button, 72, row.top, 137, 23);
        (*row.button)->OnClick = row.click;
    }
    FastForwardButton->setVisible(FastForwardReachable);
    // Help would cover 250 to 273 and Online Help 282 to 305, where the check boxes from 256 down
    // are placed, so both must stay hidden while this layout stands.
    helpButton->hide();
    onlineHelpButton->hide();
    struct TBoxRow {
        TCheckBox** box;
        const char* caption;
        int top;
    };
    const TBoxRow boxes[] = {
        {&soundCheckBox, "Sound", 256},
        {&hoverHelpCheckBox, "Hover Help", 278},
        {&showPercentageChangesCheckBox, "Show +- On Map", 300},
        {&AutoSaveCheckBox, "Autosave Each Turn", 322},
        {&OnlineHelpCheckBox, "View Online Help (most recent) or Local Help (viewable off-line).", 344},
    };
    TFont font;
    font.Name = "Arial";
    font.SetSize(8);
    font.Color = clWhite;
    for (const TBoxRow& row : boxes) {
        TCheckBox* box = new TCheckBox(this, row.caption);  // owned by the window
        SetWidgetBounds(*box, 72, row.top, 180, 18);
        SetWidgetFont(*box, font);
        box->setStyleSheet("QCheckBox { color: white; background-color: #000040; }");
        // The pointer is captured by value because the row table ends with the constructor, while
        // the handler is called long after it.
        box->OnClick = [this, box] { CheckBoxClick(box); };
        *row.box = box;
    }
    // The hidden box still carries its switch: ReadScreen fills it and saveOptions writes it back,
    // so saving another option keeps the online help value.
    OnlineHelpCheckBox->hide();
}

void ToptionsForm::ReadScreen()
{
    // Guards against SetChecked raising OnClick, which would save a half-filled set of boxes.
    ready_ = false;
    if (main_) {
        AutoSaveCheckBox->SetChecked(main_->session.autosaveOption);
        soundCheckBox->SetChecked(main_->session.soundOption != 0);
        hoverHelpCheckBox->SetChecked(main_->session.hoverHelpOption != 0);
        OnlineHelpCheckBox->SetChecked(main_->session.onlineHelpOption);
        showPercentageChangesCheckBox->SetChecked(main_->state.showPercentages);
    }
    ready_ = true;
}

void ToptionsForm::quitButtonClick()
{
    // Answering No leaves the window open with no result set.
    if (AskYesNo("Are you sure you want to quit?")) SetModalResult(orQuit);
}

void ToptionsForm::newGameButtonClick()
{
    if (AskYesNo("Are you sure you want to start a new game?")) SetModalResult(orNewGame);
}

void ToptionsForm::FastForwardButtonClick()
{
    // A missing main window and a session without a game both give null here and end in the
    // explanatory message.
    const TGameXml* game = main_ ? main_->session.game.get() : nullptr;
    if (!game || !MayFastForward(*game, game->currentPlayer)) {
        ShowMessageForm("You can Fast Forward when playing in the primaries, once you have secured your party's nomination.");
        return;
    }
    if (AskYesNo("Are you sure you want to Fast Forward to your party's nomination?")) SetModalResult(orFastForward);
}

void ToptionsForm::CheckBoxClick(TCheckBox* box)
{
    if (!ready_) return;
    // The notices appear only when a box is switched on; switching it off goes straight to saving.
    if (box == AutoSaveCheckBox && box->Checked())
        ShowMessageForm("The game will now automatically save before processing the next turn. The save file will be "
                        "called 'autosave'. It will replace any existing autosave file.");
    if (box == showPercentageChangesCheckBox && box->Checked())
        ShowMessageForm("Your change in percentage will be displayed on the regions on the main map. Note these will "
                        "only be displayed after the second poll in the game has been taken.");
    saveOptions();
}

void ToptionsForm::saveOptions()
{
    // All five boxes are collected each time, because the file is rewritten whole.
    TOptions options;
    options.sound = soundCheckBox->Checked() ? 1 : 0;
    options.hoverHelp = hoverHelpCheckBox->Checked() ? 1 : 0;
    options.showPercentages = showPercentageChangesCheckBox->Checked() ? 1 : 0;
    options.autosave = AutoSaveCheckBox->Checked();
    options.onlineHelp = OnlineHelpCheckBox->Checked();
    // A failed write is reported, yet the switches still take effect below for the running
    // program.
    if (!WriteOptionsFile(OptionsFilePath(), options)) ShowMessageForm("Error writing to file.");
    if (main_) ApplyOptions(options, main_->session, main_->state);
}
