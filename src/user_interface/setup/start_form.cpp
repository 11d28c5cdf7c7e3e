/** @file The start screen. */
#include "user_interface/setup/start_form.h"

#include <QGuiApplication>
#include <QScreen>

#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/user_folders.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "platform/ui/screen.h"
#include "user_interface/kit/options_result.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/web_pages.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"
#include "user_interface/setup/evolute_form.h"
#include "user_interface/setup/select_scenario_form.h"

namespace {

using K = TControlKind;
using F = TstartForm;

// The strip's place in the start picture. The control, the text bitmaps' width and the piece of
// background copied behind the text share these numbers, so they must change together.
constexpr int stripLeft = 24;
constexpr int stripTop = 121;
constexpr int stripWidth = 369;
constexpr int stripHeight = 36;
/** The lowest rows of the strip, where the entering text shows in dark grey. */
constexpr int fadeRows = 8;

// The buttons come in the order of their picture lists (and of the hit test).
const TControlRow controlTable[] = {
    {F::BackgroundImage, K::Backdrop, "BackgroundImage", 0, 0, 800, 600, nullptr, nullptr, 0},
    {F::scrollingTextImage, K::Backdrop, "scrollingTextImage", stripLeft, stripTop, stripWidth, stripHeight, nullptr,
     nullptr, 0},
    {F::ContactImage, K::HotSpot, "ContactImage", 30, 559, 0, 0, nullptr, nullptr, crClickable},
    {F::versionLabel, K::Label, "versionLabel", 0, 128, 0, 0, nullptr, nullptr, 0},
    {F::creditLabel1, K::Label, "creditLabel1", 622, 576, 0, 0, nullptr, nullptr, 0},
    {F::creditLabel2, K::Label, "creditLabel2", 630, 559, 0, 0, nullptr, nullptr, 0},
    {F::helpInfoLabel, K::Label, "helpInfoLabel", 30, 576, 0, 0, nullptr, nullptr, 0},
    {F::ContactLabel, K::Label, "ContactLabel", 30, 559, 0, 0, nullptr, nullptr, 0},
    {F::helpLabel, K::Label, "helpLabel", 12, 576, 0, 0, nullptr, nullptr, 0},
    {F::newGameButton, K::Button, "newGameButton", 30, 448, 137, 23, "new-game", "Start a new game.", 0},
    {F::loadGameButton, K::Button, "loadGameButton", 174, 448, 137, 23, "load-game", "Load a saved game.", 0},
    {F::highscoresButton, K::Button, "highscoresButton", 318, 448, 137, 23, "highscores", "The high scores.", 0},
    {F::exitButton, K::Button, "exitButton", 757, 8, 24, 24, "exit_24x24", "Exit the game.", 0},
    {F::aboutButton, K::Button, "aboutButton", 630, 448, 137, 23, "about", "About the game.", 0},
    {F::helpButton, K::Button, "helpButton", 43, 8, 24, 24, "question_mark_24x24", "Help.", 0},
    {F::optionsButton, K::Button, "optionsButton", 13, 8, 24, 24, "options_24x24", "Game options.", 0},
    {F::UpdateButton, K::Button, "UpdateButton", 462, 448, 137, 23, "update", "Check for updates.", 0},
};
// A control id added without a row, or a row without an id, stops the build here. The check covers
// the count, not the order.
static_assert(std::size(controlTable) == F::ControlCount);

/** Copies rows [top, bottom) of a text picture from `from` on, leaving its black pixels out. */
void CopyKeyed(TBitmap& target, int top, int bottom, const TBitmap& text, int from, int width)
{
    // Each row is checked against both bitmaps, so callers may pass ranges that start above the
    // target or before the text's first row. Such rows are skipped and the rest keep their place.
    for (int row = top; row < bottom; ++row) {
        const int source = from + (row - top);
        if (row < 0 || row >= target.Height() || source < 0 || source >= text.Height()) continue;
        for (int x = 0; x < width && x < target.Width() && x < text.Width(); ++x) {
            // The text bitmaps are black where nothing is written, so skipping black lets the
            // start picture show between the letters.
            const TColor colour = text.Pixel(x, source);
            if (colour != clBlack) target.SetPixel(x, row, colour);
        }
    }
}

}  // namespace

