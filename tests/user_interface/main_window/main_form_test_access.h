/**
 * @file TMainFormTestAccess: the main window with the handlers and parts its tests drive and read
 * made public. It adds nothing of its own; only the tests (and the turn benchmark) build one.
 */
#pragma once

#include "user_interface/main_window/main_form.h"

class TMainFormTestAccess : public TmainForm {
public:
    using TmainForm::TmainForm;

    // The start screen, the options file and the turn.
    using TmainForm::runStartScreen, TmainForm::readOptionsFile, TmainForm::beginPlayerTurn,
        TmainForm::doneButtonClick, TmainForm::endTurn, TmainForm::buildPrimariesPartyList, TmainForm::hideStatusMessage, TmainForm::ShowProcessingTurn,
        TmainForm::closing, TmainForm::statusBox, TmainForm::nextPlayerShape;

    // The timed turn.
    using TmainForm::startTurnTimer, TmainForm::TurnTimerTimer, TmainForm::TurnTimer, TmainForm::TimeRemainingLabel;

    // Saving and loading.
    using TmainForm::saveGame, TmainForm::saveGameAs, TmainForm::loadGameFile, TmainForm::autosave,
        TmainForm::finishAutosave, TmainForm::MakeSavedGameHeader;

    // The screens' buttons and the views' switches.
    using TmainForm::optionsButtonClick, TmainForm::playersButtonClick, TmainForm::pollingButtonClick,
        TmainForm::strategyButtonClick, TmainForm::helpButtonClick, TmainForm::graphsButtonClick,
        TmainForm::PredictionToolButtonClick, TmainForm::GraphButtonClick, TmainForm::WestmereButtonClick,
        TmainForm::MomentumButtonClick, TmainForm::PollModeButtonClick, TmainForm::nextPartyButtonClick,
        TmainForm::previousPartyButtonClick, TmainForm::SeatSwingButtonClick,
        TmainForm::SeatSwingReport, TmainForm::hareNiemeyerButtonClick, TmainForm::twoPartyPreferenceButtonClick,
        TmainForm::moreTargetingPointsButtonClick, TmainForm::lessTargetingPointsButtonClick,
        TmainForm::TargetingPointsText, TmainForm::MarkButtonVisited, TmainForm::WasButtonVisited,
        TmainForm::ClearVisitedButtons;

    // The activity panel.
    using TmainForm::LeaderActivityButtonClick, TmainForm::BackButtonClick,
        TmainForm::ToggleLeaderViceLeaderButtonClick, TmainForm::MoveButtonClick, TmainForm::BarnstormButtonClick,
        TmainForm::RallyButtonClick, TmainForm::FundraiseButtonClick, TmainForm::PolicySpeechButtonClick,
        TmainForm::IssueKnowledgeButtonClick, TmainForm::BarnstormCancelButtonClick, TmainForm::RallyCancelButtonClick,
        TmainForm::PolicySpeechCancelButtonClick, TmainForm::ActivityLocation, TmainForm::GetIssueCampaignScore;

    // Drawing, the map and what is drawn.
    using TmainForm::setUpPlayerScreen, TmainForm::refreshPanels, TmainForm::renderMainScreen, TmainForm::RedrawMap,
        TmainForm::mainMapMouseUp, TmainForm::updateTitleLabel, TmainForm::panels, TmainForm::applicationTitleLabel,
        TmainForm::dateLabel;
};
