/** @file The message window and the list dialog: their results, keys, layout and sounds. */
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include "helpers/messages.h"
#include "kit_fixture.h"
#include "qt_environment.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/message_form.h"

namespace {

/** Runs an action once the window's modal loop is running, and returns the modal result. */
int ShowModalThen(TForm& form, std::function<void()> action)
{
    // Both timers are armed before ShowModal, because that call blocks until the window has a
    // result. The action waits in the event queue and runs inside the modal loop. The form is the
    // timers' context object, so a timer still pending when the form is destroyed never fires.
    QTimer::singleShot(0, &form, [action] { action(); });
    // A failing action must not leave the test hanging.
    QTimer::singleShot(3000, &form, [&form] {
        // 99 is not a result that a test here expects, so a window that had to be closed by this
        // timer shows up as a failed comparison. The check leaves a form alone that has already
        // closed.
        if (form.IsShowingModal()) form.SetModalResult(99);
    });
    return form.ShowModal();
}

// Sends a press and a release straight to one widget, whether or not the window is active on the
// desktop. Both halves are needed, because a Qt button held down by the space bar clicks on the
// release. A key that the widget ignores is passed on by Qt to its parent, so a letter typed at a
// focused button can still reach the window.
void TypeKey(QWidget* target, int key, const QString& text)
{
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers before it returns, so the event can live on the stack. If the press
    // already settles the window's result, the release still has a living target, since the
    // callers keep the form until ShowModal has returned.
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace

TEST_F(KitTest, MessageWindowResultsForButtonsAndKeys)
{
    // One way to answer the window: okOnly picks the lone OK button or the Yes and No pair, and
    // act runs inside the modal loop. The results are 1 for OK, 6 for Yes and 7 for No; 42 is set
    // by the test itself.
    struct Case {
        const char* name;
        bool okOnly;
        std::function<void(TMessageForm&)> act;
        int result;
    };
    const Case cases[] = {
        {"OK clicked", true, [](TMessageForm& f) { f.OkButton->click(); }, 1},
        {"Yes clicked", false, [](TMessageForm& f) { f.YesButton->click(); }, 6},
        {"No clicked", false, [](TMessageForm& f) { f.NoButton->click(); }, 7},
        {"space presses the focused Yes", false, [](TMessageForm& f) { TypeKey(f.focusWidget(), Qt::Key_Space, " "); }, 6},
        {"space presses the focused OK", true, [](TMessageForm& f) { TypeKey(f.focusWidget(), Qt::Key_Space, " "); }, 1},
        {"y answers Yes", false, [](TMessageForm& f) { TypeKey(f.focusWidget(), Qt::Key_Y, "y"); }, 6},
        {"n answers No", false, [](TMessageForm& f) { TypeKey(f.focusWidget(), Qt::Key_N, "n"); }, 7},
        {"n on the window itself", false, [](TMessageForm& f) { TypeKey(&f, Qt::Key_N, "n"); }, 7},
        {"y does nothing where no Yes is shown", true,
         [](TMessageForm& f) {
             // The key must leave the window open. If it closed it, ShowModal would return that
             // key's result; only a window still open 30 ms later can end with 42.
             TypeKey(f.focusWidget(), Qt::Key_Y, "y");
             QTimer::singleShot(30, &f, [&f] { f.SetModalResult(42); });
         },
         42},
        {"upper-case N does nothing", false,
         [](TMessageForm& f) {
             // The key code is the same Qt::Key_N as in the lower-case rows and only the text
             // differs, so this row shows that the typed text decides.
             TypeKey(f.focusWidget(), Qt::Key_N, "N");
             QTimer::singleShot(30, &f, [&f] { f.SetModalResult(42); });
         },
         42},
    };
    // Each case gets a fresh window, so no result, focus or hidden button carries over from the
    // one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMessageForm form(nullptr);
        form.SetMessage("Accept the block grant?", c.okOnly);
        EXPECT_EQ(ShowModalThen(form, [&] { c.act(form); }), c.result);
    }
}

TEST_F(KitTest, MessageWindowLayout)
{
    TMessageForm form(nullptr);
    EXPECT_EQ(form.size(), QSize(346, 245));
    form.SetMessage("Short", true);
    // isHidden tells what SetMessage decided for the button itself. isVisible would be false for
    // every button here, as the window has not been shown yet.
    EXPECT_TRUE(form.YesButton->isHidden());
    EXPECT_FALSE(form.OkButton->isHidden());
    // Integer division rounds each half down: 140 - 117 gives a left edge of 23.
    EXPECT_EQ(form.MessageLabelLeft(), 281 / 2 - 234 / 2);
    form.SetMessage("Short", false);
    EXPECT_TRUE(form.OkButton->isHidden());
    EXPECT_FALSE(form.NoButton->isHidden());
    EXPECT_EQ(form.TitleLabel.Caption(), "Message");

    // Forty copies of a 44-character sentence make 1,760 characters, far more than the message
    // area can hold without scrolling.
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "The party's campaign funds are running low. ";
    form.SetMessage(longText, true);
    form.show();
    // The scroll bar may appear only after the shown window has handled its pending events, so the
    // test waits for it instead of checking at once.
    EXPECT_TRUE(ProcessEventsUntil([&] { return form.ScrollBox1->ScrollBarShown(); }));
    EXPECT_EQ(form.OkButton->pos(), QPoint(136, 183));  // the buttons stay put
    form.hide();
}

TEST_F(KitTest, StatusNoticeShowsWithoutButtonsOrModality)
{
    TMessageForm status(nullptr);
    // ShowStatus returns without waiting for an answer, so the checks below run while the notice
    // is still on screen.
    status.ShowStatus("Processing turn ... ");
    EXPECT_TRUE(status.isVisible());
    EXPECT_FALSE(status.IsShowingModal());
    EXPECT_TRUE(status.OkButton->isHidden());
    EXPECT_TRUE(status.YesButton->isHidden());
    EXPECT_TRUE(status.NoButton->isHidden());
    status.Hide();
}

TEST_F(KitTest, SinkShowsTheModelsMessagesInTheWindowUnderTheMessageTitle)
{
    // The message sink is shared by the whole program. The previous one is kept here and put back
    // at the end, so that later tests do not open real windows.
    auto previous = SetMessageSink(std::make_unique<TWindowMessageSink>());
    // Whatever title the caller passes, the window's tab reads "Message".
    std::vector<std::string> titles;
    // Must be called before each message, because the message call blocks until its box is closed.
    // The queued lambda runs inside that box's own loop, looks for the active modal window first
    // and then falls back on a visible message window among the top-level widgets.
    auto closeTheBox = [&] {
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<TMessageForm*>(QApplication::activeModalWidget());
            if (!form) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* m = dynamic_cast<TMessageForm*>(w); m && m->isVisible()) form = m;
            }
            ASSERT_NE(form, nullptr);
            titles.push_back(form->TitleLabel.Caption());
            (form->NoButton->isHidden() ? form->OkButton : form->NoButton)->click();
        });
    };
    closeTheBox();
    // The closer clicks No wherever that button is shown, so the question comes back false; the
    // two plain messages are closed by OK.
    EXPECT_FALSE(AskYesNo("Deselect Autosave?", "Error"));
    closeTheBox();
    ShowMessageForm("Mara Elvin Debate Score ... +3", "Debate Scores");
    closeTheBox();
    MessageSink().PlacedGameMessage("New endorsers.", "Endorsers", TMessagePlacement{10, 10, false});
    // Three entries also prove that each of the three calls opened a box.
    EXPECT_EQ(titles, (std::vector<std::string>{"Message", "Message", "Message"}));
    SetMessageSink(std::move(previous));
}