void WarnOfLargeSystemFonts()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the normal 96 is assumed, which gives no warning.
    const int dotsPerInch = screen ? static_cast<int>(screen->logicalDotsPerInch()) : 96;
    if (dotsPerInch <= 96) return;
    // 120 is 125 percent of 96 and gets the "Large" wording; another value above 96, such as 144,
    // gets the general one.
    ShowMessageForm(dotsPerInch == 120
                        ? "Your system font setting is Large, and text might not display properly. See the Help "
                          "file, under Troubleshooting."
                        : "Your system font setting is not Small (normal), and text might not display properly. "
                          "See the Help file, under Troubleshooting.");
}

// Sets up what does not depend on the text: controls, handlers, the picture and an empty strip.
// The quotation and the measured label positions wait for FormShow. The scenario selection lives
// as long as this form, so its choice can still be read after the modal loop ends.
TstartForm::TstartForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
    : TScreenForm(owner, 800, 600), state_(state), opener_(opener),
      scenarioSelection_(std::make_unique<TselectScenarioForm>(this, opener)), strip_(stripWidth, stripHeight, clBlack)
{
    Color = clFuchsia;
    HelpContext = 100;
    SetCursorId(crNormal);
    doneImage.ShowHint = true;  // the start screen closes through its exit button
    BuildControls(controlTable, std::size(controlTable),
                  ProgramFilePath(std::string("graphics/general/") + edition::Language + "/start/"), 137, 32, true);
    hintLabel = &LabelOf(helpLabel);
    SwitchControl(helpLabel, false);  // it carries the hover hints but is never drawn

    // The buttons go through the public handlers, which the options window's results and the space
    // key also use, so each action has one path.
    Control(newGameButton).OnClick = [this] { newGameButtonClick(); };
    Control(loadGameButton).OnClick = [this] { loadGameButtonClick(); };
    Control(highscoresButton).OnClick = [this] { highscoresButtonClick(); };
    Control(exitButton).OnClick = [this] { exitButtonClick(); };
    Control(aboutButton).OnClick = [this] { aboutButtonClick(); };
    Control(helpButton).OnClick = [this] { helpButtonClick(); };
    Control(optionsButton).OnClick = [this] { optionsButtonClick(); };
    Control(UpdateButton).OnClick = [this] { UpdateButtonClick(); };
    Control(ContactImage).OnClick = [this] { ContactImageClick(); };

    RandomizeWithTimeOfDay();
    scrollingTextTimer_.SetInterval(250);
    // A tick needs the text bitmaps and the scroll, so loadStartText enables the timer as its last
    // step.
    scrollingTextTimer_.OnTimer = [this] { scrollingTextTimerTimer(); };
    ImageOf(BackgroundImage).Picture = LoadPictureOrBlank(
        ProgramFilePath(std::string("graphics/specific/") + edition::TitleDashed + "/start_screen.bmp"), 800, 600);
    // Must follow the loading of the background picture, as the strip is cut out of it.
    refillStrip();
}

// The timer's handler captures this form, so no tick may come once its members are being
// destroyed.
TstartForm::~TstartForm() { scrollingTextTimer_.SetEnabled(false); }

// Places the window, fills the labels and starts the quotation. Each call also moves the quotation
// counter on, through loadStartText, so showing the form twice uses up two quotations.
void TstartForm::FormShow()
{
    // Both sides must be small: 800 by 600 is maximised, while 1024 by 600 is centred with cut
    // corners.
    if (ScreenWidth() < 801 && ScreenHeight() < 601) {
        Maximise();
    } else {
        CentreFormOnScreen(*this);
        SetCutCornerWindowRegion(*this);
    }
    TLabel& version = LabelOf(versionLabel);
    version.Font.Color = clWhite;
    version.SetCaption(std::string(edition::TitleDashed) + " - " + "Version " + edition::ProgramVersion);
    // The caption is set first because the position uses the label's width. The right edge stays
    // at 760 whatever the version text: a width of 200 gives a left of 560.
    version.Left = 800 - version.Width - 40;
    TLabel& help = LabelOf(helpInfoLabel);
    help.Font.Color = clWhite;
    help.SetCaption("Click the ? button or press the F1 key at any time for help.");
    TLabel& contact = LabelOf(ContactLabel);
    contact.Font.Color = RGBColour(45, 150, 255);
    contact.SetCaption("Any questions or feedback? Click here to contact us.");
    // The hot spot has no size in the control table; it gets the label's bounds here, once the
    // caption has given the label its extent.
    Control(ContactImage).SetBounds(contact.Left, contact.Top, contact.Width, contact.Height);
    TLabel& first = LabelOf(creditLabel1);
    TLabel& second = LabelOf(creditLabel2);
    first.Font.Color = clWhite;
    second.Font.Color = clWhite;
    first.SetCaption(std::string("A ") + edition::Maker + " game");
    second.SetCaption(edition::Identifier);
    // Centres the second credit on the first: with the first at 622 and 120 wide, a second of 80
    // starts at 622 + 60 - 40 = 642.
    second.Left = first.Left + first.Width / 2 - second.Width / 2;
    SwitchControl(helpButton, true);
    loadStartText();
    buttonStates->setAllValues(0);
    DrawBackBuffer();
    playDrumRoll();
}

