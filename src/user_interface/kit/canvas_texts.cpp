/** @file Texts on a canvas. */
#include "user_interface/kit/canvas_texts.h"

#include <algorithm>

#include "platform/string_list.h"
#include "platform/text.h"
#include "platform/ui/timer.h"
#include "platform/utf8.h"
#include "user_interface/kit/text_fitting.h"

// Draws text straight onto a canvas in several styles, from a form's title to wrapped labels and
// pages of lines. Each function sets the font first and measures afterwards, since positions and
// line breaks depend on the current font. DrawShadowedText picks a font and hands the painting to
// DrawOutlinedText; the others stand alone. They differ in what they leave behind:
// DrawOutlinedText and DrawAboutText put back what they change, DrawShadowedText leaves the text
// colour set, and DrawFormTitle and DrawLabelText leave their settings on the canvas.
void DrawFormTitle(TCanvas& canvas, const std::string& caption, int windowWidth)
{
    const int tabLeft = windowWidth / 2 - 110;
    canvas.Pen.Color = RGBColour(0, 0, 128);
    canvas.Brush.Color = RGBColour(0, 107, 215);
    canvas.Font.Color = RGBColour(128, 255, 255);
    canvas.Font.SetSize(12);
    canvas.Font.Name = "Arial";
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Brush.SetBitmap(nullptr);
    const int x = 110 + tabLeft - canvas.TextWidth(caption) / 2;
    const int y = 13 + 7 - canvas.TextHeight(caption) / 2 - 2;
    canvas.Font.Color = RGBColour(0, 0, 128);
    canvas.TextOut(x + 1, y + 1, caption);
    canvas.Font.Color = RGBColour(255, 255, 255);
    canvas.TextOut(x, y, caption);
}

void DrawOutlinedText(TCanvas& canvas, TColor textColour, TColor outlineColour, int x, int y, const std::string& text,
                      bool shadowOnly)
{
    const TBrushStyle style = canvas.Brush.Style;
    const TColor fontColour = canvas.Font.Color;
    // A clear brush keeps the background of each text cell unpainted, so the later copies do not
    // wipe out the earlier ones.
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font.Color = outlineColour;
    if (shadowOnly) {
        canvas.TextOut(x + 1, y + 1, text);
    } else {
        canvas.TextOut(x + 1, y, text);
        canvas.TextOut(x - 1, y, text);
        canvas.TextOut(x, y + 1, text);
        canvas.TextOut(x, y - 1, text);
    }
    // The text itself goes last, over the offset copies, so that just their edges show around it.
    canvas.Font.Color = textColour;
    canvas.TextOut(x, y, text);
    canvas.Font.Color = fontColour;
    canvas.Brush.Style = style;
}

void DrawShadowedText(TCanvas& canvas, TColor textColour, TColor shadowColour, const std::string& fontName,
                      int fontSize, int x, int y, const std::string& text, bool dropShadow)
{
    const std::string name = canvas.Font.Name;
    const TFont before = canvas.Font;
    canvas.Font.Name = fontName;
    canvas.Font.SetSize(fontSize);
    DrawOutlinedText(canvas, textColour, shadowColour, x, y, text, dropShadow);
    // DrawOutlinedText has just put the old colour back, so the text's colour is set again here
    // for the caller. Name, size and height return to their earlier values.
    canvas.Font.Color = textColour;
    canvas.Font.Name = name;
    canvas.Font.Size = before.Size;
    canvas.Font.Height = before.Height;
}

void DrawLabelText(TCanvas& canvas, const TLabel& label, int characterLimit, TTimer* timer)
{
    canvas.Font.Name = label.Font.Name;
    canvas.Font.Size = label.Font.Size;
    canvas.Font.Height = label.Font.Height;
    canvas.Font.Color = label.Font.Color;
    canvas.Brush.Style = TBrushStyle::Clear;

    const std::vector<std::string> characters = Utf8Characters(label.Caption());
    const int total = static_cast<int>(characters.size());
    // A limit of zero or less still reveals one character.
    const int limit = std::max(1, characterLimit);
    std::vector<std::string> lines;
    std::string line;
    int taken = 0;
    for (int i = 0; i < total && taken < limit; ++i) {
        line += characters[static_cast<std::size_t>(i)];
        ++taken;
        std::string lookAhead;
        // At a space the whole next word is measured, even the part beyond the limit, so a word
        // being revealed starts on the line where it will stay. With 10-pixel characters and a
        // width of 50, "ab cdef" breaks after "ab ": 30 plus 40 exceeds 50.
        if (characters[static_cast<std::size_t>(i)] == " ") {
            for (int j = i + 1; j < total && characters[static_cast<std::size_t>(j)] != " "; ++j) {
                lookAhead += characters[static_cast<std::size_t>(j)];
            }
        }
        const int width = canvas.TextWidth(line);
        // A single word wider than the label is cut just after the character that crosses the
        // edge. The last two conditions flush the unfinished line when the caption or the limit
        // runs out.
        const bool ends = width > label.Width || width + canvas.TextWidth(lookAhead) > label.Width ||
                          i == total - 1 || taken >= limit;
        if (ends) {
            lines.push_back(line);
            line.clear();
        }
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        canvas.TextOut(label.Left, label.Top + static_cast<int>(n) * canvas.TextHeight(lines[n]), lines[n]);
    }
    // An empty caption counts as fully drawn, so it stops the timer at the first call.
    if (taken >= total && timer) timer->SetEnabled(false);
}

void DrawAboutText(const TStringList& lines, TCanvas& canvas, int left, int top, int width, int height,
                   const std::string& fontName, int fontSize, TColor colour, bool centred, int page)
{
    const TFont saved = canvas.Font;
    canvas.Font.Name = fontName;
    canvas.Font.SetSize(fontSize);
    canvas.Font.Color = colour;
    const int lineHeight = canvas.TextHeight("A");
    const int perPage = lineHeight > 0 ? height / lineHeight : 0;
    const int first = perPage * page;
    // A negative page or one past the end fails the test at once, and nothing is drawn.
    for (int i = 0; i < perPage && first + i >= 0 && first + i < lines.Count(); ++i) {
        const std::string& text = lines[first + i];
        const int y = top + canvas.TextHeight(text) * i;
        const int x = centred ? left + width / 2 - canvas.TextWidth(text) / 2 : left;
        canvas.TextOut(x, y, text);
    }
    canvas.Font.Name = saved.Name;
    canvas.Font.Size = saved.Size;
    canvas.Font.Height = saved.Height;
    canvas.Font.Color = saved.Color;
}
