/** @file The shared window helpers: shapes, hit tests, hover and click handling, small widgets, text measuring. */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <gtest/gtest.h>

#include "fakes.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"
#include "platform/ui/widgets.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/colour_contrast.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/small_widgets.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/web_pages.h"
#include "user_interface/kit/window_shapes.h"

namespace {

/** A clickable control record with a counting handler. */
std::unique_ptr<TControl> Button(int left, int top, int width, int height, int cursor, int* clicks)
{
    // The hint carries the left position, such as "hint 100", so a test can tell which control
    // supplied it. The handler keeps the pointer to the counter, so the counter has to outlive the
    // button; a null pointer leaves the control without a click handler.
    auto button = std::make_unique<TControl>();
    button->SetBounds(left, top, width, height);
    button->Cursor = cursor;
    button->Hint = "hint " + std::to_string(left);
    if (clicks) button->OnClick = [clicks] { ++*clicks; };
    return button;
}

}  // namespace

TEST(WindowShapes, CutCornerRegionLeavesOutTheCorners)
{
    const QRegion region = PolygonRegion(CutCornerPolygon(800, 600));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(10, 10)));
    EXPECT_FALSE(region.contains(QPoint(799, 599)));
    // Halfway along the top edge, one row down: the cuts take away the corners but not the edge
    // between them.
    EXPECT_TRUE(region.contains(QPoint(400, 1)));

    // The first two points share the column x 10 and differ in height, so the tab must begin
    // somewhere between y 100 and y 185.
    const QRegion tabbed = PolygonRegion(TabbedPolygon(700, 500, 50));
    EXPECT_TRUE(tabbed.contains(QPoint(10, 185)));   // inside the left tab
    EXPECT_FALSE(tabbed.contains(QPoint(10, 100)));  // beside the body, above the tab
    EXPECT_TRUE(tabbed.contains(QPoint(690, 185)));  // the right tab
}

