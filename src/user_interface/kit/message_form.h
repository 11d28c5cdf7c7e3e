/** @file The program's own message window, and the sinks that show the model's messages in it. */
#pragma once

#include <memory>
#include <string>

#include "platform/sinks.h"
#include "platform/ui/controls.h"
#include "platform/ui/widgets.h"
#include "user_interface/kit/kit_dialog.h"

/**
 * A borderless cut-corner window, 346 by 245: the message in a scroll box, OK alone or Yes and
 * No. Results 1 OK, 6 Yes, 7 No. Space presses the focused button; "y" answers Yes and "n" No
 * where those buttons are shown.
 */
class TMessageForm : public TKitDialog {
public:
    static constexpr int FormWidth = 346, FormHeight = 245;

    explicit TMessageForm(QWidget* owner);

    /** Its caption is drawn in the title tab ("Message" unless changed). */
    TLabel TitleLabel;
    TScrollBox* ScrollBox1;
    TButton* YesButton;
    TButton* OkButton;
    TButton* NoButton;
    QLabel& MessageLabel() { return ScrollBox1->Label(); }

    /** Sets the text (centred in the scroll box) and shows OK alone or Yes and No. */
    void SetMessage(const std::string& text, bool okOnly);
    /** The left of the message label inside the scroll box. */
    int MessageLabelLeft() const { return labelLeft_; }
    /** Shows the window without buttons and without modality, painted at once (a please-wait notice). */
    void ShowStatus(const std::string& text);

    void OkButtonClick() { SetModalResult(mrOk); }
    void YesButtonClick() { SetModalResult(mrYes); }
    void NoButtonClick() { SetModalResult(mrNo); }

protected:
    std::string DialogTitle() const override { return TitleLabel.Caption(); }
    void FormShow() override;
    void FormKeyPress(char& key) override;

private:
    int labelLeft_ = 23;
};

/** The message sink of the user interface: plain boxes, and the program's own message window. */
class TWindowMessageSink : public TMessageSink {
public:
    int PlainMessage(const std::string& text, const std::string& caption, TMessageButtons buttons) override;
    void GameMessage(const std::string& text, const std::string& title) override;
    void PlacedGameMessage(const std::string& text, const std::string& title, const TMessagePlacement& at) override;
    bool GameQuestion(const std::string& text, const std::string& title) override;
};

/** The program's message window with OK at a given place on the screen (through the message sink). */
void ShowMessageFormAt(const std::string& text, const TMessagePlacement& at);

/**
 * The window whose modal child a new message window becomes: the active one, else the modal
 * window on top, else the program's main window; none before there is one.
 */
QWidget* MessageOwner();
/**
 * The window that owns messages when none of the program's windows is active (where no window
 * manager hands the keyboard on), so a message never falls behind it. Null forgets it.
 */
void SetMessageOwnerFallback(QWidget* window);

/**
 * Installs the windows' sinks (messages and questions, the list dialog) for the running program.
 * Called once at start-up, after the application object exists.
 */
void InstallWindowSinks();
/** Frees the kit's own windows; called before the application object goes. */
void ReleaseWindowKit();
