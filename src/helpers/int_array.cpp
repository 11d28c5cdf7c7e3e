/** @file The clamped integer array. */
#include "helpers/int_array.h"

#include <new>

#include "helpers/saved_lines.h"
#include "platform/sinks.h"
#include "platform/string_list.h"

namespace {
// Larger arrays are refused like a failed allocation; no array of the game comes near it.
constexpr int kMaxCells = 1 << 20;
}

HOBBintArray::HOBBintArray(int newSize)
{
    allocate(newSize);
}

HOBBintArray::HOBBintArray() = default;

void HOBBintArray::allocate(int newSize)
{
    // Emptying first means a refused or failed allocation leaves size 0, where every index fails
    // the bounds check.
    cells.reset();
    size = 0;
    // Zero is allowed and gives an array without cells. The largest size accepted is 1 << 20, or
    // 1048576 cells.
    if (newSize < 0 || newSize > kMaxCells) {
        ReportInternalError("couldn't allocate memory for array", "error in HOBBintArray::HOBBintArray");
        return;
    }
    // The nothrow form gives null instead of throwing, so a failure reaches the same report as a
    // refused size.
    cells.reset(new (std::nothrow) int[static_cast<std::size_t>(newSize)]);
    if (!cells && newSize > 0) {
        ReportInternalError("couldn't allocate memory for array", "error in HOBBintArray::HOBBintArray");
        return;
    }
    size = newSize;
    // The new cells hold no defined values until this loop fills them.
    for (int k = 0; k < size; ++k) cells[k] = clampToMin ? minValue : 0;
}

bool HOBBintArray::isNumCellWithinBounds(int index, const std::string& callerName) const
{
    if (index >= 0 && index < size) return true;
    ReportInternalError(callerName, "error in HOBBintArray::isNumCellWithinBounds");
    return false;
}

void HOBBintArray::clampCell(int index)
{
    // The maximum is applied last and wins if the limits cross: with minimum 10 and maximum 5, a 7
    // becomes 10, then 5.
    if (clampToMin && cells[index] < minValue) cells[index] = minValue;
    if (clampToMax && cells[index] > maxValue) cells[index] = maxValue;
}

int HOBBintArray::getValue(int index) const
{
    if (!isNumCellWithinBounds(index, "HOBBintArray::getValue")) return 0;
    return cells[index];
}

bool HOBBintArray::setValue(int index, int value)
{
    if (!isNumCellWithinBounds(index, "HOBBintArray::setValue")) return false;
    cells[index] = value;
    // True means the index was good; the value kept may still differ from the one given.
    clampCell(index);
    return true;
}

bool HOBBintArray::setAllValues(int value)
{
    bool all = true;
    // setValue stands before the &&, so the remaining cells are still written after one fails.
    for (int k = 0; k < size; ++k) all = setValue(k, value) && all;
    return all;
}

void HOBBintArray::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(size);
    for (int k = 0; k < size; ++k) out.Int(getValue(k));
    out.Int(minValue);
    out.Int(maxValue);
    out.Int(clampToMin);
    out.Int(clampToMax);
}

int HOBBintArray::Load(const TStringList& lines, int i)
{
    TLineCursor in(lines, i);
    // The count is checked against the lines left, so a damaged file cannot ask for a huge array.
    const int count = in.Count();
    // The 4 are the two limits and the two clamp flags after the cells: a count of 3 needs 7 more
    // lines.
    if (in.Remaining() < count + 4) in.Fail("clamped array is cut short");
    cells.reset(new int[static_cast<std::size_t>(count)]);
    size = count;
    for (int k = 0; k < size; ++k) cells[k] = in.Int();
    minValue = in.Int();
    maxValue = in.Int();
    clampToMin = in.Int();
    clampToMax = in.Int();
    return in.Index();
}
