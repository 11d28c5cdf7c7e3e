/** @file The plates that stand in for a missing portrait. */
#include "user_interface/kit/portrait_plates.h"

#include <cctype>

#include "data/entities/party.h"
#include "platform/ui/canvas.h"

namespace {

constexpr TColor White = 0xFFFFFF;

void DrawPlate(TBitmap& image, TColor colour, const std::string& text, int fontSize)
{
    TCanvas& canvas = image.Canvas();
    const TFont saved = canvas.Font;
    canvas.Font.Name = "Arial";
    canvas.Font.SetSize(fontSize);
    const int q = image.Height() / 4;
    // Measured only after the font is set, since the extent depends on it.
    const QSize extent = canvas.TextExtent(text);
    const int x = image.Width() / 2 - extent.width() / 2;
    const int y = image.Height() / 2 - extent.height() / 2;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = colour;
    canvas.FillRect(Rect(0, 0, image.Width(), image.Height()));
    canvas.Brush.Color = White;
    // With a height of 40, q is 10 and the band runs from 10 to 30.
    canvas.FillRect(Rect(0, q, image.Width(), image.Height() - q));
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font.Color = colour;
    canvas.TextOut(x, y, text);
    canvas.Brush.Style = TBrushStyle::Solid;
    // The font is handed back as it was, while the brush stays solid white.
    canvas.Font = saved;
}

std::string Capitals(std::string text)
{
    // The cast matters because toupper is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void DrawViceLeaderPlate(const TParty* party, TBitmap& image)
{
    DrawPlate(image, static_cast<TColor>(party ? party->mediumColour : 0), "VEEP", 14);
}

void DrawCrusaderPlate(const std::string& crusaderWord, TColor colour, TBitmap& image)
{
    DrawPlate(image, colour, Capitals(crusaderWord), 8);
}
