/** @file The text-line list. */
#include "platform/string_list.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"

TStringList::TStringList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

void TStringList::MakeObjects()
{
    if (objects_.size() < lines_.size()) objects_.resize(lines_.size(), nullptr);
}

void TStringList::Check(int index) const
{
    if (index < 0 || index >= static_cast<int>(lines_.size())) {
        if (textOnly_) FailTextOnly();
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
}

void TStringList::FailTextOnly()
{
    throw EListError("The list keeps only its text: its lines cannot be read or changed");
}

void TStringList::KeepOnlyText()
{
    if (textOnly_) return;
    text_ = Text();
    textSize_ = text_.size();
    textLines_ = lines_.size();
    // The list never owned its objects; a text has no place for them.
    std::vector<std::string>().swap(lines_);
    std::vector<void*>().swap(objects_);
    textOnly_ = true;
}

void TStringList::KeepOnlyText(std::string&& room)
{
    KeepOnlyText();
    if (textSize_ != 0 || room.capacity() <= text_.capacity()) return;
    room.clear();
    text_ = std::move(room);
}

std::string TStringList::TakeText()
{
    std::string text;
    if (textOnly_) {
        text_.resize(textSize_);
        text.swap(text_);
    } else {
        text = Text();
    }
    Clear();
    return text;
}

namespace {

/**
 * Room for at least `end` bytes: twice the room there was, so the text is moved only now and then,
 * and at first all the room the string already holds.
 */
[[gnu::noinline]] void MakeRoom(std::string& text, std::size_t end)
{
    text.resize(std::max({end, 2 * text.size(), text.capacity(), std::size_t{256}}));
}

}  // namespace

void TStringList::AppendToText(std::string_view line)
{
    // The room is the string's own size, doubled when full: a line is then one copy into place,
    // without the string's checks of its length for every line and every line end.
    const std::size_t end = textSize_ + line.size() + 1;
    if (end > text_.size()) [[unlikely]]
        MakeRoom(text_, end);
    char* at = text_.data() + textSize_;
    if (!line.empty()) std::memcpy(at, line.data(), line.size());
    at[line.size()] = '\n';
    textSize_ = end;
}

const std::string& TStringList::operator[](int index) const
{
    Check(index);
    return lines_[static_cast<std::size_t>(index)];
}

void TStringList::SetString(int index, std::string text)
{
    Check(index);
    lines_[static_cast<std::size_t>(index)] = std::move(text);
}

int TStringList::Add(std::string text)
{
    return AddObject(std::move(text), nullptr);
}

int TStringList::AddObject(std::string text, void* object)
{
    if (textOnly_) {
        if (object) FailTextOnly();
        AppendToText(text);
        return static_cast<int>(textLines_++);
    }
    // Most lists never hold an object: the objects are kept only once one is set.
    lines_.push_back(std::move(text));
    if (object || !objects_.empty()) {
        objects_.resize(lines_.size() - 1, nullptr);
        objects_.push_back(object);
    }
    return Count() - 1;
}

int TStringList::Append(std::string_view text)
{
    if (!textOnly_) return AddObject(std::string(text), nullptr);
    AppendToText(text);
    return static_cast<int>(textLines_++);
}

void TStringList::Insert(int index, std::string text)
{
    ExpectLines();
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + index, std::move(text));
    if (!objects_.empty()) objects_.insert(objects_.begin() + index, nullptr);
}

void TStringList::Delete(int index)
{
    Check(index);
    lines_.erase(lines_.begin() + index);
    if (!objects_.empty()) objects_.erase(objects_.begin() + index);
}

void TStringList::Clear()
{
    lines_.clear();
    objects_.clear();
    text_.clear();
    textSize_ = 0;
    textLines_ = 0;
    marks_.clear();
    lastLine_ = NoLine;
}

