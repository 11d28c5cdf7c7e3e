/** @file The screens' frame: image buttons drawn from their lists, hover, clicks, the close image. */
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "qt_environment.h"
#include "support/temp_folder.h"
#include "user_interface/kit/screen_frame.h"

namespace {

// A 400 by 300 screen with two buttons side by side and a hint label. Its small public methods
// pass mouse events and the show event straight to the form's handlers, so no real window input is
// needed.
class TSampleScreen : public TScreenForm {
public:
    explicit TSampleScreen(const std::string& folder) : TScreenForm(nullptr, 400, 300)
    {
        Title = "Sample Screen";
        first.SetBounds(60, 100, 32, 32);
        second.SetBounds(120, 100, 32, 32);
        first.Hint = "First";
        second.Hint = "Second";
        first.OnClick = [this] { ++firstClicks; };
        second.OnClick = [this] { ++secondClicks; };
        AddImageButton(first);
        AddImageButton(second);
        // The names run in the order in which the buttons were added. Each stands for a "-off" and
        // an "-on" picture, and the folder has to end in a slash, which the tests append.
        LoadButtonPictures({"first", "second"}, folder, 32, 32, true);
        hint.SetBounds(30, 270, 0, 0);
        hint.Font.Color = clWhite;
        labels.Add(&hint);
        // Hover hints are written to this label, which is where the test reads "First" from.
        hintLabel = &hint;
    }
    void RunShowHandler() { FormShow(); }
    void Move(int x, int y) { FormMouseMove(0, x, y); }
    void Press(int x, int y) { FormMouseDown(TMouseButton::Left, 0, x, y); }
    void Release(int x, int y) { FormMouseUp(TMouseButton::Left, 0, x, y); }

    TControl first, second;
    TLabel hint;
    int firstClicks = 0, secondClicks = 0;
};

/** Writes a 32 x 32 button picture: a coloured square on magenta. */
void WriteButton(const TTempFolder& folder, const std::string& name, TColor colour)
{
    // The square covers 8 to 23 both ways and leaves an 8-pixel magenta border, so a test can
    // sample the picture's middle and its transparent edge separately.
    TBitmap picture(32, 32, clFuchsia);
    picture.Canvas().Brush.Color = colour;
    picture.Canvas().FillRect(Rect(8, 8, 24, 24));
    picture.SaveToFile(folder / name);
}

}  // namespace

TEST_F(KitTest, ScreenFrameHoverClickAndInactiveButtons)
{
    TTempFolder folder;
    for (const char* name : {"first", "second"}) {
        WriteButton(folder, std::string(name) + "-off.bmp", clGray);
        WriteButton(folder, std::string(name) + "-on.bmp", clYellow);
    }
    // The constructor loads the button pictures, so they have to be written to the folder first.
    TSampleScreen screen(folder.Path() + "/");
    screen.RunShowHandler();
    // The first button starts at (60, 100), so this is its centre, 16 pixels in. The next check is
    // 2 pixels in, on the magenta border, where the olive background tile shows.
    EXPECT_EQ(screen.BackBuffer().Pixel(76, 116), clGray);
    EXPECT_EQ(screen.BackBuffer().Pixel(62, 102), clOlive);  // the key colour is left out

    screen.Move(70, 110);
    EXPECT_EQ(screen.BackBuffer().Pixel(76, 116), clYellow);
    EXPECT_EQ(screen.hint.Caption(), "First");
    screen.Release(70, 110);
    EXPECT_EQ(screen.firstClicks, 1);
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0].fileName, "sounds/mouse_click.wav");

    // In this kit ShowHint marks a control as inactive; it has nothing to do with showing the hint
    // text.
    screen.second.ShowHint = true;  // switched off: not drawn, not lit, not clicked
    screen.Move(130, 110);
    EXPECT_EQ(screen.BackBuffer().Pixel(136, 116), clOlive);
    screen.Release(130, 110);
    EXPECT_EQ(screen.secondClicks, 0);

    WindowOptions().sound = false;
    screen.Move(70, 110);
    screen.Release(70, 110);
    EXPECT_EQ(screen.firstClicks, 2);
    // The count stays at the one sound of the first click, although the handler ran again.
    EXPECT_EQ(sounds->played.size(), 1u);
    WindowOptions().sound = true;

    EXPECT_EQ(screen.doneImage.Left, 400 - 20 - screen.doneImage.Width);
    // Five pixels inside the close image: the release ends the screen with result 1 and plays the
    // closing sound without waiting for it.
    screen.Release(screen.doneImage.Left + 5, screen.doneImage.Top + 5);
    EXPECT_EQ(screen.ModalResult(), 1);
    EXPECT_EQ(sounds->played.back().fileName, "sounds/form_close.wav");
    EXPECT_FALSE(sounds->played.back().wait);

    SaveReviewPicture(screen.BackBuffer().Image(), "screen_frame");
}

