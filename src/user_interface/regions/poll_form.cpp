/** @file The polls screen. */
#include "user_interface/regions/poll_form.h"

#include <iterator>

#include "data/activities/hq.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/game/game_xml.h"
#include "engine/regional_work.h"
#include "helpers/edition.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/sinks.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"
#include "user_interface/kit/work_notices.h"

namespace {

using K = TControlKind;
using F = TpollForm;

// Shows how reliable the public polls are, when the next one is due, and a yes/no choice on
// ordering private polling. The constructor builds the controls from this table and sets what
// stays fixed. ReadScreen picks up the current player and then calls refreshPollInfo, which fills
// the captions that depend on the game. A click on the yes picture places the order, shows its
// notices and refreshes the same captions, so ReadScreen must have set player_ before a click can
// do anything.
const TControlRow controlTable[] = {
    {F::daysSinceLastPollLabel, K::Label, "daysSinceLastPollLabel", 20, 51, 0, 0, nullptr, nullptr, 0},
    {F::daysUntilLabel, K::Label, "daysUntilLabel", 20, 67, 0, 0, nullptr, nullptr, 0},
    {F::publicPollPlusMinusLabel, K::Label, "publicPollPlusMinusLabel", 20, 83, 0, 0, nullptr, nullptr, 0},
    {F::publicPollPlusMinusLabel2, K::Label, "publicPollPlusMinusLabel2", 20, 99, 0, 0, nullptr, nullptr, 0},
    {F::Label1, K::Label, "Label1", 20, 115, 0, 0, nullptr, nullptr, 0},
    {F::costToBuyPollLabel, K::Label, "costToBuyPollLabel", 20, 131, 0, 0, nullptr, nullptr, 0},
    {F::Label5, K::Label, "Label5", 20, 155, 0, 0, nullptr, nullptr, 0},
    {F::yesPollEveryDayShape, K::Shape, "yesPollEveryDayShape", 67, 182, 89, 27, nullptr, nullptr, 0},
    {F::noPollEveryDayShape, K::Shape, "noPollEveryDayShape", 163, 182, 89, 27, nullptr, nullptr, 0},
    {F::pollEveryDayImage, K::Image, "pollEveryDayImage", 69, 184, 85, 23, nullptr, "Order a private poll.", 0},
    {F::notPollEveryDayImage, K::Image, "notPollEveryDayImage", 165, 184, 85, 23, nullptr, nullptr, 0},
};
// Catches a row added without an Id, or an Id without a row; it compares counts only, so the order
// of the rows is not checked.
static_assert(std::size(controlTable) == F::ControlCount);

std::string PictureFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/poll/");
}

}  // namespace

// The controls must be built first, because ShapeOf, ImageOf and LabelOf look up what
// BuildControls creates.
TpollForm::TpollForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) : TScreenForm(owner, 319, 255), state_(state), opener_(opener)
{
    Color = 0x400000;
    Title = "Polls";
    BuildControls(controlTable, std::size(controlTable), std::string(), 0, 0, false, TTextStyle{"Arial", 8, 0xFF962D});
    // The shapes are outlines around the pictures: a shape at 67, 182 of 89 x 27 leaves a 2 pixel
    // border round the picture at 69, 184 of 85 x 23.
    for (int id : {yesPollEveryDayShape, noPollEveryDayShape}) {
        ShapeOf(id).Pen.Color = 0xFF962D;
        ShapeOf(id).Brush.Style = TBrushStyle::Clear;
    }
    ImageOf(pollEveryDayImage).Picture = LoadPictureOrBlank(PictureFolder() + "yes-on.bmp", 85, 23);
    ImageOf(notPollEveryDayImage).Picture = LoadPictureOrBlank(PictureFolder() + "no-on.bmp", 85, 23);
    for (int id : {pollEveryDayImage, notPollEveryDayImage}) {
        ImageOf(id).Cursor = crClickable;
        hotSpots.Add(&ImageOf(id));
    }
    Control(pollEveryDayImage).OnClick = [this] { pollEveryDayImageClick(); };
    Control(notPollEveryDayImage).OnClick = [this] { notPollEveryDayImageClick(); };
    // This caption does not depend on the game, so it is set and centred once here.
    LabelOf(Label1).SetCaption("Cost to do own polling:");
    CentreControlInParent(LabelOf(Label1), 319);
}

void TpollForm::ReadScreen()
{
    const TGameXml* game = state_.game;
    // Set before refreshPollInfo, which reads the days since the last poll from this player.
    player_ = game ? game->currentPlayer : nullptr;
    LabelOf(Label5).SetCaption("Do private polling? (+- " + IntToStr(game ? game->settings.privatePollMargin : 0) +
                               "%)");
    CentreControlInParent(LabelOf(Label5), 319);
    refreshPollInfo();
}

void TpollForm::refreshPollInfo()
{
    const TGameXml* game = state_.game;
    if (!game) return;
    LabelOf(publicPollPlusMinusLabel)
        .SetCaption(game->settings.fogOfWarOn ? "Public polls are +- " + IntToStr(game->settings.publicPollMargin) + "%"
                                     : std::string("Public polls are accurate."));
    LabelOf(publicPollPlusMinusLabel2).SetCaption("");
    // A player without a general poll reads 0 days.
    const int days = player_ && player_->generalPoll ? player_->generalPoll->daysSincePoll : 0;
    LabelOf(daysSinceLastPollLabel).SetCaption("Days since last poll: " + IntToStr(days));
    LabelOf(daysUntilLabel)
        .SetCaption("Next public poll released: " + game->GetWeekdayName(game->settings.pollWeekday));
    // Private polling is offered only under fog of war; without it the public polls are already
    // accurate, so the cost, question and yes/no controls are switched off together.
    const bool offered = game->settings.fogOfWarOn;
    // Only the money comes from the settings; the 3 CP/turn is fixed text and does not follow a
    // change in the rules.
    LabelOf(costToBuyPollLabel)
        .SetCaption(MoneyText(game->settings.currencySymbol, game->settings.pollCostNational) + "/poll, 3 CP/turn");
    for (int id : {costToBuyPollLabel, Label1, Label5, yesPollEveryDayShape, noPollEveryDayShape, pollEveryDayImage,
                   notPollEveryDayImage})
        SwitchControl(id, offered);
    // Centring depends on the width of the text, so it comes after the captions are set.
    for (int id : {daysSinceLastPollLabel, daysUntilLabel, publicPollPlusMinusLabel, publicPollPlusMinusLabel2,
                   costToBuyPollLabel})
        CentreControlInParent(LabelOf(id), 319);
}

void TpollForm::pollEveryDayImageClick()
{
    if (!state_.game || !player_) return;
    const TWorkResult<TPrivatePollOrder> order = OrderPrivatePolling(*state_.game, *player_);
    ShowNotices(order);
    refreshPollInfo();
    // Too few CPs keeps the screen open after the notice; any other result closes it with mrOk.
    if (order.result != TPrivatePollOrder::NotEnoughCPs) SetModalResult(mrOk);
    DrawBackBuffer();
}
