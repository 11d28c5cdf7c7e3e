/** @file Parties and their list: candidates, the vice-leader pool, issues, debates, polls, the election calendar and saved lines. */
#include "data/entities/party.h"

#include <algorithm>

#include "data/activities/convention.h"
#include "data/activities/debate.h"
#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/party_name_index.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/poll_seats.h"
#include "data/entities/saved_keys.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace {

// Writes the number of issues and then each issue's own lines, the order in which LoadIssues takes
// them back. It serves party platforms and candidates' platforms alike.
void SaveIssues(TLineWriter& out, TStringList& lines, const std::vector<std::unique_ptr<TIssue>>& issues)
{
    out.Int(static_cast<int>(issues.size()));
    for (const auto& issue : issues) issue->Save(lines);
}

// Replaces the list with the issues read, so whatever it held before is destroyed. Pointers kept
// to the old issues do not outlive a call.
void LoadIssues(TLineCursor& in, std::vector<std::unique_ptr<TIssue>>& issues, const TParties* parties)
{
    issues.clear();
    const int count = in.Count(15);
    for (int k = 0; k < count; ++k) {
        auto issue = std::make_unique<TIssue>();
        in.Nested([&](const TStringList& l, int at) { return issue->Load(l, at, parties); });
        issues.push_back(std::move(issue));
    }
}

}  // namespace