// Chooses the quotation, draws it once into two bitmaps and starts the scroll. The ticks then just
// copy rows, without measuring or drawing text again.
void TstartForm::loadStartText()
{
    const std::string documents = GetProductDocumentsFolder();
    quotation_ = ChooseStartQuotation(documents.empty() ? std::string() : PathJoin(documents, "quotation_number.kzv"),
                                      ProgramFilePath(std::string("text/specific/") + edition::TitleDashed +
                                                      "/start_text.kzv"));
    TFont font;  // the class library's default: "MS Sans Serif", 8 points
    int textHeight = 0;
    std::vector<int> heights;
    for (const std::string& line : quotation_.lines) {
        // An empty line is measured as a single space, so that it takes its height from the font.
        heights.push_back(MeasureText(font, line.empty() ? " " : line).height());
        textHeight += heights.back();
    }
    // The text fills the top rows and a strip's height of black follows. The window can thus move
    // past the last line and show plain picture: a text of 100 rows gives a bitmap of 136.
    whiteText_ = TBitmap(stripWidth, stripHeight + textHeight, clBlack);
    greyText_ = TBitmap(stripWidth, stripHeight + textHeight, clBlack);
    // Both bitmaps get the same text at the same places, so white and grey rows join without a
    // step. The grey must not be pure black, which CopyKeyed leaves out.
    for (auto [bitmap, colour] : {std::pair{&whiteText_, clWhite}, std::pair{&greyText_, TColor{0x2A2A2A}}}) {
        TCanvas& canvas = bitmap->Canvas();
        canvas.Font = font;
        canvas.Font.Color = colour;
        canvas.Brush.Style = TBrushStyle::Clear;
        for (std::size_t i = 0; i < quotation_.lines.size(); ++i) {
            const std::string& line = quotation_.lines[i];
            // Each line is centred, so one 169 pixels wide starts at 100 in the 369. The row is
            // index times height: with lines of 13, the third starts at 26.
            canvas.TextOut((bitmap->Width() - canvas.TextWidth(line)) / 2, static_cast<int>(i) * heights[i], line);
        }
    }
    scroll_ = TQuotationScroll(stripHeight, textHeight);
    refillStrip();
    scrollingTextTimer_.SetEnabled(true);
}

// Puts the clean background back into the strip. CopyKeyed adds letters but never removes them, so
// without this each tick would draw over the text of the one before.
void TstartForm::refillStrip()
{
    const TBitmap& start = ImageOf(BackgroundImage).Picture;
    strip_.Canvas().CopyRect(Rect(0, 0, stripWidth, stripHeight), start.Image(),
                             Bounds(stripLeft, stripTop, stripWidth, stripHeight));
    ImageOf(scrollingTextImage).Picture = strip_;
}

// Advances the scroll, then rebuilds the strip from the picture and the two text bitmaps.
void TstartForm::scrollingTextTimerTimer()
{
    const bool going = scroll_.Step();
    refillStrip();
    const int h = stripHeight;
    const int rise = scroll_.Rise();
    const int scroll = scroll_.Scroll();
    // The last column, like the bottom row, stays plain picture.
    const int width = stripWidth - 1;
    // White text runs from the rising edge down to the grey rows. At rise 1 the range is 34 to 27,
    // so nothing is copied; at rise 20 it is 15 to 27, from text row 0.
    CopyKeyed(strip_, h - 1 - rise, h - fadeRows - 1, whiteText_, scroll, width);
    // Continues where the white rows end: at rise 20 and scroll 0, strip row 27 takes text row 12,
    // after white row 26 took 11. At rise 1 the source starts at -7, so just strip row 34 shows
    // text row 0.
    CopyKeyed(strip_, h - fadeRows - 1, h - 1, greyText_, scroll + rise - fadeRows, width);
    ImageOf(scrollingTextImage).Picture = strip_;
    // The last step is still drawn, which leaves the strip without text when the timer stops.
    if (!going) scrollingTextTimer_.SetEnabled(false);
    DrawBackBuffer();
    Repaint();
}

