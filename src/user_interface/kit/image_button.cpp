/** @file The image button. */
#include "user_interface/kit/image_button.h"

#include <algorithm>

#include <QBitmap>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

// Paints a push button entirely by itself: each paint event draws frame, face, picture, icon and
// caption into an off-screen bitmap of the widget's size and copies it to the widget. The setters
// here store a value and ask for a repaint, which Qt merges when several come in a row. Hovering
// swaps the back colour, and the flag it sets also decides whether the hover frame is drawn. A
// separate list at the end holds the registered component names.
TImageButton::TImageButton(QWidget* parent) : QPushButton(parent) {}

void TImageButton::SetBackImage(const TBitmap& picture)
{
    backImage_ = picture;
    update();
}

void TImageButton::SetIcon(const TBitmap& picture)
{
    icon_ = picture;
    update();
}

void TImageButton::SetIconWidth(int width)
{
    iconWidth_ = width;
    update();
}

void TImageButton::SetBackColor(TColor colour)
{
    backColor_ = colour;
    update();
}

void TImageButton::SetHoverColor(TColor colour)
{
    hoverColor_ = colour;
    update();
}

void TImageButton::SetShadowText(bool shadow)
{
    shadowText_ = shadow;
    update();
}

void TImageButton::SetShadowColor(TColor colour)
{
    shadowColor_ = colour;
    update();
}

void TImageButton::DrawButton(TCanvas& canvas, TRect r, unsigned state)
{
    // A pressed button counts as focused for the frame. The focus frame is tested first, so it
    // wins over the hover frame when both apply.
    const bool focused = (state & (odsSelected | odsFocus)) != 0;
    bool framed = false;
    if (ShowFocusRect && focused) {
        canvas.Pen.Color = FocusRectColor;
        framed = true;
    } else if (ShowHoverFrame && hovering_) {
        canvas.Pen.Color = HoverFrameColor;
        framed = true;
    }
    if (framed) {
        canvas.Rectangle(r);
        // The face fill below covers the frame's left side.
        r.Top += 1;
        r.Right -= 1;
        r.Bottom -= 1;
    }
    TRect picture = r;
    TRect iconArea = r;
    TRect textArea = r;
    const TColor brushColour = canvas.Brush.Color;
    const TBrushStyle brushStyle = canvas.Brush.Style;
    const TColor penColour = canvas.Pen.Color;
    const int penWidth = canvas.Pen.Width;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = backColor_;
    const int w = iconWidth_;
    // The icon strip is cut from one side. For a face from 0 to 100 and a width of 20, a left icon
    // gets 0 to 20, the text starts at 20 and the picture at 21; on the right the picture ends at
    // 79 and the icon starts at 80. With width 0 all three areas stay the full face.
    if (w > 0) {
        if (IconAlignment == TImageAlign::alLeft) {
            picture.Left += w + 1;
            iconArea.Right = iconArea.Left + w;
            textArea.Left = iconArea.Right;
        } else {
            picture.Right -= w + 1;
            iconArea.Left = picture.Right + 1;
            textArea.Right = iconArea.Left;
        }
    }
    // The whole face is filled first, icon strip included, because the picture and icon drawn over
    // it have transparent parts that let this colour through.
    canvas.FillRect(r);
    if (!backImage_.Empty()) {
        TBitmap back = backImage_;
        back.Transparent = true;
        back.SetTransparentColor(0xFF00FF);
        canvas.StretchDraw(picture, back);
    }
    if (!icon_.Empty() && w > 0) {
        TBitmap icon = icon_;
        icon.Transparent = true;
        // Centres the icon in its strip. An icon larger than the strip gets a negative offset and
        // hangs over both sides: 30 wide in 20 gives 10 - 15 = -5.
        canvas.Draw(iconArea.Left + (iconArea.Width() / 2 - icon.Width() / 2),
                    iconArea.Top + (iconArea.Height() / 2 - icon.Height() / 2), icon);
    }
    const std::string caption = QPushButton::text().toStdString();
    if (!caption.empty()) {
        canvas.Brush.Style = TBrushStyle::Clear;
        // The shadow is the caption drawn twice, one pixel up and left and one pixel down and
        // right. The font colour is then put back for the real caption, which must come last to
        // lie on top.
        if (shadowText_) {
            const TColor fontColour = canvas.Font.Color;
            canvas.Font.Color = shadowColor_;
            canvas.DrawTextCentred(Rect(textArea.Left - 1, textArea.Top - 1, textArea.Right - 1, textArea.Bottom - 1), caption);
            canvas.DrawTextCentred(Rect(textArea.Left + 1, textArea.Top + 1, textArea.Right + 1, textArea.Bottom + 1), caption);
            canvas.Font.Color = fontColour;
        }
        canvas.DrawTextCentred(textArea, caption);
    }
    canvas.Brush.Color = brushColour;
    canvas.Brush.Style = brushStyle;
    canvas.Pen.Color = penColour;
    canvas.Pen.Width = penWidth;
}

