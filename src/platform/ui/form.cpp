/** @file The form base. */
#include "platform/ui/form.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWindow>

#include "platform/sinks.h"
#include "platform/ui/screen.h"

// Extra buttons, such as back and forward, count as Left.
TMouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return TMouseButton::Right;
    case Qt::MiddleButton: return TMouseButton::Middle;
    default: return TMouseButton::Left;
    }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    // Qt leaves the button just released out of the held buttons, so its flag is set on a press
    // but missing on its release.
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    return shift;
}

TForm::TForm(QWidget* owner, int clientWidth, int clientHeight) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    // Closing hides the window and keeps the object, so it can be shown again and its result read.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    SetClientSize(clientWidth, clientHeight);
    setCursor(CursorFor(crNormal));
}

TForm::~TForm()
{
    if (loop_) loop_->quit();
}

void TForm::SetClientSize(int width, int height)
{
    setFixedSize(std::max(1, width), std::max(1, height));
}

std::string TForm::Caption() const
{
    return windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetCursorId(int id)
{
    setCursor(CursorFor(id));
}

int TForm::ShowModal()
{
    modalResult_ = mrNone;
    FormShow();
    // A result set by FormShow returns here without the window appearing, and FormClose is not
    // run. If the query refuses, the result is dropped and the window is shown as usual.
    if (modalResult_ != mrNone && FormCloseQuery()) {
        hide();
        return modalResult_;
    }
    modalResult_ = mrNone;
    // The keyboard goes back afterwards to the window this one was opened over, also where no
    // window manager hands it on, and also when the click that opened this one had not yet made
    // that window the active one; a window without an owner gives it to the one that had it.
    const QPointer<QWidget> owner = parentWidget() ? parentWidget()->window() : nullptr;
    // Read before show() changes the active window. Both are QPointers because either window may
    // be destroyed while the loop runs.
    const QPointer<QWidget> hadKeys = QApplication::activeWindow();
    // Has to precede show(): Qt does not apply a new modality to a window that is already visible.
    setWindowModality(Qt::ApplicationModal);
    show();
    BringToFront();
    QEventLoop loop;
    loop_ = &loop;
    while (true) {
        // A quit() before exec() has no effect, so a result set during show() must skip the loop
        // or it would wait on.
        if (modalResult_ == mrNone) loop.exec(QEventLoop::DialogExec);
        if (closing_) break;  // the close query already agreed (closeEvent)
        if (modalResult_ != mrNone && FormCloseQuery()) break;
        // The query refused, or the loop ended without a result: clear it and wait again.
        modalResult_ = mrNone;
    }
    // The loop is a local object, so the pointer must not outlive it; a closing_ left set would
    // end the next modal showing early.
    loop_ = nullptr;
    closing_ = false;
    hide();
    setWindowModality(Qt::NonModal);
    QWidget* previous = owner && owner->isVisible() ? owner.data() : hadKeys.data();
    if (previous && previous != this && previous->isVisible()) {
        previous->activateWindow();
        if (!previous->focusWidget()) previous->setFocus(Qt::ActiveWindowFocusReason);
    }
    // Runs after the window is hidden but before the result is read, so a handler can still change
    // what is returned.
    FormClose();
    return modalResult_;
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    // This merely makes exec() return; ShowModal then asks the close query and may go on waiting.
    if (result != mrNone && loop_) loop_->quit();
}

void TForm::Show()
{
    FormShow();
    show();
    BringToFront();
}

bool TForm::Close()
{
    if (!FormCloseQuery()) return false;
    if (loop_) {
        // A result set earlier is kept; otherwise the close counts as mrCancel. closing_ tells
        // ShowModal not to ask the query a second time, and ShowModal does the hiding and calls
        // FormClose.
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        closing_ = true;
        loop_->quit();
        return true;
    }
    hide();
    FormClose();
    return true;
}

namespace {

/** Ends an event loop once the window is on the screen. */
class TExposureWait : public QObject {
public:
    TExposureWait(QWindow* window, QEventLoop& loop) : window_(window), loop_(loop) { window->installEventFilter(this); }
    ~TExposureWait() override
    {
        if (window_) window_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The exposure goes on to the window, which paints; the loop ends after that.
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) loop_.quit();
        return false;
    }

private:
    // Becomes null if the window is destroyed during the wait, so the destructor does not touch
    // it.
    QPointer<QWindow> window_;
    QEventLoop& loop_;
};

}  // namespace

