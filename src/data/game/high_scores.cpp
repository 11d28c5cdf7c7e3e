/** @file The high-score file: read, insert in order, write whole through a temporary file. */
#include "data/game/high_scores.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string_view>

#include <tinyxml2.h>

#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/user_folders.h"
#include "platform/files.h"
#include "platform/sinks.h"

namespace {

// Keeps a ranked list of finished results in one XML document held in memory and mirrored to a
// file. The public operations that touch the file take the lock and then run unlocked steps: Load
// parses the file, falling back to Install when there is none and to KeepDamagedFileAside when it
// does not parse, and changes end in Save. Entries only reads the document in memory, so it shows
// the result of the last load or change. The helpers before the class read attributes with
// defaults and pick whole entries out of damaged text.
constexpr const char* EmptyTable = "<highscores />";

// A missing child, a missing attribute and text that is no number all give 0, so callers cannot
// tell them from a real 0. IsWholeEntry queries the attribute itself where that difference
// matters.
int IntAttribute(const tinyxml2::XMLElement* entry, const char* child, const char* attribute)
{
    const tinyxml2::XMLElement* element = entry ? entry->FirstChildElement(child) : nullptr;
    return element ? element->IntAttribute(attribute, 0) : 0;
}

std::string TextAttribute(const tinyxml2::XMLElement* entry, const char* child, const char* attribute)
{
    const tinyxml2::XMLElement* element = entry ? entry->FirstChildElement(child) : nullptr;
    const char* value = element ? element->Attribute(attribute) : nullptr;
    return value ? value : "";
}

void ReportWriteFailure()
{
    MessageSink().PlainMessage("Unable to write to specified highscores file.", "File Error", TMessageButtons::Ok);
}

/** An entry that holds every field the table writes, each of them readable. */
bool IsWholeEntry(const tinyxml2::XMLElement& entry)
{
    auto text = [&](const char* child, const char* attribute) {
        const tinyxml2::XMLElement* element = entry.FirstChildElement(child);
        return element && element->Attribute(attribute);
    };
    // QueryIntAttribute reports a missing or non-numeric value as an error, so a genuine 0 still
    // passes. An empty player or image name passes too, because only the attribute's presence is
    // tested.
    auto number = [&](const char* child, const char* attribute) {
        const tinyxml2::XMLElement* element = entry.FirstChildElement(child);
        int value = 0;
        return element && element->QueryIntAttribute(attribute, &value) == tinyxml2::XML_SUCCESS;
    };
    return text("player", "name") && text("image", "name") && number("seats", "value") && number("seats", "max") &&
           number("percent", "value") && number("score", "value");
}

/** Where the next entry's start tag begins at or after `from` ("<highscore", not "<highscores"). */
std::size_t FindEntryStart(const std::string& bytes, std::size_t from)
{
    static constexpr std::string_view Tag = "<highscore";
    for (std::size_t at = bytes.find(Tag, from); at != std::string::npos; at = bytes.find(Tag, at + 1)) {
        const std::size_t after = at + Tag.size();
        // The character after the tag decides: '>' or white space begins an entry, while the 's'
        // of the root's tag does not. The cast is needed because isspace is undefined for negative
        // char values, which UTF-8 bytes can be.
        if (after < bytes.size() && (bytes[after] == '>' || std::isspace(static_cast<unsigned char>(bytes[after]))))
            return at;
    }
    return std::string::npos;
}

/**
 * The empty table with the entries of a damaged file that still stand whole, in the file's order:
 * each entry from its start tag to its end tag, with no other entry begun between them, that reads
 * as XML by itself and holds every field.
 */
std::unique_ptr<tinyxml2::XMLDocument> SalvagedTable(const std::string& bytes)
{
    static constexpr std::string_view EndTag = "</highscore>";
    auto table = std::make_unique<tinyxml2::XMLDocument>();
    table->Parse(EmptyTable);
    tinyxml2::XMLElement* root = table->FirstChildElement("highscores");
    for (std::size_t at = FindEntryStart(bytes, 0); at != std::string::npos;) {
        const std::size_t next = FindEntryStart(bytes, at + 1);
        const std::size_t end = bytes.find(EndTag, at);
        // With no end tag left after this start, no later entry can be closed either, so the
        // search is over.
        if (end == std::string::npos) break;
        // The end tag belongs to this entry only if no other entry starts before it. If entry A
        // lost its end tag and B follows whole, the first end tag found is B's: A is skipped and
        // the loop goes on at B.
        if (next == std::string::npos || end < next) {
            tinyxml2::XMLDocument piece;
            const tinyxml2::XMLElement* entry =
                piece.Parse(bytes.data() + at, end + EndTag.size() - at) == tinyxml2::XML_SUCCESS
                    ? piece.FirstChildElement("highscore")
                    : nullptr;
            // A node belongs to the document that made it, and the piece is destroyed at the end
            // of this block, so the entry is cloned into the table. Its score is kept as written,
            // not recomputed.
            if (entry && IsWholeEntry(*entry)) root->InsertEndChild(entry->DeepClone(table.get()));
        }
        at = next;
    }
    return table;
}

}  // namespace