void TImageButton::paintEvent(QPaintEvent* /*event*/)
{
    offscreen_.SetSize(width(), height());
    TCanvas& canvas = offscreen_.Canvas();
    const QFont qfont = font();
    canvas.Font.Name = qfont.family().toStdString();
    // Qt returns -1 as the pixel size of a font that was set in points; the canvas then keeps the
    // height it has.
    if (qfont.pixelSize() > 0) canvas.Font.SetHeight(qfont.pixelSize());
    unsigned state = 0;
    if (isDown()) state |= odsSelected;
    if (hasFocus()) state |= odsFocus;
    DrawButton(canvas, Rect(0, 0, width(), height()), state);
    QPainter painter(this);
    painter.drawImage(0, 0, offscreen_.Image());
}

void TImageButton::MouseEnter()
{
    if (!hover_) return;
    hovering_ = true;
    // The present colour must be saved before the hover colour replaces it, since MouseLeave puts
    // back what is stored here.
    savedBackColor_ = backColor_;
    backColor_ = hoverColor_;
    update();
}

void TImageButton::MouseLeave()
{
    if (!hover_) return;
    hovering_ = false;
    backColor_ = savedBackColor_;
    update();
}

void TImageButton::enterEvent(QEnterEvent* /*event*/)
{
    MouseEnter();  // the base never hears of it
}

void TImageButton::leaveEvent(QEvent* /*event*/)
{
    MouseLeave();
}

void TImageButton::resizeEvent(QResizeEvent* event)
{
    if (!Rounded) {
        QPushButton::resizeEvent(event);
        return;
    }
    // In a Qt mask color0 bits are cut away and color1 bits stay visible, so only the rounded
    // rectangle, one pixel in from the edges, remains of the widget.
    QBitmap shape(size());
    shape.fill(Qt::color0);
    QPainter painter(&shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(QRect(1, 1, width() - 2, height() - 2), 5, 5);
    // The painter has to finish with the bitmap before it is used as the mask.
    painter.end();
    setMask(shape);
}

void TImageButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
    QPushButton::changeEvent(event);
}

namespace Imagebutton {

namespace {
// A static inside a function is created on first use, so registering works even during the
// start-up of other static objects.
std::vector<std::pair<std::string, std::string>>& Registered()
{
    static std::vector<std::pair<std::string, std::string>> palette;
    return palette;
}
}  // namespace

void Register()
{
    const std::pair<std::string, std::string> entry{"Hustings", "TImageButton"};
    // Registering again finds the same pair and adds nothing, so the palette holds it once.
    if (std::find(Registered().begin(), Registered().end(), entry) == Registered().end()) Registered().push_back(entry);
}

const std::vector<std::pair<std::string, std::string>>& Palette()
{
    return Registered();
}

}  // namespace Imagebutton
