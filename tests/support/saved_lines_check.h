/** @file Checks of an object's saved lines: its lines, and a write-read-write round trip. */
#pragma once

#include <gtest/gtest.h>

#include "platform/string_list.h"

/** Lines of a Save. */
template <typename T>
TStringList SavedLines(const T& object)
{
    TStringList lines;
    object.Save(lines);
    return lines;
}

/**
 * Writes an object's lines, reads them into a fresh object, and writes that one: both sets of
 * lines must be the same and the reader must have used every line. Returns the lines.
 */
template <typename T, typename Load>
TStringList ExpectRoundTrip(const T& original, T& fresh, Load load)
{
    TStringList first;
    original.Save(first);
    first.Add("after");
    const int next = load(fresh, first, 0);
    EXPECT_EQ(next, first.Count() - 1);
    first.Delete(first.Count() - 1);
    TStringList second;
    fresh.Save(second);
    EXPECT_EQ(first.Lines(), second.Lines());
    return first;
}