THighScoreTable::THighScoreTable(std::string fileName, std::string historicalFileName)
    : fileName_(std::move(fileName)), historicalFileName_(std::move(historicalFileName)),
      document_(std::make_unique<tinyxml2::XMLDocument>())
{
    // Gives the document its root at once, so Entries works before any load and returns an empty
    // list.
    document_->Parse(EmptyTable);
}

// Defined here, where XMLDocument is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
THighScoreTable::~THighScoreTable() = default;

// An empty result is carried through: LockFileName then gives an empty name and Save refuses to
// write and reports the failure.
std::string THighScoreTable::DefaultFileName()
{
    const std::string folder = GetProductDocumentsFolder();
    return folder.empty() ? std::string() : PathJoin(folder, "highscore.xml");
}

std::string THighScoreTable::DefaultHistoricalFileName()
{
    return PathJoin(PathJoin(PathJoin(ProgramFolder(), "text/specific"), edition::TitleDashed),
                    "historical_highscores.xml");
}

// Combines the seat share with a vote adjustment, truncating each towards zero before adding 20.
// For 60 of 110 seats and 52 percent: the adjustment is -5 + 3.8 = -1.2, cut to -1; the seats give
// (72 - 55) * 100 / 110 = 15.45; the sum 14.45 is cut to 14, and the score is 34. No seats at 50
// percent would come out negative and gives 0.
int THighScoreTable::CalcHighScore(int seats, int total, int percent)
{
    if (total <= 0) return 0;
    const double adjustment = std::trunc(-5.0 + (percent - 50) * 1.9);
    const double score = std::trunc((seats * 1.2 - total * 0.5) * 100.0 / total + adjustment) + 20.0;
    return score < 0.0 ? 0 : static_cast<int>(score);
}

std::string THighScoreTable::LockFileName() const { return fileName_.empty() ? fileName_ : fileName_ + ".lock"; }

std::string THighScoreTable::KeptAsideName() const
{
    const std::string folder = ExtractFilePath(fileName_);
    const std::string name = ExtractFileName(fileName_);
    const std::size_t dot = name.rfind('.');
    // A dot in first place is part of the name, not the start of an extension: ".scores" becomes
    // ".scores-damaged-1".
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    for (int number = 1;; ++number) {
        const std::string candidate = folder + stem + "-damaged-" + std::to_string(number) + extension;
        std::error_code error;
        // A link that points nowhere still takes its name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
    }
}

bool THighScoreTable::LoadHighScores()
{
    const TFileLock lock(LockFileName());
    return Load();
}

bool THighScoreTable::Load()
{
    unreadable_ = false;
    // A missing file is no error: the historical table is installed and saved, so the file exists
    // afterwards if the write succeeds.
    if (!FileExists(fileName_)) return Install(true);
    const std::optional<std::string> bytes = ReadFileBytes(fileName_);
    auto loaded = std::make_unique<tinyxml2::XMLDocument>();
    // Well-formed XML with another root is treated as damaged too, since the other methods look
    // for entries under "highscores". An empty file fails to parse and goes the same way.
    if (bytes && loaded->Parse(bytes->data(), bytes->size()) == tinyxml2::XML_SUCCESS &&
        loaded->FirstChildElement("highscores")) {
        document_ = std::move(loaded);
        return true;
    }
    ShowMessageForm("Error reading highscore.xml");
    return KeepDamagedFileAside(bytes.value_or(std::string()));
}

// The rename must succeed before Save runs, because Save writes to the name the damaged file had.
// When the bytes could not be read at all, the salvaged table is simply empty.
bool THighScoreTable::KeepDamagedFileAside(const std::string& bytes)
{
    // What can still be read is shown even when the file cannot be moved.
    document_ = SalvagedTable(bytes);
    const std::string kept = KeptAsideName();
    std::error_code error;
    std::filesystem::rename(fileName_, kept, error);
    if (error) {
        // Nothing may be written over the damaged file, so the table stays as it is.
        unreadable_ = true;
        return false;
    }
    ShowMessageForm("The damaged high-score file is kept as " + kept +
                    "; a new table holds the scores that could still be read from it.");
    return Save();
}

bool THighScoreTable::LoadHistoricalHighScores(bool history)
{
    const TFileLock lock(LockFileName());
    return Install(history);
}

