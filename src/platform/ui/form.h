/** @file The form base: a frameless fixed-size window with the class library's events and modal results. */
#pragma once

#include <string>

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/ui/canvas.h"
#include "platform/ui/colour.h"
#include "platform/ui/controls.h"

class QEventLoop;

/**
 * A top-level window with no frame of the desktop's, so its size is its client size. The owner
 * is the window that created it (its Qt parent): owned windows stay above their owner and the
 * chain of owners is what the turn timer walks. Events arrive in client coordinates through
 * the virtual handlers; paint handlers draw on a canvas that is copied to the screen.
 */
class TForm : public QWidget {
public:
    TForm(QWidget* owner, int clientWidth, int clientHeight);
    ~TForm() override;

    /** The owning window, or null. */
    QWidget* Owner() const { return parentWidget(); }

    int Left() const { return geometry().x(); }
    int Top() const { return geometry().y(); }
    void SetTop(int top) { move(Left(), top); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    /** The window's fixed size. */
    void SetClientSize(int width, int height);

    /** Background colour painted by the default paint handler. */
    TColor Color = clBtnFace;
    /** The help topic of the window (stored for the program's help handler). */
    int HelpContext = 0;
    /** The window's caption (desktop title; most windows draw their own title). */
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    /** The cursor number over the window. */
    void SetCursorId(int id);

    /**
     * Shows the window modally and returns its modal result once a handler has set one (and the
     * close query allowed it). Timers keep firing meanwhile. A result set by FormShow ends it at once.
     */
    int ShowModal();
    /** Setting a non-zero result ends the modal showing. */
    void SetModalResult(int result);
    int ModalResult() const { return modalResult_; }
    bool IsShowingModal() const { return loop_ != nullptr; }

    /** Shows the window without modality (runs FormShow first). */
    void Show();
    void Hide() { hide(); }
    /** Asks the close query and hides the window when it agrees; true when it closed. */
    bool Close();
    /** Paints at once. */
    void Repaint() { repaint(); }
    /**
     * Paints the shown window now, once, before a long computation that returns to no event
     * loop: a window just shown is first waited for until it is on the screen (the window
     * system's exposure paints it), else its paint is lost and the window stays blank until the
     * computation ends.
     */
    void PaintNow();
    void Invalidate() { update(); }
    void BringToFront();

    void SetStayOnTop(bool onTop);
    void Maximise();
    bool IsMaximised() const { return isMaximized(); }
    /** The window's shape: only the region is shown and receives the mouse. */
    void SetWindowRegion(const QRegion& region);

    /** What the paint handler draws, as a picture of the window's size (real child controls left out). */
    QImage PaintToImage();

protected:
    virtual void FormShow() {}
    virtual void FormActivate() {}
    /** The default fills the window with Color. */
    virtual void FormPaint(TCanvas& canvas);
    /** False refuses a close. */
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}
    /** A typed character that no focused control took; setting key to 0 swallows it. */
    virtual void FormKeyPress(char& key);
    /** A key released (Qt's key code) that no focused control took. */
    virtual void FormKeyUp(int /*key*/) {}
    virtual void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void FormMouseMove(TShiftState shift, int x, int y);
    virtual void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int modalResult_ = 0;
    QEventLoop* loop_ = nullptr;
    bool closing_ = false;
    /** Paint events handled so far. */
    int paints_ = 0;
};

/** Mouse button and held keys of a Qt mouse event. */
TMouseButton ToMouseButton(Qt::MouseButton button);
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
