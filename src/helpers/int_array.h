/** @file HOBBintArray: a fixed-size integer array with a checked index and optional clamps. */
#pragma once

#include <memory>
#include <string>

class TStringList;

/**
 * A bad index is reported in a plain box naming the caller and the read gives 0; the clamp
 * settings come only from a saved game.
 */
class HOBBintArray {
public:
    explicit HOBBintArray(int size);
    /** An array without cells, for the saved-game reader, which calls Load next. */
    HOBBintArray();

    bool isNumCellWithinBounds(int index, const std::string& callerName) const;
    int getValue(int index) const;
    bool setValue(int index, int value);
    bool setAllValues(int value);
    int getSize() const { return size; }

    /** size, the cells, minValue, maxValue, clampToMin, clampToMax. */
    void Save(TStringList& lines) const;
    /** Reads the lines of Save from index i; returns i + size + 5. Loading does not clamp. */
    int Load(const TStringList& lines, int i);

private:
    void allocate(int newSize);
    void clampCell(int index);

    std::unique_ptr<int[]> cells;
    int size = 0;
    int minValue = 0;
    int maxValue = 0;
    int clampToMin = 0;
    int clampToMax = 0;
};
