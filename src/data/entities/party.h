/** @file TParty and TParties: the scenario's parties, their candidates, pools, polls and calendars. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "helpers/number_list.h"

class TStringList;
class TConvention;
class TDebate;
class TGameXml;
class TIssue;
class TLeader;
class TParties;
class TPollData;
class TPoliticalUnit;
class TViceLeader;

class TParty {
public:
    explicit TParty(TGameXml* game);
    ~TParty();
    TParty(const TParty&) = delete;
    TParty& operator=(const TParty&) = delete;

    /** Hands a candidate read from a saved game over to its player; none when the party does not hold it. */
    std::unique_ptr<TLeader> TakeLoadedLeader(const TLeader* leader);
    int GetLeaderCount() const { return static_cast<int>(candidates.size()); }
    /** The index must be valid. */
    TLeader* GetLeader(int index) const;
    TLeader* FindLeaderByName(const std::string& leaderName) const;
    /** The first candidate still in the race, else the first candidate. */
    TLeader* GetFirstActiveLeader() const;
    int CountActiveLeaders() const;

    TViceLeader* FindViceLeaderById(const std::string& viceId) const;
    /** False (and nothing added) when the pool already holds that id. */
    bool AddViceLeader(std::unique_ptr<TViceLeader> vice);
    /** Takes a vice-leader out of the pool (a player takes it as running mate). */
    std::unique_ptr<TViceLeader> RemoveViceLeader(const TViceLeader* vice);

    int GetIssueCount() const { return static_cast<int>(platform.size()); }
    TIssue* GetIssue(int index) const;
    TIssue* FindIssue(const std::string& issueKey) const;
    void AddIssue(std::unique_ptr<TIssue> issue);

    void AddDebate(std::unique_ptr<TDebate> debate);
    int GetDebateCount() const { return static_cast<int>(debates.size()); }
    TDebate* GetDebate(int index) const;

    int AddRegionalUnit(const std::string& unitName);
    void SetConvention(std::unique_ptr<TConvention> newConvention);

    void AddPollData(std::unique_ptr<TPollData> poll);
    int GetPollHistoryCount() const { return static_cast<int>(pollHistory.size()); }
    TPollData* GetPollData(int index) const;
    TPollData* GetLatestPollData() const;
    /** The second-to-last snapshot; the only one when there is one; none for an empty history. */
    TPollData* GetPreviousPollData() const;
    void TakePoll(int errorMargin);
    void ComputePoll(TPollData* snapshot, int errorMargin);

    void BuildElectionCalendar(TPoliticalUnit* root);
    int GetElectionScheduleCount() const { return electionCalendar.Count; }
    int GetCalendarDateAt(int index) const;
    int IndexOfCalendarUnit(const TPoliticalUnit* unit) const;
    int GetSameDayGroupStart(const TPoliticalUnit* unit) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i);
    void FixUpAfterLoad(TPoliticalUnit* root);

    TGameXml* game = nullptr;
    int mediumColour = 0;
    int lightColour = 0;
    int darkColour = 0;
    bool nominationSettled = false;
    /** The convention has been opened with its story. */
    bool conventionOpened = false;
    std::unique_ptr<TConvention> convention;
    TNumberList<int> electionCalendar;
    std::vector<std::unique_ptr<TDebate>> debates;
    bool inDebates = false;
    std::vector<std::unique_ptr<TIssue>> platform;
    /** The party picture; colours convert to 0x00BBGGRR in the saved lines. */
    QImage picture;
    int displayWidth = 101;
    int displayHeight = 101;
    std::vector<std::unique_ptr<TPollData>> pollHistory;
    std::vector<TPoliticalUnit*> regionalUnits;
    std::unique_ptr<std::vector<std::string>> regionalUnitNames;
    TParties* collection = nullptr;
    std::string id;
    std::string name;
    std::string nameNoun;
    std::string abbreviation;
    double funds = 0.0;
    bool national = false;
    int index = 0;
    int seats_display_position = 0;
    double blockGrant = 0.0;
    int highscore_bonus_if_accept = 0;
    bool incumbent = false;
    /** Not owned: the players own their candidates. */
    std::vector<TLeader*> candidates;
    /** Candidates read from a saved game that no player has taken yet. */
    std::vector<std::unique_ptr<TLeader>> loadedLeaders;
    std::vector<std::unique_ptr<TViceLeader>> viceLeaders;
    std::vector<std::string> spareList;
};

class TParties {
public:
    TParties(TGameXml* game, int pictureWidth, int pictureHeight);
    /** An empty collection for the saved-game reader. */
    explicit TParties(TGameXml* game);
    ~TParties();
    TParties(const TParties&) = delete;
    TParties& operator=(const TParties&) = delete;

    int AddParty(std::unique_ptr<TParty> party);
    TParty* GetParty(int index) const;
    int GetCount() const { return static_cast<int>(parties.size()); }
    /** The first party whose id equals the text; none when absent. */
    TParty* FindByName(const std::string& partyId) const;
    TParty* FindPartyByName(const std::string& partyId) const { return FindByName(partyId); }
    TLeader* FindLeaderByName(const std::string& leaderName) const;
    TViceLeader* FindViceLeaderById(const std::string& viceId) const;
    TParty* GetNextParty(const TParty* party) const;
    TParty* GetPreviousParty(const TParty* party) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TGameXml* game);
    void FixUpAfterLoad(TPoliticalUnit* root);
    /** Appends a party's picture as its cell (AddParty does; the saved-game reader too). */
    void AddPicture(const QImage& image);

    TGameXml* game = nullptr;
    int pictureWidth = 101;
    int pictureHeight = 101;
    /** One cell per party, padded or cropped to the cell size. */
    std::vector<QImage> pictures;
    std::vector<std::unique_ptr<TParty>> parties;
};

/** Pixel colours of the model (0x00BBGGRR) and of Qt. */
int ColourOfPixel(const QImage& image, int x, int y);
void SetPixelColour(QImage& image, int x, int y, int colour);
