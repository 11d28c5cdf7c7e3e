/** @file The screen: its size, and the program's numbered mouse pointers. */
#pragma once

#include <optional>
#include <string>

#include <QCursor>
#include <QSize>

/** The primary screen's size in pixels (or the size a test set). */
int ScreenWidth();
int ScreenHeight();
/** Tests fix the screen size; nullopt goes back to the real screen. */
void SetScreenSizeOverride(std::optional<QSize> size);

/**
 * Loads a pointer picture for a cursor number. A .cur file gives its own hot spot; other
 * pictures take (0, 0). False (and the ordinary arrow kept) when the file cannot be read.
 */
bool LoadCursorFromFile(int id, const std::string& path);
/** Registers a pointer for a number. */
void SetCursorFor(int id, const QCursor& cursor);
/** The pointer of a number; the ordinary arrow for a number nobody registered. */
QCursor CursorFor(int id);
/** The screen's pointer (the number last set), shown over the program's active window. */
void SetScreenCursor(int id);
int ScreenCursor();