// Without history, or when the historical file cannot be read or parsed, the table is empty.
// Entries keep their order in the file; nothing here sorts them by the recomputed scores.
bool THighScoreTable::Install(bool history)
{
    auto table = std::make_unique<tinyxml2::XMLDocument>();
    const std::optional<std::string> bytes = history ? ReadFileBytes(historicalFileName_) : std::nullopt;
    if (!bytes || table->Parse(bytes->data(), bytes->size()) != tinyxml2::XML_SUCCESS ||
        !table->FirstChildElement("highscores")) {
        table->Clear();
        table->Parse(EmptyTable);
    }
    tinyxml2::XMLElement* root = table->FirstChildElement("highscores");
    for (tinyxml2::XMLElement* entry = root->FirstChildElement("highscore"); entry;
         entry = entry->NextSiblingElement("highscore")) {
        tinyxml2::XMLElement* score = entry->FirstChildElement("score");
        // An entry may come without a score, as the value is computed here anyway. One without
        // seats has a total of 0 and so scores 0.
        if (!score) score = entry->InsertNewChildElement("score");
        score->SetAttribute("value", CalcHighScore(IntAttribute(entry, "seats", "value"),
                                                   IntAttribute(entry, "seats", "max"),
                                                   IntAttribute(entry, "percent", "value")));
    }
    document_ = std::move(table);
    unreadable_ = false;
    return Save();
}

bool THighScoreTable::AddHighScore(int score, const std::string& name, int maxSeats, int percent, int seats,
                                   const std::string& portrait)
{
    // Held from the read to the write, so a score another copy writes in between is not lost.
    const TFileLock lock(LockFileName());
    // Load can also fail in its own Save, which has already shown the message. Only the unreadable
    // case is reported here, so the player sees the failure once.
    if (!Load()) {
        // A damaged file that could not be moved aside: the score cannot be written either.
        if (unreadable_) ReportWriteFailure();
        return false;
    }
    tinyxml2::XMLElement* root = document_->FirstChildElement("highscores");
    // The new element belongs to the document but stays outside the tree until it is inserted
    // under the root below.
    tinyxml2::XMLElement* entry = document_->NewElement("highscore");
    entry->InsertNewChildElement("player")->SetAttribute("name", name.c_str());
    entry->InsertNewChildElement("image")->SetAttribute("name", portrait.c_str());
    tinyxml2::XMLElement* seatsElement = entry->InsertNewChildElement("seats");
    seatsElement->SetAttribute("value", seats);
    seatsElement->SetAttribute("max", maxSeats);
    entry->InsertNewChildElement("percent")->SetAttribute("value", percent);
    entry->InsertNewChildElement("score")->SetAttribute("value", score);
    // After every entry at least as good; a result below them all goes in at the end while there is room.
    tinyxml2::XMLElement* previous = nullptr;
    // Relies on the entries already standing in descending order, since it stops at the first
    // lower score. Adding 40 to 50, 40, 40, 30 puts it after the second 40; with an empty table or
    // a new best, previous stays null and the entry goes first.
    for (tinyxml2::XMLElement* at = root->FirstChildElement("highscore"); at; at = at->NextSiblingElement("highscore")) {
        if (IntAttribute(at, "score", "value") < score) break;
        previous = at;
    }
    if (previous) root->InsertAfterChild(previous, entry);
    else root->InsertFirstChild(entry);
    // The table keeps its ten best; what falls below them is dropped.
    int kept = 0;
    for (tinyxml2::XMLElement* at = root->FirstChildElement("highscore"); at;) {
        // The next entry is fetched first, because DeleteChild frees the current one.
        tinyxml2::XMLElement* next = at->NextSiblingElement("highscore");
        // A result below ten others is inserted as the eleventh and removed here at once, so a
        // true return means the table was saved, not that the result is in it.
        if (++kept > RowsShown) root->DeleteChild(at);
        at = next;
    }
    return Save();
}

// Returns copies, so the list stays valid when a later load replaces the document. Missing fields
// come out as empty text or 0.
std::vector<THighScoreEntry> THighScoreTable::Entries() const
{
    std::vector<THighScoreEntry> entries;
    const tinyxml2::XMLElement* root = document_->FirstChildElement("highscores");
    if (!root) return entries;
    for (const tinyxml2::XMLElement* at = root->FirstChildElement("highscore"); at;
         at = at->NextSiblingElement("highscore")) {
        THighScoreEntry entry;
        entry.name = TextAttribute(at, "player", "name");
        entry.image = TextAttribute(at, "image", "name");
        entry.seats = IntAttribute(at, "seats", "value");
        entry.maxSeats = IntAttribute(at, "seats", "max");
        entry.percent = IntAttribute(at, "percent", "value");
        entry.score = IntAttribute(at, "score", "value");
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Prints the whole document to memory before any file is touched. On failure the document in
// memory keeps its changes, so Entries can show a result that the file does not hold until the
// next load replaces it.
bool THighScoreTable::Save()
{
    tinyxml2::XMLPrinter printer;
    document_->Print(&printer);
    if (!fileName_.empty() && WriteFilesAtomic({{fileName_, std::string(printer.CStr())}})) return true;
    ReportWriteFailure();
    return false;
}