int ColourOfPixel(const QImage& image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    // Red goes to the lowest byte and blue to the third, the reverse of Qt's order; alpha is
    // dropped. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, or 0x0080FF.
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

void SetPixelColour(QImage& image, int x, int y, int colour)
{
    // The inverse of ColourOfPixel: 0x0080FF becomes red 255, green 128, blue 0. Bits above the
    // third byte are ignored, and qRgb makes the pixel opaque.
    image.setPixel(x, y, qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

// ---- TParty -------------------------------------------------------------------------------------

TParty::TParty(TGameXml* game_) : game(game_)
{
    // A first value only: TParties sets the collection again when it adds or reads the party, and
    // FixUpAfterLoad takes it from the game once more.
    collection = game_ ? game_->parties.get() : nullptr;
}

// Defined here because the header only declares the types its unique_ptrs hold, and destroying
// them needs the full definitions.
TParty::~TParty() = default;

// Throws std::out_of_range for a bad index, a negative one too, since the cast turns it into a
// huge number. GetIssue, GetDebate and GetPollData return null instead.
TLeader* TParty::GetLeader(int i) const { return candidates.at(static_cast<std::size_t>(i)); }

TLeader* TParty::FindLeaderByName(const std::string& leaderName) const
{
    for (TLeader* leader : candidates)
        if (leader->name == leaderName) return leader;
    return nullptr;
}

// A candidate with no player attached counts as still in the race.
static bool IsOutOfRace(const TLeader* leader) { return leader->player && leader->player->outOfRace; }

// When all candidates are out, the first is returned all the same, so a result does not prove that
// someone is still running; CountActiveLeaders gives 0 in that case. Null comes back just for a
// party without candidates.
TLeader* TParty::GetFirstActiveLeader() const
{
    for (TLeader* leader : candidates)
        if (!IsOutOfRace(leader)) return leader;
    return candidates.empty() ? nullptr : candidates.front();
}

int TParty::CountActiveLeaders() const
{
    return static_cast<int>(std::count_if(candidates.begin(), candidates.end(),
                                          [](const TLeader* l) { return !IsOutOfRace(l); }));
}

TViceLeader* TParty::FindViceLeaderById(const std::string& viceId) const
{
    for (const auto& vice : viceLeaders)
        if (vice->id == viceId) return vice.get();
    return nullptr;
}

bool TParty::AddViceLeader(std::unique_ptr<TViceLeader> vice)
{
    // The pool keeps ids unique here. A refused vice-leader is destroyed along with the parameter,
    // so a raw pointer the caller kept to it must not be used after a false result.
    if (!vice || FindViceLeaderById(vice->id)) return false;
    viceLeaders.push_back(std::move(vice));
    return true;
}

// Moves ownership alone: the candidate stays in `candidates` at the same place, and its address
// does not change. A second call for the same candidate returns null, as the party no longer holds
// it.
std::unique_ptr<TLeader> TParty::TakeLoadedLeader(const TLeader* leader)
{
    for (auto it = loadedLeaders.begin(); it != loadedLeaders.end(); ++it) {
        if (it->get() == leader) {
            std::unique_ptr<TLeader> taken = std::move(*it);
            // The pointer is moved out first, as erasing the slot would otherwise destroy the
            // candidate. Erasing also invalidates the iterator, hence the return straight after.
            loadedLeaders.erase(it);
            return taken;
        }
    }
    return nullptr;
}

// Matches by address, not by id, and keeps the order of those that remain. Once taken out, the
// vice-leader is no longer found by FindViceLeaderById.
std::unique_ptr<TViceLeader> TParty::RemoveViceLeader(const TViceLeader* vice)
{
    for (auto it = viceLeaders.begin(); it != viceLeaders.end(); ++it) {
        if (it->get() == vice) {
            std::unique_ptr<TViceLeader> taken = std::move(*it);
            viceLeaders.erase(it);
            return taken;
        }
    }
    return nullptr;
}

TIssue* TParty::GetIssue(int i) const
{
    if (i < 0 || i >= GetIssueCount()) return nullptr;
    return platform[static_cast<std::size_t>(i)].get();
}

TIssue* TParty::FindIssue(const std::string& issueKey) const
{
    for (const auto& issue : platform)
        if (issue->id == issueKey) return issue.get();
    return nullptr;
}

void TParty::AddIssue(std::unique_ptr<TIssue> issue) { platform.push_back(std::move(issue)); }

void TParty::AddDebate(std::unique_ptr<TDebate> debate) { debates.push_back(std::move(debate)); }

TDebate* TParty::GetDebate(int i) const
{
    if (i < 0 || i >= GetDebateCount()) return nullptr;
    return debates[static_cast<std::size_t>(i)].get();
}

// Records the name and returns its position, making the list on first use. The unit itself is
// looked up in FixUpAfterLoad, which puts it at the same position in `regionalUnits`.
int TParty::AddRegionalUnit(const std::string& unitName)
{
    if (!regionalUnitNames) regionalUnitNames = std::make_unique<std::vector<std::string>>();
    regionalUnitNames->push_back(unitName);
    return static_cast<int>(regionalUnitNames->size()) - 1;
}

void TParty::SetConvention(std::unique_ptr<TConvention> newConvention) { convention = std::move(newConvention); }

void TParty::AddPollData(std::unique_ptr<TPollData> poll) { pollHistory.push_back(std::move(poll)); }

TPollData* TParty::GetPollData(int i) const
{
    if (i < 0 || i >= GetPollHistoryCount()) return nullptr;
    return pollHistory[static_cast<std::size_t>(i)].get();
}

TPollData* TParty::GetLatestPollData() const { return pollHistory.empty() ? nullptr : pollHistory.back().get(); }

TPollData* TParty::GetPreviousPollData() const
{
    if (pollHistory.empty()) return nullptr;
    if (pollHistory.size() == 1) return pollHistory.front().get();
    return pollHistory[pollHistory.size() - 2].get();
}

// Adds a snapshot that starts as a copy of the latest one and is then computed in place. It joins
// the history before the computing, so during ComputePoll GetLatestPollData already returns the
// new snapshot and GetPreviousPollData the one before it, or the new one itself when it is the
// first.
void TParty::TakePoll(int errorMargin)
{
    auto snapshot = std::make_unique<TPollData>(game, nullptr);
    if (TPollData* latest = GetLatestPollData()) snapshot->Assign(*latest);
    TPollData* added = snapshot.get();
    AddPollData(std::move(snapshot));
    ComputePoll(added, errorMargin);
}

// Without a game the snapshot is left as it is, so TakePoll then adds a plain copy of the latest
// poll.
void TParty::ComputePoll(TPollData* snapshot, int errorMargin)
{
    if (game) ComputePollSeats(snapshot, game->root.get(), game->players, errorMargin, this);
}

// Lists the leaf units where this party has a race still to come, each under the day of its race.
// The result is fixed at the time of the call: entries do not drop out as the game's date moves
// on, until it is built again. With no root the calendar is left empty.
void TParty::BuildElectionCalendar(TPoliticalUnit* root)
{
    electionCalendar.Clear();
    if (!root) return;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const TElectionEvent* race = leaf->FindRace(this);
        // A difference of day 0 passes, so a race on the current date stays in. Without a game the
        // date is measured from 0.
        if (race && DayNumber(race->date - (game ? game->currentDate : 0)) >= 0)
            electionCalendar.Add(DayNumber(race->date), leaf);
    }
    // Sorting puts units that vote on the same day side by side, which GetSameDayGroupStart relies
    // on.
    electionCalendar.Sort(TSortDirection::Ascending);
}

// Gives 0 for an index outside the calendar, so callers must not take 0 for a real day.
int TParty::GetCalendarDateAt(int i) const
{
    return i < 0 || i >= electionCalendar.Count ? 0 : electionCalendar.GetNumber(i);
}

int TParty::IndexOfCalendarUnit(const TPoliticalUnit* unit) const { return electionCalendar.IndexOfObject(unit); }

int TParty::GetSameDayGroupStart(const TPoliticalUnit* unit) const
{
    const int k = IndexOfCalendarUnit(unit);
    if (k < 0) return -1;
    // Looks up the unit's day again to reach the first entry with that day. With days 10, 12, 12,
    // 15, the unit at index 2 has day 12, and its group starts at index 1.
    return electionCalendar.IndexOfNumber(electionCalendar.GetNumber(k));
}

namespace {

using TPartyField = TSavedField<TParty>;

// Save and Load both use this table, so a change to its entries changes writing and reading
// together, and with them the form of the saved lines.
constexpr TPartyField PartyColourFields[] = {
    TPartyField::Int("mediumColour", &TParty::mediumColour),
    TPartyField::Int("lightColour", &TParty::lightColour),
    TPartyField::Int("darkColour", &TParty::darkColour),
    TPartyField::Flag("nominationSettled", &TParty::nominationSettled),
    TPartyField::Flag("conventionOpened", &TParty::conventionOpened),
};

// These come after the picture and the regional names, so while the convention, debates and first
// platform are being read the party does not have its saved id or name yet.
constexpr TPartyField PartyIdentityFields[] = {
    TPartyField::Text("id", &TParty::id),
    TPartyField::Text("name", &TParty::name),
    TPartyField::Text("nameNoun", &TParty::nameNoun),
    TPartyField::Text("abbreviation", &TParty::abbreviation),
    TPartyField::Float("funds", &TParty::funds, FigureRange),
    TPartyField::Flag("national", &TParty::national),
    TPartyField::Int("index", &TParty::index),
    TPartyField::Int("seats_display_position", &TParty::seats_display_position),
    TPartyField::Float("blockGrant", &TParty::blockGrant, FigureRange),
    // Written as an int; read as a real, whose fraction is dropped.
    TPartyField::Part(
        "highscore_bonus_if_accept",
        [](const TParty& party, TStringList& l) { TLineWriter(l).Int(party.highscore_bonus_if_accept); },
        [](TParty& party, TLineCursor& in) {
            party.highscore_bonus_if_accept = static_cast<int>(in.Float(IntRealRange));
        }),
    TPartyField::Flag("incumbent", &TParty::incumbent),
};

}  // namespace

// Writes the sections in exactly the order Load reads them; a section added or moved here must be
// added or moved there too. The poll history is not among them: TParties writes it once all
// parties are done.
void TParty::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    SaveFields(lines, *this, PartyColourFields);
    // Load reads a convention unconditionally, so a party without one writes the lines of a fresh
    // one. The cast is there because the constructor takes a party that is not const.
    if (convention) convention->Save(lines);
    else TConvention(const_cast<TParty*>(this)).Save(lines);
    out.Int(GetDebateCount());
    for (const auto& debate : debates) debate->Save(lines);
    out.Flag(inDebates);
    SaveIssues(out, lines, platform);
    // Height comes before width, then one line per pixel, row by row from the top. A picture 2
    // wide and 3 high writes 3, 2 and six colours; an empty one writes two zeros and no colours.
    out.Int(picture.height());
    out.Int(picture.width());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) out.Int(ColourOfPixel(picture, x, y));
    out.Int(displayWidth);
    out.Int(displayHeight);
    // A missing list and an empty one both write 0. Load makes a list either way, so a missing one
    // comes back empty.
    out.Int(regionalUnitNames ? static_cast<int>(regionalUnitNames->size()) : 0);
    if (regionalUnitNames)
        for (const auto& unitName : *regionalUnitNames) out.Text(unitName);
    SaveFields(lines, *this, PartyIdentityFields);
    out.Int(GetLeaderCount());
    for (const TLeader* leader : candidates) leader->Save(lines);
    out.Int(static_cast<int>(viceLeaders.size()));
    for (const auto& vice : viceLeaders) vice->Save(lines);
    out.Int(static_cast<int>(spareList.size()));
    for (const auto& line : spareList) out.Text(line);
}

