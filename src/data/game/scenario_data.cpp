/** @file Loading the eleven documents of a scenario folder. */
#include "data/game/scenario_data.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/game/scenario_error.h"
#include "data/game/scenario_list.h"
#include "platform/conversions.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr std::array<const char*, TScenarioData::DocumentCount> DocumentFileNames = {
    "activities.xml", "ads.xml",       "endorsers.xml", "events.xml",    "issues.xml",
    "parties.xml",    "percentages.xml", "political_units.xml", "relations.xml", "scenario.xml",
    "preference_voting.xml",
};

}  // namespace

TScenarioData::TScenarioData(const std::string& folder)
{
    for (auto& document : documents_) document = std::make_unique<TXmlDom>();
    LoadFiles(folder);
}

TScenarioData::TScenarioData(const std::string& folder, std::initializer_list<TDocument> only)
{
    for (auto& document : documents_) document = std::make_unique<TXmlDom>();
    LoadDocuments(folder, only.begin(), only.end());
}

TScenarioData::~TScenarioData() = default;

const char* TScenarioData::FileName(TDocument document)
{
    return DocumentFileNames[static_cast<std::size_t>(document)];
}

const std::array<TScenarioData::TDocument, TScenarioData::DocumentCount>& TScenarioData::LoadOrder()
{
    static const std::array<TDocument, DocumentCount> order = {
        Scenario, Activities, Ads, Endorsers, Events, Issues, Parties, Percentages, PoliticalUnits,
        Relations, PreferenceVoting,
    };
    return order;
}

void TScenarioData::LoadFiles(const std::string& folder)
{
    LoadDocuments(folder, LoadOrder().data(), LoadOrder().data() + LoadOrder().size());
}

void TScenarioData::LoadDocuments(const std::string& folder, const TDocument* first, const TDocument* last)
{
    if (folder.empty()) return;
    std::string path = NormalisePath(folder);
    // The same rule as the scenario list's and a saved game's: a game is made only from a folder
    // that its saves can name again.
    if (IsScenarioFolderLink(path)) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        throw EScenarioError(path, "", "",
                             "the scenario folder is a symbolic link; copy the scenario into a folder of its own");
    }
    if (path.back() != '/') path += '/';

    // Everything is read into new documents first: a failure leaves the set as it was.
    std::array<std::unique_ptr<TXmlDom>, DocumentCount> loaded;
    std::optional<std::string> percentagesBytes;
    std::string percentagesFile;
    for (const TDocument document : LoadOrder()) {
        if (std::find(first, last, document) == last) {
            loaded[document] = std::make_unique<TXmlDom>();
            continue;
        }
        const std::string name = FileName(document);
        // Scenarios made elsewhere may spell the file names in another case.
        const std::optional<std::string> file = ResolveInFolder(path, name);
        if (!file) throw EScenarioError(path + name, "", "", "the file is missing");
        auto dom = std::make_unique<TXmlDom>();
        if (document == Percentages) {
            // Read and parsed as every file is, so that a fault is reported now; the tree goes
            // until the file is read.
            TFileReadError error = TFileReadError::None;
            percentagesBytes = ReadFileBytes(*file, DefaultFileSizeLimit, &error);
            if (!percentagesBytes) throw EScenarioError(*file, "", "", FileReadErrorText(error));
            dom->LoadFromBytes(*file, *percentagesBytes);
            dom = std::make_unique<TXmlDom>();
            percentagesFile = *file;
        } else {
            dom->LoadFromFile(*file);
        }
        loaded[document] = std::move(dom);
    }
    documents_ = std::move(loaded);
    percentagesBytes_ = std::move(percentagesBytes);
    percentagesFile_ = std::move(percentagesFile);
    folder_ = std::move(path);
}

TXmlNode* TScenarioData::GetPercentagesRoot() const
{
    if (percentagesBytes_) {
        const std::optional<std::string> bytes = std::move(percentagesBytes_);
        percentagesBytes_.reset();
        documents_[Percentages]->LoadFromBytes(percentagesFile_, *bytes);
    }
    return RootOf(Percentages);
}

double PartyShownFunds(const TXmlNode* party)
{
    const auto number = [party](const char* name) {
        const TXmlNode* node = party ? party->FindChild(name) : nullptr;
        double value = 0;
        return node && TryStrToFloat(Trim(XmlText(node)), value) ? value : 0.0;
    };
    const double funds = number("funds");
    const double grant = number("general_election_block_grant");
    return grant > funds ? grant : funds;
}