TEST_F(KitTest, ListDialogSelectionCancelAndSounds)
{
    TStringList items(std::vector<std::string>{"Larkfield", "Morrow", "Ashdown"});
    {
        SCOPED_TRACE("first line selected on show, OK with the click sound");
        TloadForm dialog(nullptr);
        dialog.Prepare("Pick a Player", "Whom?", &items, true);
        EXPECT_EQ(ShowModalThen(dialog, [&] { dialog.OKButton->click(); }), 1);
        EXPECT_EQ(dialog.ListBox->ItemIndex(), 0);
        // An ASSERT, because the next line reads the first entry and must not do so on an empty
        // record.
        ASSERT_EQ(sounds->played.size(), 1u);
        EXPECT_EQ(sounds->played[0].fileName, "sounds/mouse_click.wav");
    }
    {
        SCOPED_TRACE("a chosen line and a space in the list: no sound");
        // The sound record belongs to the fixture and still holds the click from the block above.
        sounds->played.clear();
        TloadForm dialog(nullptr);
        dialog.Prepare("Pick a Player", "Whom?", &items, true);
        EXPECT_EQ(ShowModalThen(dialog, [&] {
                      dialog.ListBox->SetItemIndex(2);
                      TypeKey(dialog.ListBox, Qt::Key_Space, " ");
                  }),
                  1);
        EXPECT_EQ(dialog.ListBox->ItemIndex(), 2);
        EXPECT_TRUE(sounds->played.empty());
    }
    {
        SCOPED_TRACE("Cancel");
        TloadForm dialog(nullptr);
        dialog.Prepare("Pick a Player", "Whom?", &items, true);
        EXPECT_EQ(ShowModalThen(dialog, [&] { dialog.CancelButton->click(); }), 2);
    }
    {
        SCOPED_TRACE("without Cancel the OK button is centred; an empty list confirms as Cancel");
        const TStringList none;
        TloadForm dialog(nullptr);
        dialog.Prepare("Pick an Issue", "Which?", &none, false);
        EXPECT_TRUE(dialog.CancelButton->isHidden());
        // 206 - 37 puts the lone button at x 169.
        EXPECT_EQ(dialog.OKButton->x(), 412 / 2 - 75 / 2);
        // OK on an empty list gives 2, the same as Cancel, so a caller that tests for 1 never goes
        // on to use the index -1.
        EXPECT_EQ(ShowModalThen(dialog, [&] { dialog.OKButton->click(); }), 2);
        EXPECT_EQ(dialog.ListBox->ItemIndex(), -1);
    }
    {
        SCOPED_TRACE("a wider dialog widens its list and keeps the buttons centred");
        TloadForm dialog(nullptr);
        // Widen comes before Prepare, and the positions below are those after both calls.
        dialog.Widen(150);
        dialog.Prepare("Pick a Crusader", "Which?", &items, true);
        EXPECT_EQ(dialog.Width(), 412 + 150);
        EXPECT_EQ(dialog.ListBox->width(), 315 + 150);
        // Half of the 150 extra pixels goes to each side, so OK moves from 105 to 180 and Cancel
        // from 225 to 300, and the gap between them stays 120.
        EXPECT_EQ(dialog.OKButton->x(), 105 + 75) << "both buttons move by half the widening";
        EXPECT_EQ(dialog.CancelButton->x(), 225 + 75);
        TloadForm alone(nullptr);
        alone.Widen(150);
        alone.Prepare("Pick an Issue", "Which?", &items, false);
        // The lone button is centred on the widened dialog: 562 / 2 - 37 = 244.
        EXPECT_EQ(alone.OKButton->x(), (412 + 150) / 2 - 75 / 2);
    }
    {
        SCOPED_TRACE("double click confirms");
        TloadForm dialog(nullptr);
        dialog.Prepare("Pick a Player", "Whom?", &items, true);
        // Calls the double-click handler directly rather than sending mouse events; it confirms
        // the preselected line with the same result as OK.
        EXPECT_EQ(ShowModalThen(dialog, [&] { dialog.ListBoxDblClick(); }), 1);
    }
}

TEST_F(KitTest, ChooseFromListGivesNoChoiceForCancel)
{
    TStringList items(std::vector<std::string>{"One", "Two"});
    // ChooseFromList builds its dialog itself and blocks, so the test has no pointer to it. The
    // queued lambda finds it as the visible one among the top-level widgets.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TloadForm*>(w); d && d->isVisible()) {
                // Index 1 rather than 0, so the result below cannot come from the preselected
                // first line.
                d->ListBox->SetItemIndex(1);
                d->OKButton->click();
            }
    });
    const TListChoice chosen = ChooseFromList("Pick", "Which?", items, true);
    EXPECT_TRUE(chosen.Chosen());
    EXPECT_EQ(chosen.index, 1);

    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TloadForm*>(w); d && d->isVisible()) d->CancelButton->click();
    });
    const TListChoice cancelled = ChooseFromList("Pick", "Which?", items, true);
    EXPECT_FALSE(cancelled.Chosen());
    // Cancel must drop the selection: the dialog preselects its first line, yet the caller gets -1
    // and not 0.
    EXPECT_EQ(cancelled.index, -1);
}