void TStringList::FailTextIndex(int index)
{
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

std::size_t TStringList::TextLineEnd(std::size_t start) const
{
    // Every line of the text ends with "\n", the last one too.
    const void* end = std::memchr(text_.data() + start, '\n', textSize_ - start);
    if (!end) FailTextIndex(static_cast<int>(textLines_));
    return static_cast<std::size_t>(static_cast<const char*>(end) - text_.data());
}

void TStringList::MarkTextLine(std::size_t line, std::size_t start) const
{
    if (line % MarkSpacing == 0 && line / MarkSpacing == marks_.size()) marks_.push_back(start);
}

std::string_view TStringList::TextLine(std::size_t index) const
{
    if (index == lastLine_) return {text_.data() + lastStart_, lastEnd_ - lastStart_};
    std::size_t start = 0;
    if (lastLine_ != NoLine && index == lastLine_ + 1) {
        start = lastEnd_ + 1;
    } else {
        // From the nearest mark at or before the line; the marks run without a gap from line 0.
        if (marks_.empty()) marks_.push_back(0);
        const std::size_t mark = std::min(index / MarkSpacing, marks_.size() - 1);
        start = marks_[mark];
        for (std::size_t line = mark * MarkSpacing; line < index; ++line) {
            start = TextLineEnd(start) + 1;
            MarkTextLine(line + 1, start);
        }
    }
    MarkTextLine(index, start);
    lastLine_ = index;
    lastStart_ = start;
    lastEnd_ = TextLineEnd(start);
    return {text_.data() + start, lastEnd_ - start};
}

void TStringList::Exchange(int a, int b)
{
    Check(a);
    Check(b);
    std::swap(lines_[static_cast<std::size_t>(a)], lines_[static_cast<std::size_t>(b)]);
    if (!objects_.empty()) std::swap(objects_[static_cast<std::size_t>(a)], objects_[static_cast<std::size_t>(b)]);
}

void* TStringList::Objects(int index) const
{
    Check(index);
    return objects_.empty() ? nullptr : objects_[static_cast<std::size_t>(index)];
}

void TStringList::SetObject(int index, void* object)
{
    Check(index);
    if (!object && objects_.empty()) return;
    MakeObjects();
    objects_[static_cast<std::size_t>(index)] = object;
}

int TStringList::IndexOf(std::string_view text) const
{
    ExpectLines();
    for (int i = 0; i < Count(); ++i)
        if (SameText(lines_[static_cast<std::size_t>(i)], text)) return i;
    return -1;
}

int TStringList::IndexOfObject(const void* object) const
{
    ExpectLines();
    if (objects_.empty()) return object == nullptr && !lines_.empty() ? 0 : -1;
    for (int i = 0; i < Count(); ++i)
        if (objects_[static_cast<std::size_t>(i)] == object) return i;
    return -1;
}

int TStringList::IndexOfName(std::string_view name) const
{
    ExpectLines();
    for (int i = 0; i < Count(); ++i) {
        const std::string& line = lines_[static_cast<std::size_t>(i)];
        const std::size_t sep = line.find(NameValueSeparator);
        if (sep != std::string::npos && SameText(std::string_view(line).substr(0, sep), name)) return i;
    }
    return -1;
}

std::string TStringList::Names(int index) const
{
    const std::string& line = (*this)[index];
    const std::size_t sep = line.find(NameValueSeparator);
    return sep == std::string::npos ? line : line.substr(0, sep);
}

std::string TStringList::ValueFromIndex(int index) const
{
    const std::string& line = (*this)[index];
    const std::size_t sep = line.find(NameValueSeparator);
    return sep == std::string::npos ? std::string() : line.substr(sep + 1);
}

std::string TStringList::Values(std::string_view name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(std::string_view name, std::string_view value)
{
    ExpectLines();
    std::string line = std::string(name) + NameValueSeparator + std::string(value);
    const int index = IndexOfName(name);
    if (index < 0) Add(std::move(line));
    else lines_[static_cast<std::size_t>(index)] = std::move(line);
}

void TStringList::Sort()
{
    ExpectLines();
    std::vector<std::size_t> order(lines_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return CompareText(lines_[a], lines_[b]) < 0; });
    std::vector<std::string> lines;
    std::vector<void*> objects;
    lines.reserve(order.size());
    objects.reserve(objects_.empty() ? 0 : order.size());
    for (std::size_t k : order) {
        lines.push_back(std::move(lines_[k]));
        if (!objects_.empty()) objects.push_back(objects_[k]);
    }
    lines_ = std::move(lines);
    objects_ = std::move(objects);
}

std::string TStringList::Text() const
{
    if (textOnly_) return text_.substr(0, textSize_);
    std::size_t size = lines_.size();
    for (const std::string& line : lines_) size += line.size();
    // Each line copied straight to its place: a saved game's text is millions of short lines.
    std::string text(size, '\n');
    char* at = text.data();
    for (const std::string& line : lines_) {
        at = std::copy(line.begin(), line.end(), at);
        ++at;
    }
    return text;
}

void TStringList::SetText(std::string_view text)
{
    ExpectLines();
    Clear();
    // Room for every line first: a saved game has millions, and a growing list would move each
    // about twice. A line ends at each "\n" or "\r" ("\r\n" is one end), and the text's last
    // line may have no end.
    if (text.find('\r') == std::string_view::npos) {
        // Only "\n" ends (saved games, our own files): each end found by a fast search.
        lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            lines_.emplace_back(text.substr(pos, end - pos));
            pos = end + 1;
        }
        return;
    }
    std::size_t ends = 0;
    for (const char c : text) ends += c == '\n' || c == '\r';
    lines_.reserve(ends + 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        lines_.emplace_back(text.substr(pos, end - pos));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        pos = end + 1;
    }
}

