/** @file The parsed documents of one scenario folder: its eleven XML files. */
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "data/game/xml_dom.h"

/**
 * The eleven documents of a scenario folder, loaded when the set is created (all of them, or the
 * few a caller names) and kept for as long as it lives. The roots are live: elements the set-up screens add to a document are seen
 * by every later reader of it. Nothing is written back to the files. The figures' file, checked
 * with the rest, is made a tree only when its root is first asked for.
 */
class TScenarioData {
public:
    /** The documents, in the set's declared order. */
    enum TDocument {
        Activities, Ads, Endorsers, Events, Issues, Parties, Percentages, PoliticalUnits, Relations,
        Scenario, PreferenceVoting, DocumentCount
    };

    /** Creates the empty documents and loads the folder's files (nothing for an empty text). */
    explicit TScenarioData(const std::string& folder);
    /**
     * Loads only the named documents, as LoadFiles loads them; the others stay empty, their roots
     * null. A loaded game reads two of the eleven again, and a large country's other files are
     * tens of megabytes.
     */
    TScenarioData(const std::string& folder, std::initializer_list<TDocument> only);
    TScenarioData(const TScenarioData&) = delete;
    TScenarioData& operator=(const TScenarioData&) = delete;
    ~TScenarioData();

    /**
     * Loads every file of the folder (a trailing separator is optional) in the fixed order:
     * scenario.xml first, preference_voting.xml last. File names are matched without regard to
     * case. A file that is missing or malformed raises EScenarioError naming it; the set is then
     * left as it was, so it never holds some new documents and some old. An empty folder text
     * loads nothing.
     */
    void LoadFiles(const std::string& folder);

    /**
     * Drops one document's tree once nothing will read it again (a large country's units and
     * figures take hundreds of megabytes as trees); its root is null from then on.
     */
    void Release(TDocument document)
    {
        documents_[document] = std::make_unique<TXmlDom>();
        if (document == Percentages) percentagesBytes_.reset();
    }

    /** The folder as loaded, ending with "/"; empty before a load. */
    const std::string& Folder() const { return folder_; }

    TXmlNode* GetAdsRoot() const { return RootOf(Ads); }
    TXmlNode* GetEndorsersRoot() const { return RootOf(Endorsers); }
    TXmlNode* GetEventsRoot() const { return RootOf(Events); }
    TXmlNode* GetIssuesRoot() const { return RootOf(Issues); }
    TXmlNode* GetPartiesRoot() const { return RootOf(Parties); }
    TXmlNode* GetPercentagesRoot() const;
    TXmlNode* GetPoliticalUnitsRoot() const { return RootOf(PoliticalUnits); }
    TXmlNode* GetRelationsRoot() const { return RootOf(Relations); }
    TXmlNode* GetScenarioRoot() const { return RootOf(Scenario); }
    TXmlNode* GetPreferenceVotingRoot() const { return RootOf(PreferenceVoting); }

    /** The file name of a document ("parties.xml" for Parties). */
    static const char* FileName(TDocument document);
    /** The documents in the order their files are loaded. */
    static const std::array<TDocument, DocumentCount>& LoadOrder();

private:
    void LoadDocuments(const std::string& folder, const TDocument* first, const TDocument* last);
    TXmlNode* RootOf(TDocument document) const { return documents_[document]->Root(); }

    std::string folder_;
    std::array<std::unique_ptr<TXmlDom>, DocumentCount> documents_;
    // The figures' file is checked with the others but its tree is made only when it is read, after
    // the units' tree is gone: a large country's two trees are never held together. Until then the
    // file's bytes wait here.
    mutable std::string percentagesFile_;
    mutable std::optional<std::string> percentagesBytes_;
};

/**
 * The money a party element of parties.xml shows on the leader selection: the larger of its funds
 * and its general-election block grant, each 0 when missing or not a number.
 */
double PartyShownFunds(const TXmlNode* party);