// Reads the party from line `i` and returns the index of the line after its last, where the caller
// goes on. Links to units are not made here; FixUpAfterLoad does that once the root exists.
int TParty::Load(const TStringList& lines, int i)
{
    TLineCursor in(lines, i);
    const TParties* parties = game ? game->parties.get() : collection;
    LoadFields(in, *this, PartyColourFields);
    convention = std::make_unique<TConvention>(this);
    in.Nested([&](const TStringList& l, int at) { return convention->Load(l, at); });
    debates.clear();
    const int debateCount = in.Count();
    for (int k = 0; k < debateCount; ++k) {
        auto debate = std::make_unique<TDebate>();
        in.Nested([&](const TStringList& l, int at) { return debate->Load(l, at); });
        debates.push_back(std::move(debate));
    }
    inDebates = in.Flag();
    // A first reading of the platform. TParties reads it again after all parties and their
    // candidates are in, and that second reading replaces these issues, so pointers to them must
    // not be kept.
    LoadIssues(in, platform, parties);
    const int height = in.Int(PictureSideRange);
    const int width = in.Int(PictureSideRange);
    // Each pixel takes one line, so a picture of 101 by 101 needs 10201 lines still to come. The
    // check stands before the image is allocated, so that wrong sizes do not claim memory for it,
    // and the product is taken in long long so that it cannot overflow an int.
    if (static_cast<long long>(height) * width > TLineCursor(lines, in.Index()).Remaining())
        in.Fail("picture larger than the file");
    picture = height > 0 && width > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixelColour(picture, x, y, in.Int());
    displayWidth = in.Int(PictureSideRange);
    displayHeight = in.Int(PictureSideRange);
    const int unitCount = in.Count();
    regionalUnitNames = std::make_unique<std::vector<std::string>>();
    for (int k = 0; k < unitCount; ++k) regionalUnitNames->push_back(in.Text());
    LoadFields(in, *this, PartyIdentityFields);
    // Candidates belong to their players; the party holds the ones it reads until their players
    // are read and take them.
    TPartyNameIndex::PartiesChanged();
    // The two lists are emptied together: clearing `loadedLeaders` destroys candidates no player
    // has taken, and `candidates` may still point at them.
    candidates.clear();
    loadedLeaders.clear();
    const int leaderCount = in.Count();
    for (int k = 0; k < leaderCount; ++k) {
        auto leader = std::make_unique<TLeader>();
        in.Nested([&](const TStringList& l, int at) { return leader->Load(l, at, this, game); });
        candidates.push_back(leader.get());
        loadedLeaders.push_back(std::move(leader));
    }
    viceLeaders.clear();
    const int viceCount = in.Count();
    for (int k = 0; k < viceCount; ++k) {
        auto vice = std::make_unique<TViceLeader>();
        in.Nested([&](const TStringList& l, int at) { return vice->Load(l, at, this, nullptr); });
        viceLeaders.push_back(std::move(vice));
    }
    spareList.clear();
    const int spareCount = in.Count();
    for (int k = 0; k < spareCount; ++k) spareList.push_back(in.Text());
    return in.Index();
}

