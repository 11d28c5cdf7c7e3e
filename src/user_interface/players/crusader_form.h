/**
 * @file TcrusaderForm: the current player's crusaders — the one in creation, the active ones five
 * to a page with their activity, powers and points — with the buttons that start or stop a
 * creation, automate a crusader and hand one to the main window's activity panel.
 */
#pragma once

#include <string>

#include "user_interface/kit/screen_frame.h"

class TCrusader;
class TGameXml;
class TPlayer;
class TScreenOpener;
struct TMainScreenState;

class TcrusaderForm : public TScreenForm {
public:
    static constexpr int RowCount = 5;
    /** How much wider than the plain list dialog the list of crusaders to create is. */
    static constexpr int CrusaderListExtraWidth = 150;

    enum Id : int {
        backgroundImage, crusaderShape0, createCrusaderLabel = crusaderShape0 + RowCount, crusadersCPLabel,
        LastsForLabel, crusaderActivityLabel0, crusaderNameLabel0 = crusaderActivityLabel0 + RowCount,
        crusaderPowerLabel0 = crusaderNameLabel0 + RowCount, DaysLeft0 = crusaderPowerLabel0 + RowCount,
        // The image buttons, in the order of their pictures and of the hit test.
        CreateButton = DaysLeft0 + RowCount, CrusaderButton0, PreviousButton = CrusaderButton0 + RowCount, NextButton,
        PreviousOffButton, NextOffButton, AutomaticButton0, ControlCount = AutomaticButton0 + RowCount
    };

    TcrusaderForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    /** The crusader handed to the activity panel, none when the window closed without one. */
    TCrusader* selectedCrusader = nullptr;

    void CreateButtonClick();
    void CrusaderButton0Click(int row);
    void AutomaticButton0Click(int row);
    void PreviousButtonClick();
    void NextButtonClick();

    std::string Text(int id) const { return Control(id).Caption(); }
    const TLabel& LabelAt(int id) const { return LabelOf(id); }
    const TControl& ControlAt(int id) const { return Control(id); }
    bool IsOn(int id) const { return !Control(id).ShowHint; }

protected:
    void ReadScreen() override;

private:
    void Refresh();
    void SetPagingButtons();
    void ShowChanges() override;
    TCrusader* RowCrusader(int row) const;
    std::string ActivityText(TCrusader& crusader) const;
    std::string PowerText(TCrusader& crusader) const;

    TMainScreenState& state_;
    TScreenOpener& opener_;
    TGameXml* game_ = nullptr;
    TPlayer* player_ = nullptr;
    int pageOffset_ = 0;
};
