/**
 * @file TturnSummaryForm: the current player's report of the day just processed, wrapped into
 * a scrolling list. The space bar or the close image ends it; a timer keeps it in front.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/ui/timer.h"
#include "platform/ui/widgets.h"
#include "user_interface/kit/screen_frame.h"

struct TMainScreenState;
class TScreenOpener;

class TturnSummaryForm : public TScreenForm {
public:
    enum Id : int { helpLabel, ControlCount };

    /** The report of the game's current player (none between games). */
    TturnSummaryForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    TListBox* TurnSummaryListBox;
    /** Holds the focus when the window opens, so the space bar reaches it first. */
    TButton* Button1;
    TTimer bringToFrontTimer;

    /** The list's lines as shown, after wrapping. */
    std::vector<std::string> ShownLines() const { return TurnSummaryListBox->Items(); }
    /** The space character closes the window; any other key does nothing. */
    void SpaceKeyPress(char& key);
    void bringToFrontTimerTimer() { BringToFront(); }

protected:
    void ReadScreen() override;
    void FormShow() override;
    void FormKeyPress(char& key) override { SpaceKeyPress(key); }
    void FormClose() override { bringToFrontTimer.SetEnabled(false); }

private:
    TMainScreenState& state_;
};