// Restores what the saved lines hold only by name or not at all: the calendar, the regional units
// and the polls' links. It needs the unit tree to be complete, so it runs after the whole game is
// read.
void TParty::FixUpAfterLoad(TPoliticalUnit* root)
{
    collection = game ? game->parties.get() : collection;
    BuildElectionCalendar(root);
    regionalUnits.clear();
    if (regionalUnitNames)
        for (const auto& unitName : *regionalUnitNames)
            regionalUnits.push_back(root ? root->FindSubUnitByName(unitName) : nullptr);
    // The convention keeps its unit by name and looks it up when it needs it.
    for (const auto& poll : pollHistory) poll->Relink(root, collection);
}

// ---- TParties -----------------------------------------------------------------------------------

TParties::TParties(TGameXml* game_, int width, int height) : game(game_), pictureWidth(width), pictureHeight(height) {}
TParties::TParties(TGameXml* game_) : game(game_) {}
TParties::~TParties() = default;

void TParties::AddPicture(const QImage& image)
{
    // One cell per party: a smaller picture is padded, a larger one cropped, so indices never shift.
    QImage cell(pictureWidth, pictureHeight, QImage::Format_RGB32);
    // QImage leaves the pixels of a new image unset, so the part the picture does not cover must
    // be filled. An empty picture gives a fully black cell.
    cell.fill(Qt::black);
    // Copies the shared top left part. With a cell of 101 by 101 and a picture 80 wide and 120
    // high, columns 80 to 100 stay black and rows 101 to 119 are cut off.
    for (int y = 0; y < std::min(pictureHeight, image.height()); ++y)
        for (int x = 0; x < std::min(pictureWidth, image.width()); ++x) cell.setPixel(x, y, image.pixel(x, y));
    pictures.push_back(std::move(cell));
}