TEST(WindowShapes, CutCornerOutlineAndTitleTab)
{
    TBitmap picture(100, 80, clBlack);
    DrawCutCornerFrame(100, 80, picture.Canvas());
    EXPECT_EQ(picture.Pixel(50, 0), clBlue);
    EXPECT_EQ(picture.Pixel(0, 0), clBlack);  // the cut corner stays outside the outline
    // The centre keeps its colour because the frame is a line and not a filled shape.
    EXPECT_EQ(picture.Pixel(50, 40), clBlack);

    TBitmap titled(300, 40, clBlack);
    DrawFormTitle(titled.Canvas(), "Message", 300);
    // The limits start beyond opposite ends of the picture, so the first white pixel found
    // replaces both.
    int left = 300, right = -1, white = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (titled.Pixel(x, y) == clWhite) {
                ++white;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(white, 0);
    // Letter shapes do not fill their advance widths evenly, so the middle of the visible ink may
    // lie up to 3 pixels away from the centre at 150.
    EXPECT_LE(std::abs((left + right) / 2 - 150), 3);  // centred on the window
    // The title leaves the brush clear, and whatever is drawn next on the same canvas starts from
    // that state.
    EXPECT_EQ(titled.Canvas().Brush.Style, TBrushStyle::Clear);
}

TEST(WindowPlacement, CentringClampsToTheScreen)
{
    // A fixed screen size makes the positions independent of the machine: (1024 - 400) / 2 = 312
    // and (768 - 300) / 2 = 234.
    SetScreenSizeOverride(QSize(1024, 768));
    QWidget small;
    small.setFixedSize(400, 300);
    CentreFormOnScreen(small);
    EXPECT_EQ(small.pos(), QPoint(312, 234));
    QWidget tall;
    tall.setFixedSize(400, 900);
    CentreFormOnScreen(tall);
    // Plain centring would give (768 - 900) / 2 = -66, which would put the top of the window off
    // the screen, so the position is held at 0.
    EXPECT_EQ(tall.pos(), QPoint(312, 0));
    // The override applies to the whole program and has to be lifted before other tests place
    // windows.
    SetScreenSizeOverride(std::nullopt);

    TControl label;
    label.Width = 51;
    CentreControlInParent(label, 310);
    // Parent and control are halved separately, so 51 gives 25 and the control lands at 130.
    EXPECT_EQ(label.Left, 155 - 25);
}

TEST(ImageButtons, PointInRectIsStrictOnEverySide)
{
    struct Case {
        int x, y;
        bool inside;
    };
    // The rectangle starts at (10, 10) and is 30 wide and 20 high. Points on its border lines do
    // not count, so x must be 11 to 39 and y 11 to 29; each pair of cases tries one edge and the
    // pixel just inside it.
    const Case cases[] = {{10, 15, false}, {11, 15, true}, {40, 15, false}, {39, 15, true},
                          {20, 10, false}, {20, 11, true}, {20, 30, false}, {20, 29, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(IsPointInRect(c.x, c.y, 10, 10, 30, 20), c.inside);
    }
}

TEST(ImageButtons, HoverStateMachine)
{
    auto first = Button(10, 10, 32, 32, crClickable, nullptr);
    auto second = Button(60, 10, 32, 32, crClickable, nullptr);
    TList<TControl> groupA;
    groupA.Add(first.get());
    groupA.Add(second.get());
    // One number per button in list order: 0 is off and 1 is lit.
    HOBBintArray states(2);
    TLabel hint;

    struct Step {
        const char* name;
        int x, y;
        bool changed;
        int first, second;
    };
    // The steps share one set of states, so their order matters: each starts from what the step
    // before left behind. Moving within a lit button reports no change, while crossing to the
    // other one switches both states in a single call.
    const Step steps[] = {
        {"outside", 0, 0, false, 0, 0},
        {"onto the first", 20, 20, true, 1, 0},
        {"within the first", 25, 25, false, 1, 0},
        {"across to the second", 70, 20, true, 0, 1},
        {"off again", 200, 200, true, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(ImageButtonsMouseMove(&groupA, nullptr, &states, s.x, s.y, &hint, nullptr, nullptr, nullptr, true,
                                        nullptr),
                  s.changed);
        EXPECT_EQ(states.getValue(0), s.first);
        EXPECT_EQ(states.getValue(1), s.second);
    }

    // An inactive button never lights up.
    first->ShowHint = true;
    // The last step left both states at 0, so false here means the inactive button was passed over
    // and not that it was lit already.
    EXPECT_FALSE(ImageButtonsMouseMove(&groupA, nullptr, &states, 20, 20, &hint, nullptr, nullptr, nullptr, true, nullptr));
    EXPECT_EQ(states.getValue(0), 0);
}

TEST(ImageButtons, GroupCCountsAsAChangeOnEveryMoveAndHotSpotsShowHints)
{
    auto hover = Button(10, 10, 32, 32, crClickable, nullptr);
    auto spot = Button(100, 10, 32, 32, crClickable, nullptr);
    TList<TControl> groupC;
    groupC.Add(hover.get());
    TList<TControl> groupD;
    groupD.Add(spot.get());
    HOBBintArray statesC(1);
    TLabel hint;
    // Its hint is shown while the pointer is over none of the controls.
    TControl fallback;
    fallback.Hint = "default";

    EXPECT_TRUE(ImageButtonsMouseMove(nullptr, nullptr, nullptr, 20, 20, &hint, &groupC, &groupD, &statesC, true, &fallback));
    // The pointer is still on the same button, where a move in group A would return false; group C
    // reports a change all the same, so callers cannot use the result to detect a new button
    // there.
    EXPECT_TRUE(ImageButtonsMouseMove(nullptr, nullptr, nullptr, 21, 21, &hint, &groupC, &groupD, &statesC, true, &fallback));
    EXPECT_EQ(ScreenCursor(), crClickable);

    // x 110 lies inside the hot spot, which runs from 100 to 131, so the label takes its hint,
    // "hint 100".
    EXPECT_TRUE(ImageButtonsMouseMove(nullptr, nullptr, nullptr, 110, 20, &hint, &groupC, &groupD, &statesC, true, &fallback));
    EXPECT_EQ(hint.Caption(), spot->Hint);

    // Away from both groups, the fallback's hint and the normal cursor come back, so nothing from
    // the last control lingers.
    ImageButtonsMouseMove(nullptr, nullptr, nullptr, 300, 300, &hint, &groupC, &groupD, &statesC, true, &fallback);
    EXPECT_EQ(hint.Caption(), "default");
    EXPECT_EQ(ScreenCursor(), crNormal);
}

TEST(ImageButtons, ReleaseClicksTheFirstClickableControlInGroupOrder)
{
    TScopedSoundRecorder sounds;
    int a = 0, b = 0, c = 0, d = 0, plain = 0;
    auto inA = Button(0, 0, 50, 50, crClickable, &a);
    // Covers the same area as inA and stands before it in the group, but its ordinary cursor makes
    // the search pass over it.
    auto notClickable = Button(0, 0, 50, 50, crNormal, &plain);
    auto inB = Button(0, 0, 50, 50, crClickable, &b);
    auto inC = Button(100, 0, 50, 50, crClickable, &c);
    auto inD = Button(0, 0, 50, 50, crClickable, &d);
    TList<TControl> groupA, groupB, groupC, groupD;
    groupA.Add(notClickable.get());
    groupA.Add(inA.get());
    groupB.Add(inB.get());
    groupC.Add(inC.get());
    groupD.Add(inD.get());

    EXPECT_TRUE(ImageButtonsMouseUp(&groupA, &groupB, 10, 10, true, &groupC, &groupD));
    EXPECT_EQ(a, 1);
    // Groups B and D also have a control under this point, so a total of 0 shows that the search
    // ends at the first match.
    EXPECT_EQ(plain + b + c + d, 0);
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0].fileName, "sounds/mouse_click.wav");
    // The click sound is played with waiting, unlike the closing sounds of the windows.
    EXPECT_TRUE(sounds->played[0].wait);

    inA->ShowHint = true;  // inactive: group D is next, without a sound
    EXPECT_TRUE(ImageButtonsMouseUp(&groupA, &groupB, 10, 10, true, &groupC, &groupD));
    EXPECT_EQ(d, 1);
    EXPECT_EQ(sounds->played.size(), 1u);

    // No control lies at this point, and false tells the caller that the release was not used.
    EXPECT_FALSE(ImageButtonsMouseUp(&groupA, &groupB, 500, 500, true, &groupC, &groupD));

    // Sound off: the handler runs and nothing is played.
    EXPECT_TRUE(ImageButtonsMouseUp(nullptr, nullptr, 110, 10, false, &groupC, nullptr));
    EXPECT_EQ(c, 1);
    EXPECT_EQ(sounds->played.size(), 1u);
}

TEST(ImageButtons, HotSpotWithoutClickHandlerGetsItsMouseDownAtTheOrigin)
{
    TControl spot;
    spot.SetBounds(0, 0, 20, 20);
    spot.Cursor = crClickable;
    // Both variables start with values the call must not produce, so a handler that never ran
    // cannot pass the checks.
    TMouseButton pressed = TMouseButton::Left;
    QPoint where(-1, -1);
    spot.OnMouseDown = [&](TMouseButton button, TShiftState, int x, int y) {
        pressed = button;
        where = QPoint(x, y);
    };
    TList<TControl> groupB;
    groupB.Add(&spot);
    // The release is at (5, 5), but the handler receives (0, 0) together with the button given as
    // the last argument. A hot spot's handler therefore cannot learn the pointer position from its
    // parameters.
    EXPECT_TRUE(ImageButtonsMouseUp(nullptr, &groupB, 5, 5, true, nullptr, nullptr, TMouseButton::Right));
    EXPECT_EQ(pressed, TMouseButton::Right);
    EXPECT_EQ(where, QPoint(0, 0));
}

TEST(SmallWidgets, LevelMeterFillsItsBoxesInOrder)
{
    struct Case {
        int level;
        bool allRed;
        std::vector<TColor> insides;
    };
    const TColor red = RGBColour(255, 0, 0), orange = RGBColour(255, 128, 0), yellow = RGBColour(255, 255, 0);
    // Boxes fill from the left: the first is red, the second orange and the third yellow, and
    // those above the level stay white. The flag paints the filled boxes red whatever their place.
    const Case cases[] = {
        {3, false, {red, orange, yellow, clWhite, clWhite}},
        {0, false, {clWhite, clWhite, clWhite, clWhite, clWhite}},
        {5, true, {red, red, red, red, red}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TBitmap picture(120, 20, clWhite);
        DrawLevelMeter(picture, 2, 2, c.level, c.allRed);
        for (int i = 0; i < 5; ++i) {
            // Boxes start 20 pixels apart from x 2. For box 3 the outline is read at x 62 and the
            // inside at x 72.
            EXPECT_EQ(picture.Pixel(2 + 20 * i + 10, 7), c.insides[static_cast<std::size_t>(i)]) << "box " << i;
            EXPECT_EQ(picture.Pixel(2 + 20 * i, 2), RGBColour(0, 0, 255)) << "outline " << i;
        }
    }
}

TEST(SmallWidgets, ProgressBarFrameBackgroundAndBar)
{
    TBitmap picture(40, 10, clWhite);
    // A value of 0 leaves just the frame and the background. At 21 by 6 pixels the far corner of
    // the frame is (20, 5).
    DrawProgressBar(picture.Canvas(), 0, 0, 21, 6, 0, 10, clBlack, clGray, clRed);
    EXPECT_EQ(picture.Pixel(0, 0), clBlack);
    EXPECT_EQ(picture.Pixel(20, 5), clBlack);
    EXPECT_EQ(picture.Pixel(5, 3), clGray);

    // Half of (21 + 1) is 11: the bar covers x 1..9.
    DrawProgressBar(picture.Canvas(), 0, 0, 21, 6, 5, 10, clBlack, clGray, clRed);
    // Column 9 is the last one of the bar and column 10 the first one after it, so an error of one
    // pixel either way is caught.
    EXPECT_EQ(picture.Pixel(9, 3), clRed);
    EXPECT_EQ(picture.Pixel(10, 3), clGray);

    // A maximum of 0 draws no bar instead of dividing by zero.
    DrawProgressBar(picture.Canvas(), 0, 0, 21, 6, 5, 0, clBlack, clGray, clRed);
    // This pixel was red after the previous call, so grey also shows that the background is
    // painted again on each of these draws.
    EXPECT_EQ(picture.Pixel(5, 3), clGray);
}

TEST(DrawingHelpers, InactiveControlsAreNotDrawn)
{
    TLabel shown, hidden;
    shown.Font.Color = clBlack;
    shown.SetBounds(2, 2, 0, 0);
    shown.SetCaption("Shown");
    // The copy takes over font, caption and bounds, so the two labels differ in their height and
    // the inactive mark alone.
    hidden = shown;
    hidden.Top = 20;
    hidden.ShowHint = true;
    TList<TLabel> labels;
    labels.Add(&shown);
    labels.Add(&hidden);
    TBitmap picture(80, 40, clWhite);
    DrawLabelsOnBitmap(picture, labels);
    int topInk = 0, bottomInk = 0;
    // Row 20 separates the labels: whatever is not white above it belongs to the shown label, and
    // below it to the inactive one.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) (y < 20 ? topInk : bottomInk) += picture.Pixel(x, y) != clWhite;
    EXPECT_GT(topInk, 0);
    EXPECT_EQ(bottomInk, 0);
}

TEST(DrawingHelpers, ClearRectangleShapeIsAnOutlineAndRoundShapeIsFilled)
{
    TShape box;
    box.SetBounds(2, 2, 10, 10);
    box.Brush.Style = TBrushStyle::Clear;
    box.Pen.Color = clBlue;
    TBitmap picture(30, 30, clWhite);
    DrawShapeOnCanvas(picture.Canvas(), box);
    EXPECT_EQ(picture.Pixel(2, 2), clBlue);
    EXPECT_EQ(picture.Pixel(12, 12), clBlue);  // the closed line reaches left + width
    // A clear brush leaves the inside untouched, so what was drawn beneath the shape stays
    // visible.
    EXPECT_EQ(picture.Pixel(6, 6), clWhite);

    box.Shape = TShapeType::RoundRect;
    box.Brush.Style = TBrushStyle::Solid;
    box.Brush.Color = clRed;
    DrawShapeOnCanvas(picture.Canvas(), box);
    // The same point inside the box was white before; a solid brush fills it with the brush
    // colour.
    EXPECT_EQ(picture.Pixel(6, 6), clRed);
}

TEST(DrawingHelpers, LabelTextRevealsUpToItsLimitAndStopsTheTimer)
{
    TLabel label;
    // With automatic sizing off, the label keeps its 300 by 20 bounds when the caption is set.
    label.AutoSize = false;
    label.SetBounds(0, 0, 300, 20);
    label.SetCaption("Hello world");
    TTimer timer;
    timer.SetEnabled(true);
    TBitmap limited(300, 20, clWhite);
    // Five of the eleven characters are revealed. Text remains to be shown, so the timer has to
    // keep running.
    DrawLabelText(limited.Canvas(), label, 5, &timer);
    EXPECT_TRUE(timer.Enabled());
    TBitmap word(300, 20, clWhite);
    word.Canvas().Brush.Style = TBrushStyle::Clear;
    word.Canvas().Font = label.Font;
    word.Canvas().TextOut(0, 0, "Hello");
    // Comparing whole pictures catches any part of a sixth letter as well as a shift in position.
    EXPECT_EQ(limited.Image(), word.Image());

    // The limit of 100 is beyond the caption's 11 characters, so the text is complete and the
    // timer is stopped.
    DrawLabelText(limited.Canvas(), label, 100, &timer);
    EXPECT_FALSE(timer.Enabled());
}

TEST(TextMeasure, TruncateAndWrap)
{
    const std::string font = "Arial";
    EXPECT_EQ(TruncateTextToWidth("Short", "...", 500, font, 8), "Short");
    // Nothing fits into one pixel, not even the dots, yet the dots are returned. The result can
    // thus be wider than the limit when the limit is smaller than the suffix.
    EXPECT_EQ(TruncateTextToWidth("Wide", "...", 1, font, 8), "...");
    const std::string cut = TruncateTextToWidth("A rather long candidate name", "...", 60, font, 8);
    TFont measure;
    measure.Name = font;
    measure.SetSize(8);
    // The limit applies to the shortened text together with its dots, not to the name alone.
    EXPECT_LE(MeasureText(measure, cut).width(), 60);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");

    TBitmap scratch(10, 10);
    TStringList lines;
    WrapTextToLines("", lines, 100, font, 8, scratch.Canvas());
    // Empty text gives one empty line and not an empty list.
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines[0], "");
    lines.Clear();
    WrapTextToLines("one two three four five six", lines, 60, font, 8, scratch.Canvas());
    EXPECT_GT(lines.Count(), 1);
    // The pieces are joined without a separator, so the spaces at the breaks must still be in the
    // lines; the check on the first line shows that they stay at its end.
    std::string joined;
    for (const std::string& line : lines.Lines()) joined += line;
    EXPECT_EQ(joined, "one two three four five six");  // nothing trimmed or lost
    EXPECT_EQ(lines[0].back(), ' ');
}

TEST(TextMeasure, WrapToWidthIndentsContinuationsAndBreaksLongWords)
{
    TFont font;
    font.Name = "MS Sans Serif";
    font.SetSize(8);
    // Three kinds of entry: an empty one, a sentence that can break at spaces, and a word of 60
    // letters that has to be broken in the middle.
    TStringList source(std::vector<std::string>{"", "alpha beta gamma delta epsilon zeta eta theta",
                                                std::string(60, 'W')});
    const std::vector<std::string> items = WrapLinesToWidth(source, 100, font);
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0], "");
    EXPECT_EQ(items[1].substr(0, 5), "alpha");
    std::size_t continuations = 0;
    // Items 0 and 1 are the first pieces of the first two entries, so the search for indented
    // pieces begins at 2. The measured width includes the indent.
    for (std::size_t i = 2; i < items.size(); ++i) {
        EXPECT_LE(MeasureText(font, items[i]).width(), 100) << items[i];
        if (items[i].rfind("    ", 0) == 0) ++continuations;
    }
    // Each of the three entries has one piece without an indent. Nine items, for example, would
    // have to contain six indented ones.
    EXPECT_EQ(continuations, items.size() - 3);  // every piece after each entry's first
}

