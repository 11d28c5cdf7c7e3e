/** @file The writer and the bounds-checked reader of saved-game lines. */
#include "helpers/saved_lines.h"

#include "platform/conversions.h"
#include "platform/string_list.h"
#include "helpers/number_helpers.h"

void TLineWriter::Int(std::int64_t value)
{
    lines_.Add(IntToStr(value));
}

void TLineWriter::Float(double value)
{
    lines_.Add(FloatToStr(value));
}

void TLineWriter::Flag(bool value)
{
    lines_.Add(value ? "1" : "0");
}

void TLineWriter::Text(std::string_view value)
{
    lines_.Add(std::string(value));
}

void TLineWriter::Date(TDateTime value)
{
    lines_.Add(IntToStr(DayNumber(value)));
}

void TLineWriter::Ref(const std::string* key)
{
    lines_.Add(key ? *key : NullReference);
}

void TLineWriter::Ref(const std::optional<std::string>& key)
{
    lines_.Add(key ? *key : NullReference);
}

TLineCursor::TLineCursor(const TStringList& lines, int index) : lines_(lines), index_(index)
{
    if (index < 0 || index > lines.Count()) Fail("line index outside the file");
}

int TLineCursor::Remaining() const
{
    return lines_.Count() - index_;
}

void TLineCursor::Fail(const std::string& what) const
{
    throw ESavedGameError("saved game line " + std::to_string(index_ + 1) + ": " + what);
}

const std::string& TLineCursor::Next()
{
    if (index_ >= lines_.Count()) Fail("the file ends too early");
    return lines_[index_++];
}

int TLineCursor::Int()
{
    const std::string& line = Next();
    int value = 0;
    if (!TryStrToInt(line, value)) {
        --index_;
        Fail("'" + line + "' is not a valid integer value");
    }
    return value;
}

std::int64_t TLineCursor::Int64()
{
    const std::string& line = Next();
    try {
        return StrToInt64(line);
    } catch (const EConvertError& error) {
        --index_;
        Fail(error.what());
    }
}

double TLineCursor::Float()
{
    const std::string& line = Next();
    double value = 0;
    if (!TryStrToFloat(NormaliseDecimalSeparator(line), value)) {
        --index_;
        Fail("'" + line + "' is not a valid floating point value");
    }
    return value;
}

bool TLineCursor::Flag()
{
    return Int() != 0;
}

std::string TLineCursor::Text()
{
    return Next();
}

TDateTime TLineCursor::Date()
{
    return static_cast<TDateTime>(Int());
}

std::optional<std::string> TLineCursor::Ref()
{
    const std::string& line = Next();
    if (line == NullReference) return std::nullopt;
    return line;
}

int TLineCursor::Count(int linesPerEntry)
{
    const int count = Int();
    if (count < 0) {
        --index_;
        Fail("negative count");
    }
    if (linesPerEntry < 1) linesPerEntry = 1;
    if (static_cast<long long>(count) * linesPerEntry > Remaining()) {
        --index_;
        Fail("count larger than the lines left");
    }
    return count;
}