// Takes over the party, which must not be null, and returns its position, also the position of its
// cell in `pictures` as long as both lists grow together. The party's own `index` field is not
// touched.
int TParties::AddParty(std::unique_ptr<TParty> party)
{
    TPartyNameIndex::PartiesChanged();
    // The picture is read before the party is moved into the list, as `party` is null afterwards.
    AddPicture(party->picture);
    party->collection = this;
    parties.push_back(std::move(party));
    return GetCount() - 1;
}

TParty* TParties::GetParty(int i) const
{
    if (i < 0 || i >= GetCount()) return nullptr;
    return parties[static_cast<std::size_t>(i)].get();
}

// Compares ids, not display names. An up-to-date index for this collection gives the final answer,
// null included; otherwise the parties are searched in order. Both ways yield the first match.
TParty* TParties::FindByName(const std::string& partyId) const
{
    if (const TPartyNameIndex* index = TPartyNameIndex::For(this)) return index->FindParty(partyId);
    for (const auto& party : parties)
        if (party->id == partyId) return party.get();
    return nullptr;
}

TLeader* TParties::FindLeaderByName(const std::string& leaderName) const
{
    if (const TPartyNameIndex* index = TPartyNameIndex::For(this)) return index->FindLeader(leaderName);
    for (const auto& party : parties)
        if (TLeader* leader = party->FindLeaderByName(leaderName)) return leader;
    return nullptr;
}

