/** @file Texts on a canvas: the title tab, outlined and shadowed texts, a label revealed letter by letter, a page of lines. */
#pragma once

#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"

class TStringList;
class TTimer;

/** The title tab (220 by 26 at top 7, centred on the window's width): navy shadow, white text. */
void DrawFormTitle(TCanvas& canvas, const std::string& caption, int windowWidth);
/** Text with a one-pixel outline on four sides (or a drop shadow), in the canvas's font. */
void DrawOutlinedText(TCanvas& canvas, TColor textColour, TColor outlineColour, int x, int y, const std::string& text,
                      bool shadowOnly);
/** Text with a drop shadow at (+1, +1), or outlined on four sides; the font colour ends as the text's. */
void DrawShadowedText(TCanvas& canvas, TColor textColour, TColor shadowColour, const std::string& fontName,
                      int fontSize, int x, int y, const std::string& text, bool dropShadow);
/**
 * A label's caption revealed up to a number of characters, wrapped to the label's width. When
 * the whole caption is drawn the timer, if any, is switched off.
 */
void DrawLabelText(TCanvas& canvas, const TLabel& label, int characterLimit, TTimer* timer);
/** One page of centred (or left-aligned) lines inside a box. */
void DrawAboutText(const TStringList& lines, TCanvas& canvas, int left, int top, int width, int height,
                   const std::string& fontName, int fontSize, TColor colour, bool centred, int page);