void TstartForm::DrawContent(TCanvas& canvas)
{
    // The cut corners are applied just to the centred window, so a maximised one gets no frame.
    if (!IsMaximised()) DrawCutCornerFrame(*this, canvas);
}

// Asynchronous and looping, so the call returns at once and the handlers can go on.
void TstartForm::playDrumRoll() const { PlaySoundFile("sounds/drum_roll_heavy.wav", sndAsync | sndLoop, WindowOptions().sound); }

void TstartForm::newGameButtonClick()
{
    // Any result but Chosen leaves the start screen open, and the same selection form is used for
    // the next try.
    if (opener_.OpenScenarioSelection(*scenarioSelection_) == TSelectionResult::Chosen) finish(TSetupChoice::NewGame);
}

void TstartForm::loadGameButtonClick()
{
    playDrumRoll();
    // When no game was loaded the start screen simply stays.
    if (opener_.LoadSavedGame(this)) finish(TSetupChoice::Loaded);
}

void TstartForm::highscoresButtonClick()
{
    opener_.OpenHighScores(this, state_, opener_, nullptr);
    playDrumRoll();
}

void TstartForm::aboutButtonClick()
{
    opener_.OpenAbout(this, state_, opener_);
    playDrumRoll();
}

void TstartForm::helpButtonClick() { opener_.OpenHelp(""); }

void TstartForm::exitButtonClick() { finish(TSetupChoice::Quit); }

// The choice travels as the modal result; RunSetupFlow casts it back, so the two casts must agree.
void TstartForm::finish(TSetupChoice choice) { SetModalResult(static_cast<int>(choice)); }

void TstartForm::optionsButtonClick()
{
    // The options window only reports what was asked for. The action runs here after it has
    // returned, through the same handler as the matching button.
    const TOptionsResult result = opener_.OpenOptions(this, state_, opener_);
    Repaint();
    switch (result) {
    case orQuit: exitButtonClick(); break;
    case orNewGame: newGameButtonClick(); break;
    case orLoadGame: loadGameButtonClick(); break;
    case orHelp: helpButtonClick(); break;
    case orHighScores: highscoresButtonClick(); break;
    default: break;
    }
}

void TstartForm::UpdateButtonClick()
{
    const std::string question = std::string("You will now go to the ") + edition::Maker + " " +
                                 "updates page through your default web-browser." +
                                 " It will display the latest program version," +
                                 " and allow you to download the latest install file to update your program." +
                                 " Your current version is " + edition::TitleDashed + " " + edition::ProgramVersion +
                                 ".";
    // A no skips both the reminder and the page; the drum roll is started again either way.
    if (AskYesNo(question)) {
        ShowMessageForm(std::string("Make sure to close ") + edition::TitleDashed + " before installing a new version.");
        OpenProgramPage(edition::UpdatesPage);
    }
    playDrumRoll();
}

void TstartForm::ContactImageClick()
{
    ShowMessageForm(std::string("You will now go to the ") + edition::Maker +
                    " contact web-page through your default web-browser.");
    // There is no question here: the page opens once the message has been shown.
    OpenProgramPage(edition::ContactPage);
}

void TstartForm::KeyPress(char key)
{
    // Space does what the new game button does. The comparison is exact, so a capital E does not
    // open the calculator.
    if (key == ' ') {
        newGameButtonClick();
    } else if (key == 'e') {
        TEvoluteForm calculator(this);
        calculator.ShowModal();
    }
}

// KeyPress takes a copy, so the caller's key is left as it was.
void TstartForm::FormKeyPress(char& key) { KeyPress(key); }

void TstartForm::FormMouseMove(TShiftState shift, int x, int y)
{
    TScreenForm::FormMouseMove(shift, x, y);
    // The quotation strip changes between moves, so every move repaints.
    Repaint();
}