TEST(TextMeasure, WrapToWidthMeasuresInTheListBoxFont)
{
    // Sized in points or in pixels, the items must fit as the list box draws them.
    for (const bool points : {true, false}) {
        SCOPED_TRACE(points ? "points" : "pixels");
        TListBox listBox(nullptr);
        listBox.resize(200, 100);
        // Qt reports a size of -1 for the unit a font was not set in, so a font sized in points
        // has no usable pixel size and the reverse. Code that reads just one of the two would go
        // wrong in one of these rounds.
        QFont font("Liberation Sans");
        if (points) font.setPointSize(16);
        else font.setPixelSize(22);
        listBox.setFont(font);
        const std::string text = "one two three four five";
        TFont small;
        small.Name = "Liberation Sans";
        small.SetHeight(11);
        // Makes sure the test can fail: measured in an 11-pixel font the text fits into 168 pixels
        // and would stay one item, while the list box's larger font needs several.
        ASSERT_LE(MeasureText(small, text).width(), 200 - 32);  // one line in a small font

        WrapTextToWidth(listBox, TStringList(std::vector<std::string>{text}), 1);
        const std::vector<std::string> items = listBox.Items();
        EXPECT_GT(items.size(), 1u);
        // The items are measured again with Qt's own metrics for the list box font, independently
        // of the kit's measuring.
        const QFontMetrics metrics(listBox.font());
        for (const std::string& item : items)
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(item)), 200 - 32) << item;
    }
}

