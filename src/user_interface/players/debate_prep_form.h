/**
 * @file TDebatePrepForm: the leader's or the vice-leader's debate preparation — skill and
 * progress, the next debate and its estimated score, the opponent focused on — with the buttons
 * that schedule and cancel preparations, list the debates, show the scores and choose the focus.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/debate_work.h"
#include "platform/sinks.h"
#include "user_interface/kit/screen_frame.h"

class TGameXml;
class TPlayer;
class TScreenOpener;
struct TMainScreenState;

class TDebatePrepForm : public TScreenForm {
public:
    enum Id : int {
        DebatingSkillLabel, NextDebateLabel, DebateScoreLabel, WhoFocusLabel, HelpLabel,
        // The image buttons, in the order of their pictures and of the hit test.
        DoneButton, DebateListButton, WhoFocusButton, DebatePrepButton, DebateScoreButton, DebatePrepCancelButton,
        ControlCount
    };

    TDebatePrepForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    void DebatePrepButtonClick();
    void DebatePrepCancelButtonClick();
    void DebateListButtonClick();
    void DebateScoreButtonClick();
    void WhoFocusButtonClick();
    void DoneButtonClick() { SetModalResult(mrOk); }

    const std::vector<TUpcomingDebate>& Debates() const { return debates_; }
    std::string Text(int id) const { return Control(id).Caption(); }
    bool IsOn(int id) const { return !Control(id).ShowHint; }
    /** The caption drawn at the prepare button ("Yes", "x2"), empty with nothing scheduled. */
    std::string PrepCaption() const;

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;

private:
    void Refresh();
    void ShowChanges() override;
    bool PrimariesDebate() const;

    TMainScreenState& state_;
    TGameXml* game_ = nullptr;
    TPlayer* player_ = nullptr;
    bool vice_ = false;
    std::vector<TUpcomingDebate> debates_;
};
