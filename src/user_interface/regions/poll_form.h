/**
 * @file TpollForm: how accurate the public polls are, when the next one comes out, and the
 * order of a private poll that makes the next poll accurate for the current player.
 */
#pragma once

#include <string>

#include "user_interface/kit/screen_frame.h"

class TPlayer;
class TScreenOpener;
struct TMainScreenState;

class TpollForm : public TScreenForm {
public:
    enum Id : int {
        daysSinceLastPollLabel, daysUntilLabel, publicPollPlusMinusLabel, publicPollPlusMinusLabel2, Label1,
        costToBuyPollLabel, Label5, yesPollEveryDayShape, noPollEveryDayShape, pollEveryDayImage, notPollEveryDayImage,
        ControlCount
    };

    TpollForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    void pollEveryDayImageClick();
    void notPollEveryDayImageClick() {}
    void refreshPollInfo();

    std::string Text(int id) const { return Control(id).Caption(); }
    bool IsOn(int id) const { return !Control(id).ShowHint; }

protected:
    void ReadScreen() override;

private:
    TMainScreenState& state_;
    TScreenOpener& opener_;
    TPlayer* player_ = nullptr;
};
