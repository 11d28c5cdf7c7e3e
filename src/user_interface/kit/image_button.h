/** @file An owner-drawn push button: a back colour with a stretched picture, an icon strip, a shadowed caption, frames. */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QPushButton>

#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"

enum class TImageAlign { alLeft = 0, alRight = 1 };

/** Item-state bits of a draw request. */
inline constexpr unsigned odsSelected = 0x1;
inline constexpr unsigned odsFocus = 0x10;

/**
 * The toolkit's image button. It paints everything itself into an off-screen picture that is
 * then copied to the screen. No window of the game uses it; it is part of the toolkit.
 */
class TImageButton : public QPushButton {
public:
    explicit TImageButton(QWidget* parent = nullptr);

    const TBitmap& BackImage() const { return backImage_; }
    void SetBackImage(const TBitmap& picture);
    const TBitmap& Icon() const { return icon_; }
    void SetIcon(const TBitmap& picture);
    TImageAlign IconAlignment = TImageAlign::alLeft;
    int IconWidth() const { return iconWidth_; }
    void SetIconWidth(int width);
    bool Hover() const { return hover_; }
    void SetHover(bool hover) { hover_ = hover; }
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor colour);
    TColor HoverColor() const { return hoverColor_; }
    void SetHoverColor(TColor colour);
    bool ShadowText() const { return shadowText_; }
    void SetShadowText(bool shadow);
    TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor colour);
    /** Takes effect at the next size change. */
    bool Rounded = false;
    bool ShowHoverFrame = false;
    bool ShowFocusRect = false;
    TColor HoverFrameColor = 0;
    TColor FocusRectColor = 0;
    bool Hovering() const { return hovering_; }

    /** Paints the face into a canvas for a rectangle and item state (odsSelected, odsFocus). */
    void DrawButton(TCanvas& canvas, TRect r, unsigned state);
    /** The mouse entering and leaving: with Hover on, the back colour swaps with HoverColor. */
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TBitmap offscreen_;
    TBitmap backImage_;
    TBitmap icon_;
    int iconWidth_ = 0;
    bool hover_ = false;
    TColor backColor_ = 0xF0F0F0;
    TColor hoverColor_ = 0;
    TColor savedBackColor_ = 0;
    bool shadowText_ = false;
    TColor shadowColor_ = 0;
    bool hovering_ = false;
};

namespace Imagebutton {
/** Puts the image button on the toolkit's component palette. */
void Register();
/** The palette: page and class name of every registered component. */
const std::vector<std::pair<std::string, std::string>>& Palette();
}  // namespace Imagebutton
