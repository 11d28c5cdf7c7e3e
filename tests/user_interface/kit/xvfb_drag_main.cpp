/**
 * @file Run under an X server by the drag test: shows a shaped window, drags it by its strip
 * with mouse events and checks that it moved once, on release. Exit code 0 when all held.
 */
#include <cstdio>
#include <string>

#include <QWindow>
#include <QMouseEvent>
#include <QMoveEvent>

#include "event_waits.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"

namespace {

// The three mouse handlers hand their events to the one dragger that FormDragger() returns, with
// this form as the window to drag, so main can read the same dragger's outline.
class TDragForm : public TForm {
public:
    TDragForm() : TForm(nullptr, 300, 200) {}
    // Counts delivered move events; main sets it back to zero before the drag so that placing the
    // window does not count.
    int moves = 0;

protected:
    void FormMouseDown(TMouseButton, TShiftState, int x, int y) override
    {
        // With a strip of 37, a press at y = 20 starts a drag and one at y = 100 does not.
        FormDragger().StartFormDrag(x, y, 37, *this);
    }
    void FormMouseMove(TShiftState, int x, int y) override { FormDragger().MoveFormDrag(x, y, *this); }
    void FormMouseUp(TMouseButton, TShiftState, int x, int y) override { FormDragger().EndFormDrag(x, y, *this); }
    void moveEvent(QMoveEvent* event) override
    {
        ++moves;
        TForm::moveEvent(event);
    }
};

void Send(QWidget& window, QEvent::Type type, QPoint local, Qt::MouseButtons held)
{
    // The last button argument is the state after the event, so a release is sent with no button
    // held.
    QMouseEvent event(type, QPointF(local), QPointF(window.mapToGlobal(local)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

int failures = 0;

void Check(bool condition, const std::string& what)
{
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what.c_str());
    // A failed check is counted and the run goes on, so one run reports every check it reaches.
    if (!condition) ++failures;
}

}  // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    {
        TDragForm window;
        window.move(200, 150);
        SetCutCornerWindowRegion(window);
        window.show();
        // The window is up once the X server has shown it where it was put.
        ProcessEventsUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed() && window.pos() == QPoint(200, 150); });
        const QPoint start = window.pos();
        Check(start == QPoint(200, 150), "the window is where it was put");
        Check(!window.mask().contains(QPoint(0, 0)) && window.mask().contains(QPoint(10, 10)),
              "the window has its cut corners");
        window.moves = 0;

        Send(window, QEvent::MouseButtonPress, QPoint(50, 20), Qt::LeftButton);
        Check(ProcessEventsUntil([] { return FormDragger().Outline().isVisible(); }), "the outline shows on the press");
        Send(window, QEvent::MouseMove, QPoint(70, 35), Qt::LeftButton);
        Send(window, QEvent::MouseMove, QPoint(90, 50), Qt::LeftButton);
        // The outline starts one pixel up and left of the window; the mouse went from (50, 20) to
        // (90, 50), so (40, 30) becomes (39, 29).
        Check(ProcessEventsUntil([&] { return FormDragger().Outline().pos() == start + QPoint(39, 29); }), "the outline follows the mouse");
        ProcessPendingEvents();
        Check(window.pos() == start && window.moves == 0, "the window stays while the mouse moves");

        Send(window, QEvent::MouseButtonRelease, QPoint(90, 50), Qt::NoButton);
        // Waits for the move event as well as the position, since the count is checked next.
        Check(ProcessEventsUntil([&] { return window.pos() == start + QPoint(40, 30) && window.moves > 0; }),
              "the window moved by the drag on release");
        Check(ProcessEventsUntil([] { return !FormDragger().Outline().isVisible(); }), "the outline is hidden again");
        // Drains the queue first, so that a second move still waiting would be counted.
        ProcessPendingEvents();
        Check(window.moves == 1, "the window moved once (" + std::to_string(window.moves) + ")");

        // A press below the strip drags nothing.
        Send(window, QEvent::MouseButtonPress, QPoint(50, 100), Qt::LeftButton);
        // Had a drag begun, this release would shift the window by (100, 50).
        Send(window, QEvent::MouseButtonRelease, QPoint(150, 150), Qt::NoButton);
        ProcessPendingEvents();
        Check(window.pos() == start + QPoint(40, 30), "a press below the strip moves nothing");
    }
    // Runs after the block has destroyed the window, while the application object still exists.
    ReleaseWindowKit();
    return failures == 0 ? 0 : 1;
}