// Searches the parties' pools alone, with no index to shorten it, so a vice-leader already taken
// out by RemoveViceLeader is not found.
TViceLeader* TParties::FindViceLeaderById(const std::string& viceId) const
{
    for (const auto& party : parties)
        if (TViceLeader* vice = party->FindViceLeaderById(viceId)) return vice;
    return nullptr;
}

static int IndexOfParty(const std::vector<std::unique_ptr<TParty>>& parties, const TParty* party)
{
    for (std::size_t k = 0; k < parties.size(); ++k)
        if (parties[k].get() == party) return static_cast<int>(k);
    return -1;
}

// Goes round in a circle: with three parties, the one after index 2 is index 0, and a single party
// is its own neighbour. A party not in the list gives null.
TParty* TParties::GetNextParty(const TParty* party) const
{
    const int k = IndexOfParty(parties, party);
    if (k < 0) return nullptr;
    return GetParty(k + 1 >= GetCount() ? 0 : k + 1);
}

TParty* TParties::GetPreviousParty(const TParty* party) const
{
    const int k = IndexOfParty(parties, party);
    if (k < 0) return nullptr;
    return GetParty(k == 0 ? GetCount() - 1 : k - 1);
}

namespace {

using TPartiesCursor = TContextCursor<TGameXml*>;
using TPartiesField = TSavedField<TParties, TPartiesCursor>;

/**
 * The parties' own lines, then, party by party, what refers to every party's candidates and so is
 * read once all of them are: the poll history, the platform, and each candidate's platform and
 * issue numbers (an issue number keyed by a plank of that candidate's platform).
 */
constexpr TPartiesField PartiesFields[] = {
    TPartiesField::Int("pictureWidth", &TParties::pictureWidth, PictureSideRange),
    TPartiesField::Int("pictureHeight", &TParties::pictureHeight, PictureSideRange),
    TPartiesField::Part(
        "parties",
        [](const TParties& p, TStringList& l) {
            TLineWriter(l).Int(p.GetCount());
            for (const auto& party : p.parties) party->Save(l);
        },
        [](TParties& p, TPartiesCursor& in) {
            const int count = in.Count();
            // Indexes hold plain pointers to parties, so they are marked out of date before the
            // parties are destroyed.
            TPartyNameIndex::PartiesChanged();
            p.parties.clear();
            p.pictures.clear();
            for (int k = 0; k < count; ++k) {
                auto party = std::make_unique<TParty>(in.context);
                // The constructor takes the collection from the game, which need not be the one
                // being read; this sets the right one before Load uses it.
                party->collection = &p;
                TParty* added = party.get();
                // The party joins the list before its lines are read. `added` stays valid as the
                // list grows, since only the owning pointers move, not the parties.
                p.parties.push_back(std::move(party));
                in.Nested([&](const TStringList& l, int at) { return added->Load(l, at); });
                // Must follow Load, which brings the picture; the cell size was read by the two
                // fields before this one.
                p.AddPicture(added->picture);
            }
        }),
    TPartiesField::Part(
        "pollsAndPlatforms",
        [](const TParties& p, TStringList& l) {
            TLineWriter out(l);
            for (const auto& party : p.parties) {
                out.Int(party->GetPollHistoryCount());
                for (const auto& poll : party->pollHistory) poll->Save(l);
                SaveIssues(out, l, party->platform);
                for (const TLeader* leader : party->candidates) {
                    SaveIssues(out, l, leader->platform);
                    WriteKeyedList<saved_keys::TListedIssueId>(out, leader->issueNumbers);
                }
            }
        },
        [](TParties& p, TPartiesCursor& in) {
            // No party or candidate count is written in this part: the loops rely on the first
            // part having rebuilt the same parties and candidates in the same order.
            for (const auto& party : p.parties) {
                party->pollHistory.clear();
                const int polls = in.Count();
                for (int k = 0; k < polls; ++k) {
                    auto poll = std::make_unique<TPollData>(in.context, nullptr);
                    in.Nested([&](const TStringList& l, int at) { return poll->Load(l, at, &p); });
                    party->pollHistory.push_back(std::move(poll));
                }
                LoadIssues(in, party->platform, &p);
                for (TLeader* leader : party->candidates) {
                    // The platform has to come before the issue numbers, whose keys are looked up
                    // among its planks. Replacing the platform afterwards would leave those keys
                    // pointing at destroyed issues.
                    LoadIssues(in, leader->platform, &p);
                    ReadKeyedList<saved_keys::TListedIssueId>(in, leader->issueNumbers, AnyInt, &leader->platform);
                }
            }
        }),
};

}  // namespace