TEST_F(KitTest, APressOnAButtonInTheTitleStripClicksItWithoutADrag)
{
    TTempFolder folder;
    for (const char* name : {"first", "second"}) {
        WriteButton(folder, std::string(name) + "-off.bmp", clGray);
        WriteButton(folder, std::string(name) + "-on.bmp", clYellow);
    }
    TSampleScreen screen(folder.Path() + "/");
    screen.RunShowHandler();
    // A close button set in from the right edge, as the wide-framed screens place theirs.
    screen.first.SetBounds(300, 8, 24, 24);
    // This press and the later one at x 200 share the height y 18, so the button, now at x 300 to
    // 323, is what decides between a click and a drag.
    screen.Press(310, 18);
    EXPECT_FALSE(FormDragger().Dragging());
    screen.Release(310, 18);
    EXPECT_EQ(screen.firstClicks, 1);

    screen.Press(200, 18);  // the bare strip still starts a drag
    EXPECT_TRUE(FormDragger().Dragging());
    // The dragger is reached through a function and does not belong to the screen, so a drag left
    // running would outlast it.
    screen.Release(200, 18);
    EXPECT_FALSE(FormDragger().Dragging());
}

namespace {

/** A screen built from a given table, with no pictures. */
class TTableScreen : public TScreenForm {
public:
    TTableScreen() : TScreenForm(nullptr, 400, 300) {}
    void Build(const std::vector<TControlRow>& table) { BuildControls(table.data(), table.size(), "", 0, 0, false); }
    using TScreenForm::Control;
};

// Labels are placed 20 pixels apart by id, so id 2 gets a top of 10 + 40 = 50.
TControlRow Row(int id, const char* name)
{
    return TControlRow{id, TControlKind::Label, name, 10, 10 + 20 * id, 0, 0, nullptr, nullptr, 0};
}

}  // namespace

TEST_F(KitTest, BuildControlsRefusesATableWhoseIdsAreNotEachIndexOnce)
{
    struct TCase {
        const char* what;
        std::vector<TControlRow> table;
    };
    // A table of n rows must use the ids 0 to n - 1 once each. The gap case has four rows, so
    // leaving out 1 pushes an id up to 4, one past the last allowed value of 3.
    const TCase bad[] = {
        {"a duplicate id", {Row(0, "a"), Row(1, "b"), Row(1, "c")}},
        {"a gap", {Row(0, "a"), Row(2, "c"), Row(3, "d"), Row(4, "e")}},
        {"an id past the end", {Row(0, "a"), Row(3, "b")}},
        {"a negative id", {Row(-1, "a"), Row(0, "b")}},
    };
    // The frame brings controls of its own, so their number is taken from a fresh screen and not
    // written down as a constant.
    const std::size_t frameControls = TTableScreen().AllControls().size();
    for (const TCase& entry : bad) {
        TTableScreen screen;
        EXPECT_THROW(screen.Build(entry.table), std::logic_error) << entry.what;
        // An unchanged count shows that the ids are checked before the first control is created,
        // so a refused table leaves nothing half built.
        EXPECT_EQ(screen.AllControls().size(), frameControls) << entry.what << ": no control of the table is made";
    }

    TTableScreen screen;  // any order of 0 .. n - 1 is accepted
    screen.Build({Row(2, "c"), Row(0, "a"), Row(1, "b")});
    // The lookup goes by id and not by row: id 0 stands in the second row of this table.
    EXPECT_EQ(screen.Control(0).Name, "a");
    EXPECT_EQ(screen.Control(2).Name, "c");
}