TEST(Sounds, PlaySoundFileIsGatedAndKeepsItsMode)
{
    TScopedSoundRecorder sounds;
    // The last argument decides whether the sound is played at all, so the second call leaves no
    // record. The asynchronous mode arrives in the record as wait being false.
    PlaySoundFile("sounds/form_close.wav", sndAsync, true);
    PlaySoundFile("sounds/jet.wav", sndAsync, false);
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_FALSE(sounds->played[0].wait);

    TScopedWebRecorder web;
    OpenWebPage("https://hustings.example.org/");
    // More than 300 characters long, so the address is dropped before it reaches the browser and
    // one opened page remains.
    OpenWebPage("https://hustings.example.org/" + std::string(300, 'x'));
    ASSERT_EQ(web->opened.size(), 1u);
}

TEST(WebPages, APageThatCannotBeOpenedIsNamedInTheProgramsMessageWindow)
{
    const std::string refused = "The page could not be opened in a web browser. You can open it yourself: ";
    const std::string tooLong = "https://hustings.example.org/" + std::string(300, 'x');
    struct Case {
        const char* name;
        std::string address;
        bool accepts;
        size_t opened;
        std::string message;  // empty: none
    };
    // A refused page still counts as opened once, because the recorder notes the attempt. An
    // address that is too long is not tried, but it is reported. An empty one is neither tried nor
    // reported. For a file, the message shows the plain path with %20 turned back into a space.
    const Case cases[] = {
        {"opened", "file:///opt/hustings/help/help.html", true, 1, ""},
        {"a file, refused", "file:///opt/my%20games/help/help.html", false, 1,
         refused + "it is the file /opt/my games/help/help.html."},
        {"a web address, refused", "https://hustings.example.org/", false, 1,
         refused + "its address is https://hustings.example.org/."},
        {"over 255 bytes, never tried", tooLong, true, 0, refused + "its address is " + tooLong + "."},
        {"no address", "", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both recorders are created anew for each case, so the counts start at zero.
        TScopedWebRecorder web;
        TScopedRecordingSink messages;
        web->accepts = c.accepts;
        OpenWebPage(c.address);
        EXPECT_EQ(web->opened.size(), c.opened);
        if (c.message.empty()) {
            EXPECT_TRUE(messages->messages.empty());
        } else {
            ASSERT_EQ(messages->messages.size(), 1u);
            EXPECT_EQ(messages->messages[0].kind, TRecordedMessage::Kind::Game);
            EXPECT_EQ(messages->messages[0].text, c.message);
        }
    }
}

TEST(WebPages, TheGamesPagesAreFileAddressesInTheProgramFolder)
{
    SetProgramFolder("/opt/my games/hustings/");
    // The space in the folder name is written as %20, while the slashes remain as they are.
    EXPECT_EQ(ProgramPageAddress("help/help.html"), "file:///opt/my%20games/hustings/help/help.html");
    TTempFolder folder;
    const std::string program = folder.MakeDir("my games");
    folder.Write("my games/help/contact.html", "<html></html>");
    // This folder name is passed without a closing slash, whereas the one above had it; the
    // address and the message below expect the slash to be there in both.
    SetProgramFolder(program);
    const std::string contact = ProgramPageAddress("help/contact.html");
    TScopedWebRecorder web;
    TScopedRecordingSink messages;
    OpenProgramPage("help/contact.html");
    // A page that is not there is not offered as a file to open.
    OpenProgramPage("help/help.html");
    // Put back before the checks, because a failing ASSERT leaves the test at once and would skip
    // a reset placed after it.
    SetProgramFolder("");
    EXPECT_NE(contact.find("/my%20games/help/contact.html"), std::string::npos) << contact;
    EXPECT_EQ(web->opened, std::vector<std::string>{contact});
    ASSERT_EQ(messages->messages.size(), 1u);
    EXPECT_EQ(messages->messages[0].kind, TRecordedMessage::Kind::Game);
    EXPECT_EQ(messages->messages[0].text, "The page help/help.html is missing from the game's folder " + program + "/.");
}

TEST(DrawingHelpers, AboutTextShowsOnePageOfLines)
{
    TStringList lines(std::vector<std::string>{"First", "Second", "Third"});
    TBitmap scratch(10, 10);
    scratch.Canvas().Font.Name = "Arial";
    scratch.Canvas().Font.SetSize(8);
    // Measured with the same font and size as the text, so the page heights below fit whatever
    // font the system supplies.
    const int lineHeight = scratch.Canvas().TextHeight("A");
    auto inkRows = [&](int page) {
        // The picture is three lines high although a page holds two, so a third line drawn by
        // mistake would be seen.
        TBitmap picture(120, 3 * lineHeight, clBlack);
        DrawAboutText(lines, picture.Canvas(), 0, 0, 120, 2 * lineHeight + 1, "Arial", 8, clWhite, true, page);
        std::vector<bool> rows(3, false);
        // Dividing a pixel row by the line height gives the line it belongs to; the picture's
        // height keeps the result between 0 and 2.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < 120; ++x)
                if (picture.Pixel(x, y) == clWhite) rows[static_cast<std::size_t>(y / lineHeight)] = true;
        return rows;
    };
    EXPECT_EQ(inkRows(0), (std::vector<bool>{true, true, false}));  // two lines fit a page
    EXPECT_EQ(inkRows(1), (std::vector<bool>{true, false, false}));  // the third starts page 1
}

TEST(DrawingHelpers, TwoStatePicturesFollowTheStatesAndThumbnailsShrink)
{
    TControl position;
    position.SetBounds(2, 2, 4, 4);
    TImage on, off;
    on.Picture = TBitmap(4, 4, clYellow);
    off.Picture = TBitmap(4, 4, clGray);
    TList<TControl> positions;
    positions.Add(&position);
    TList<TImage> onImages, offImages;
    onImages.Add(&on);
    offImages.Add(&off);
    HOBBintArray states(1);
    TBitmap picture(10, 10, clBlack);
    DrawTwoStateImagesOnBitmap(picture, positions, onImages, offImages, states);
    // Nothing has been set yet, so a new state array counts as off and the grey picture is drawn.
    EXPECT_EQ(picture.Pixel(3, 3), clGray);
    states.setValue(0, 1);
    // Positions, both picture lists and states are matched by index, so they have to be kept in
    // the same order.
    DrawTwoStateImagesOnBitmap(picture, positions, onImages, offImages, states);
    EXPECT_EQ(picture.Pixel(3, 3), clYellow);

    TBitmap large(40, 20, clRed);
    large.Canvas().Brush.Color = clBlue;
    large.Canvas().FillRect(Rect(20, 0, 40, 20));
    // The bitmap is replaced in place. The border between the colours moves from x 20 to x 5, and
    // the samples at x 1 and x 8 keep clear of any blending there.
    StretchBitmapToSize(large, 10, 5);
    EXPECT_EQ(large.Width(), 10);
    EXPECT_EQ(large.Height(), 5);
    EXPECT_EQ(large.Pixel(1, 2), clRed);
    EXPECT_EQ(large.Pixel(8, 2), clBlue);
}

TEST(DrawingHelpers, ANameTakesItsLightFormOnlyWhereItsColourDoesNotRead)
{
    // The ratio compares the two luminances with 0.05 added to each: 1.05 / 0.05 = 21 for white on
    // black, and 1 for two equal colours.
    EXPECT_NEAR(ContrastRatio(clBlack, clWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clNavy, clNavy), 1.0, 1e-9);
    // The highest of the three bytes is blue, so 0x400000 is a dark blue with red 0, green 0 and
    // blue 64.
    const TColor window = 0x400000, navy = RGBColour(38, 82, 192), paleBlue = RGBColour(192, 208, 250);
    const struct {
        TColor colour, light, chosen;
    } cases[] = {
        {navy, paleBlue, paleBlue},                          // too dark on the navy window
        {RGBColour(226, 160, 22), RGBColour(250, 232, 172), RGBColour(226, 160, 22)},  // reads as it is
        {navy, clBlack, navy},                               // a light form that reads worse is not taken
    };
    // The light form is chosen when the colour itself is hard to read and the light form improves
    // on it, so a poor light form cannot make a name worse.
    for (const auto& c : cases) EXPECT_EQ(ReadableColour(c.colour, c.light, window), c.chosen) << std::hex << c.colour;
}

TEST(SmallWidgets, ABarsWidthFollowsItsShareOfTheScale)
{
    TControl bar;
    struct Case {
        int referenceWidth, total, value, width;
    };
    // The width is the value's share of the reference width less one pixel: 200 * 50 / 100 - 1 =
    // 99 and 150 * 3 / 3 - 1 = 149. A value of 0 still leaves a bar 2 pixels wide, and a total of
    // 0 gives the same 2 without a division by zero.
    for (const Case& c : {Case{200, 100, 50, 99}, Case{200, 100, 0, 2}, Case{200, 0, 5, 2}, Case{150, 3, 3, 149}}) {
        SetBarWidth(bar, c.referenceWidth, c.total, c.value);
        EXPECT_EQ(c.width, bar.Width) << c.referenceWidth << " " << c.total << " " << c.value;
    }
}