void TParties::Save(TStringList& lines) const { SaveFields(lines, *this, PartiesFields); }

int TParties::Load(const TStringList& lines, int i, TGameXml* game_)
{
    // Set first, as the cursor carries the game to each party and poll made during the reading.
    game = game_;
    TPartiesCursor in(lines, i, game);
    LoadFields(in, *this, PartiesFields);
    return in.Index();
}

void TParties::FixUpAfterLoad(TPoliticalUnit* root)
{
    for (const auto& party : parties) party->FixUpAfterLoad(root);
}

// ---- TPartyNameIndex ----------------------------------------------------------------------------

namespace {

// The newest index alive on this thread; the others hang behind it through `previous_`. Each
// thread has its own chain and neither sees nor marks the indexes of another.
thread_local TPartyNameIndex* livingPartyIndex = nullptr;

}  // namespace

// Takes a copy of the ids and names as they are now. Code that renames, adds or removes parties or
// candidates while an index lives must call PartiesChanged, or lookups go on giving the old
// answers.
TPartyNameIndex::TPartyNameIndex(const TParties* parties) : parties_(parties), previous_(livingPartyIndex)
{
    // The order of the searches: parties in order, each party's candidates in order; the first
    // of a name is the one kept.
    if (parties_) {
        for (const auto& party : parties_->parties) {
            partiesById_.emplace(party->id, party.get());
            for (TLeader* leader : party->candidates) leaders_.emplace(leader->name, leader);
        }
    }
    livingPartyIndex = this;
}

// Puts back the index that was newest before this one, so indexes must be destroyed in the reverse
// order of their making, as nested scopes do.
TPartyNameIndex::~TPartyNameIndex() { livingPartyIndex = previous_; }

const TPartyNameIndex* TPartyNameIndex::For(const TParties* parties)
{
    // The newest index for the collection decides. If it is out of date, older ones need no look:
    // they were already in the chain when it was marked, so they were marked too.
    for (const TPartyNameIndex* index = livingPartyIndex; index; index = index->previous_)
        if (index->parties_ == parties) return index->current_ ? index : nullptr;
    return nullptr;
}

// Marks every index on this thread, whichever collection it serves. Lookups then fall back to
// searching the lists, until an index made after the change is there.
void TPartyNameIndex::PartiesChanged()
{
    for (TPartyNameIndex* index = livingPartyIndex; index; index = index->previous_) index->current_ = false;
}

TParty* TPartyNameIndex::FindParty(const std::string& partyId) const
{
    const auto it = partiesById_.find(partyId);
    return it == partiesById_.end() ? nullptr : it->second;
}

TLeader* TPartyNameIndex::FindLeader(const std::string& leaderName) const
{
    const auto it = leaders_.find(leaderName);
    return it == leaders_.end() ? nullptr : it->second;
}
