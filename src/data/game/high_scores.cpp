/** @file The high-score file: read, insert in order, write whole through a temporary file. */
#include "data/game/high_scores.h"

#include <cmath>

#include <tinyxml2.h>

#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/user_folders.h"
#include "platform/files.h"
#include "platform/sinks.h"

namespace {

constexpr const char* EmptyTable = "<highscores />";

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

}  // namespace

THighScoreTable::THighScoreTable(std::string fileName, std::string historicalFileName)
    : fileName_(std::move(fileName)), historicalFileName_(std::move(historicalFileName)),
      document_(std::make_unique<tinyxml2::XMLDocument>())
{
    document_->Parse(EmptyTable);
}

THighScoreTable::~THighScoreTable() = default;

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

int THighScoreTable::CalcHighScore(int seats, int total, int percent)
{
    if (total <= 0) return 0;
    const double adjustment = std::trunc(-5.0 + (percent - 50) * 1.9);
    const double score = std::trunc((seats * 1.2 - total * 0.5) * 100.0 / total + adjustment) + 20.0;
    return score < 0.0 ? 0 : static_cast<int>(score);
}

bool THighScoreTable::LoadHighScores()
{
    unreadable_ = false;
    if (!FileExists(fileName_)) return LoadHistoricalHighScores(true);
    const std::optional<std::string> bytes = ReadFileBytes(fileName_);
    auto loaded = std::make_unique<tinyxml2::XMLDocument>();
    if (!bytes || loaded->Parse(bytes->data(), bytes->size()) != tinyxml2::XML_SUCCESS ||
        !loaded->FirstChildElement("highscores")) {
        unreadable_ = true;
        document_->Clear();
        ShowMessageForm("Error reading highscore.xml");
        return false;
    }
    document_ = std::move(loaded);
    return true;
}

bool THighScoreTable::LoadHistoricalHighScores(bool history)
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
    if (!LoadHighScores()) return false;
    tinyxml2::XMLElement* root = document_->FirstChildElement("highscores");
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
    for (tinyxml2::XMLElement* at = root->FirstChildElement("highscore"); at; at = at->NextSiblingElement("highscore")) {
        if (IntAttribute(at, "score", "value") < score) break;
        previous = at;
    }
    if (previous) root->InsertAfterChild(previous, entry);
    else root->InsertFirstChild(entry);
    // The table keeps its ten best; what falls below them is dropped.
    int kept = 0;
    for (tinyxml2::XMLElement* at = root->FirstChildElement("highscore"); at;) {
        tinyxml2::XMLElement* next = at->NextSiblingElement("highscore");
        if (++kept > RowsShown) root->DeleteChild(at);
        at = next;
    }
    return Save();
}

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

bool THighScoreTable::Save()
{
    tinyxml2::XMLPrinter printer;
    document_->Print(&printer);
    if (!fileName_.empty() && WriteFilesAtomic({{fileName_, std::string(printer.CStr())}})) return true;
    MessageSink().PlainMessage("Unable to write to specified highscores file.", "File Error", TMessageButtons::Ok);
    return false;
}