namespace {

/** A text file's bytes; raises EFOpenError saying why when they cannot be had. */
std::string ReadTextFileBytes(const std::string& path, std::uintmax_t sizeLimit)
{
    TFileReadError error = TFileReadError::None;
    std::optional<std::string> bytes = ReadFileBytes(path, sizeLimit, &error);
    if (!bytes && error == TFileReadError::Missing)
        throw EFOpenError("Cannot open file \"" + path + "\". No such file or directory");
    if (!bytes) throw EFOpenError("Cannot open file \"" + path + "\": " + FileReadErrorText(error, sizeLimit) + ".");
    return std::move(*bytes);
}

}  // namespace

void TStringList::LoadFromFile(const std::string& path, std::uintmax_t sizeLimit)
{
    ExpectLines();
    const std::string bytes = ReadTextFileBytes(path, sizeLimit);
    // Plain UTF-8, the usual case (saved games, our own files), is what decoding would give back:
    // read in place rather than through a copy of the whole file. Anything else is decoded.
    const std::string_view text(bytes);
    if (!text.starts_with("\xEF\xBB\xBF") && IsValidUtf8(text)) SetText(text);
    else SetText(DecodeTextFile(text));
}

namespace {

/** "\r\n" and a lone "\r" become "\n", in place; a last line without an end gets one. */
void EndEveryLineWithNewLine(std::string& text)
{
    if (text.find('\r') != std::string::npos) {
        std::size_t out = 0;
        for (std::size_t k = 0; k < text.size(); ++k) {
            char c = text[k];
            if (c == '\r') {
                c = '\n';
                if (k + 1 < text.size() && text[k + 1] == '\n') ++k;
            }
            text[out++] = c;
        }
        text.resize(out);
    }
    if (text.empty() || text.back() == '\n') return;
    // A copy of exactly the room needed: growing the text in place would double its room.
    std::string ended;
    ended.reserve(text.size() + 1);
    ended.append(text).push_back('\n');
    text.swap(ended);
}

}  // namespace

void TStringList::LoadTextFromFile(const std::string& path, std::uintmax_t sizeLimit)
{
    std::string text = ReadTextFileBytes(path, sizeLimit);
    if (text.starts_with("\xEF\xBB\xBF") || !IsValidUtf8(text)) text = DecodeTextFile(text);
    EndEveryLineWithNewLine(text);
    Clear();
    std::vector<std::string>().swap(lines_);
    std::vector<void*>().swap(objects_);
    textOnly_ = true;
    textLines_ = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    textSize_ = text.size();
    text_ = std::move(text);
}

void TStringList::SaveToFile(const std::string& path) const
{
    if (!WriteFileAtomic(path, Text())) throw EFCreateError("Cannot create file \"" + path + "\".");
}