void TForm::PaintNow()
{
    if (!isVisible()) return;
    const int paintsBefore = paints_;
    if (QWindow* window = windowHandle(); window && !window->isExposed()) {
        // The window system puts a new window on the screen on its own time; a second is plenty.
        QEventLoop loop;
        // Declared after the loop, so the filter is removed before the loop it refers to is
        // destroyed.
        const TExposureWait exposed(window, loop);
        // The loop is the timer's context object, so a timeout still pending is dropped when the
        // loop goes.
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // If the exposure has already painted, the count has moved and a second paint is spared.
    if (paints_ == paintsBefore) repaint();
    // Lets pending window system events through, while clicks and keys stay queued for later.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm::BringToFront()
{
    raise();
    activateWindow();
}

void TForm::SetStayOnTop(bool onTop)
{
    // Changing a window flag hides the window in Qt, so its visibility is noted first and restored
    // afterwards.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible) show();
}

void TForm::Maximise()
{
    // The fixed size would block maximising, so the upper limit is lifted; the minimum stays at
    // the former size.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showMaximized();
}

void TForm::SetWindowRegion(const QRegion& region)
{
    setMask(region);
    update();
}

QImage TForm::PaintToImage()
{
    QImage picture(width(), height(), QImage::Format_RGB32);
    // A new QImage is uninitialised, so whatever a FormPaint override leaves undrawn shows Color.
    picture.fill(ToQRgb(Color));
    TCanvas canvas(&picture);
    FormPaint(canvas);
    return picture;
}

void TForm::FormPaint(TCanvas& canvas)
{
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = Color;
    canvas.FillRect(Rect(0, 0, canvas.Width(), canvas.Height()));
}

void TForm::FormKeyPress(char& /*key*/) {}
void TForm::FormMouseDown(TMouseButton, TShiftState, int, int) {}
void TForm::FormMouseMove(TShiftState, int, int) {}
void TForm::FormMouseUp(TMouseButton, TShiftState, int, int) {}

void TForm::paintEvent(QPaintEvent* /*event*/)
{
    ++paints_;
    // The whole window is drawn off screen and copied in one step, whichever part the event asked
    // for.
    const QImage picture = PaintToImage();
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Accepts single characters from 8 to 127, which includes Backspace (8), Enter (13) and Escape
    // (27). Others, such as accented letters or keys without text, go to Qt's default handling.
    if (text.size() == 1 && text.at(0).unicode() < 128 && text.at(0).unicode() >= 8) {
        char key = static_cast<char>(text.at(0).unicode());
        FormKeyPress(key);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::keyReleaseEvent(QKeyEvent* event)
{
    // A held key produces repeated releases; FormKeyUp gets just the real one.
    if (event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    FormKeyUp(event->key());
    event->accept();
}

void TForm::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    FormMouseDown(ToMouseButton(event->button()), ToShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    FormMouseMove(ToShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TForm::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    FormMouseUp(ToMouseButton(event->button()), ToShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TForm::closeEvent(QCloseEvent* event)
{
    // A close from the desktop (the window-close key) goes through the close query as well.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    if (loop_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        closing_ = true;
        loop_->quit();
        event->ignore();  // ShowModal hides the window
        return;
    }
    // Qt hides the window after this handler returns, so here FormClose runs while it is still
    // visible, unlike in Close().
    event->accept();
    FormClose();
}

void TForm::changeEvent(QEvent* event)
{
    // Qt sends this event on losing activation too, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    QWidget::changeEvent(event);
}
