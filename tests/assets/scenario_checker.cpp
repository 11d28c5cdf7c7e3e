/**
 * @file A structural check of a scenario folder: every file, element, keyword and key the readers need.
 * Kept in one file because one checker walks the files in the readers' order and each check leans
 * on the ids the earlier ones gathered (issues, units, parties).
 */
#include "scenario_checker.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/scenario_events.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>

namespace assets_test {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// The word lists are in capitals because Word() turns the text into capitals before the lookup; an
// entry with a small letter would never match.
const std::set<std::string> PositionWords = {"FAR-LEFT", "LEFT", "CENTER-LEFT", "CENTER", "CENTER-RIGHT", "RIGHT",
                                             "FAR-RIGHT"};
const std::set<std::string> WeightWords = {"LOW", "MEDIUM", "HIGH", "VERY HIGH"};
const std::set<std::string> KnownWords = {"EXTREMELY LOW", "VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH",
                                          "EXTREMELY HIGH"};
const std::set<std::string> RelationWords = {"VERY BAD", "BAD", "NORMAL", "GOOD", "VERY GOOD"};
// These ids are compared as written, without a change of case.
const std::set<std::string> AttributeIds = {"leadership", "integrity", "experience", "issue_familiarity"};
// Matched against the names of the elements inside goals, not against their text, and so case
// matters.
const std::set<std::string> GoalKinds = {"majority_government", "minority_government", "official_opposition",
                                         "percentage", "seats"};
// Serves in two ways: as a word list for interviewers, and as the exact set of qualities that an
// ad has to offer.
const std::set<std::string> Levels = {"LOW", "MED", "HIGH"};

std::string Upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks has no first character to keep; without this return substr would
    // be called with npos and throw.
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Gives an empty string both for a null element and for one without text. Together with Child()
// and Attr(), which accept null as well, this lets the checks follow a path of elements without
// testing each step.
std::string Text(const XMLElement* e)
{
    return e && e->GetText() ? e->GetText() : "";
}

// A null name is passed on to tinyxml2, which then returns the first child element whatever it is
// called; Endorsers() makes use of that.
const XMLElement* Child(const XMLElement* e, const char* name)
{
    return e ? e->FirstChildElement(name) : nullptr;
}

std::string ChildText(const XMLElement* e, const char* name)
{
    return Text(Child(e, name));
}

// A missing attribute and an empty one look alike to the callers. Where the difference matters,
// they ask the element's Attribute() directly.
std::string Attr(const XMLElement* e, const char* name)
{
    const char* v = e ? e->Attribute(name) : nullptr;
    return v ? v : "";
}

// Accepts an optional minus and then digits only, with blanks around them allowed: " -12 " passes,
// while "+5", "1.5" and a lone "-" do not.
bool IsInt(const std::string& raw)
{
    const std::string s = Trim(raw);
    if (s.empty())
        return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size())
        return false;
    return std::all_of(s.begin() + long(i), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsReal(const std::string& raw)
{
    const std::string s = Trim(raw);
    // strtod on an empty string stops at its terminating zero, which the test at the end would
    // take for a complete number, so empty text is turned away here.
    if (s.empty())
        return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    // The number must use up the whole text: "2.5" passes, "2.5%" stops at the percent sign and
    // fails.
    return end && *end == '\0';
}

/** Day number of an mm/dd/yyyy date, -1 when it is not one. */
int DayOf(const std::string& raw)
{
    const std::string s = Trim(raw);
    // The length and the slashes are fixed, so month and day need two digits: "01/05/2004" is
    // taken, "1/5/2004" is not.
    if (s.size() != 10 || s[2] != '/' || s[5] != '/')
        return -1;
    const int m = std::atoi(s.substr(0, 2).c_str());
    const int d = std::atoi(s.substr(3, 2).c_str());
    const int y = std::atoi(s.substr(6, 4).c_str());
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1900)
        return -1;
    // Days from a civil date (proleptic Gregorian).
    const int yy = y - (m <= 2);
    const int era = yy / 400;
    const int yoe = yy - era * 400;
    // Day within the year that starts on 1 March, from 0. For 02/29 the month term is (153 * 11 +
    // 2) / 5 = 337, and adding 29 - 1 gives 365.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A block of 400 years has 146097 days. 02/29/2004 gives 5 * 146097 + 1460 = 731945 and
    // 03/01/2004 gives 731946, so neighbouring days differ by 1. The zero point does not matter,
    // as the checker uses these numbers for comparing and subtracting.
    return era * 146097 + doe;
}

// Reads the size from the header alone, without decoding the picture. On failure w and h keep the
// values they had, and Units() relies on that for its default region size.
bool BmpSize(const std::string& path, int& w, int& h)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[54];
    // The read fails for a file shorter than 54 bytes, so the header array is not looked at unless
    // it is completely filled.
    if (!in.read(reinterpret_cast<char*>(header), 54) || header[0] != 'B' || header[1] != 'M')
        return false;
    auto i32 = [&](int at) {
        return int32_t(uint32_t(header[at]) | uint32_t(header[at + 1]) << 8 | uint32_t(header[at + 2]) << 16
                       | uint32_t(header[at + 3]) << 24);
    };
    w = i32(18);
    // A negative height marks a bitmap stored from the top down; for the size comparison the sign
    // is dropped.
    h = std::abs(i32(22));
    return true;
}

// Walks the files of one scenario folder and gathers a list of problems instead of stopping at the
// first. Each pass notes ids in the sets below and later passes look them up. References to things
// that are read later are stored as TRef and resolved at the end of Parties(). An object is good
// for one pass: the sets and counters are not cleared, so a second Run() on it would report the
// ids as used twice.
class TChecker {
public:
    explicit TChecker(std::string folder) : folder_(std::move(folder)) {}

    // Returns the problems in the order in which they were found; an empty list means that no
    // check failed.
    std::vector<std::string> Run()
    {
        for (const char* f : {"scenario.xml", "activities.xml", "ads.xml", "endorsers.xml", "events.xml", "issues.xml",
                              "parties.xml", "percentages.xml", "political_units.xml", "relations.xml",
                              "preference_voting.xml"}) {
            auto doc = std::make_unique<XMLDocument>();
            const std::string path = folder_ + "/" + f;
            // A document can be parsed and still have no root element, and Root() hands the root
            // on without a test, so both cases are caught here.
            if (doc->LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc->RootElement()) {
                Problem(f, "", "", std::string("cannot be read: ") + doc->ErrorStr());
                continue;
            }
            docs_[f] = std::move(doc);
        }
        // Stops when a file could not be loaded, because Root() uses at() and would throw for a
        // file that is not in docs_.
        if (!problems_.empty())
            return problems_;
        // The order of the passes matters. Units() needs the issue ids, Parties() needs ads and
        // units, and Events() and Endorsers() need the campaign dates from Scenario() as well as
        // the parties and leaders. Percentages() needs the ballots that Units() collected. Moving
        // a pass ahead of its sources would report good keys as unknown.
        Issues();
        Units();
        Ads();
        Scenario();
        Parties();
        Percentages();
        Relations();
        Events();
        Endorsers();
        Preferences();
        Picture("scenario.bmp", 66, 110);
        Picture("map.bmp", 501, 381);
        return problems_;
    }

    // Runs the whole check for its side effects and drops the list of problems. If a file does not
    // load, the passes are skipped and the figures stay at their initial values, with 0 campaign
    // days from -1 - -1.
    TScenarioFacts Facts()
    {
        Run();
        TScenarioFacts f;
        f.parties = int(partyIds_.size());
        f.policyIssues = policyIssues_;
        // issueIds_ holds both sorts of issue, so the attribute issues are what remains after the
        // policy issues: 12 ids of which 9 are policy issues leave 3.
        f.attributeIssues = int(issueIds_.size()) - policyIssues_;
        f.firstLevelUnits = firstLevel_;
        f.fundamentalUnits = int(fundamental_.size());
        // The difference of two day numbers, so the first day is not counted: 10/01 to 10/31 gives
        // 30.
        f.campaignDays = endDay_ - startDay_;
        f.preferences = preferences_;
        f.preferenceFlows = int(flows_.size());
        f.leadersPerParty = leadersPerParty_;
        return f;
    }

private:
    // The element belongs to the document in docs_ and stays valid as long as the checker does.
    const XMLElement* Root(const char* file) { return docs_.at(file)->RootElement(); }

    // Builds one line from file, entry, field and text, leaving out an empty entry or field
    // together with its colon, as in "parties.xml: p1: funds: missing".
    void Problem(const std::string& file, const std::string& entry, const std::string& field, const std::string& what)
    {
        problems_.push_back(file + ": " + (entry.empty() ? "" : entry + ": ") + (field.empty() ? "" : field + ": ") + what);
    }

    // Returns the child, or null after reporting it. A null parent is allowed and counts as a
    // missing child, so one absent container leads to a report for itself and one for each child
    // asked of it.
    const XMLElement* Need(const char* file, const std::string& entry, const XMLElement* e, const char* name)
    {
        const XMLElement* c = Child(e, name);
        if (!c)
            Problem(file, entry, name, "missing");
        return c;
    }

    void NeedInt(const char* file, const std::string& entry, const XMLElement* e, const char* name)
    {
        // An absent element is reported by Need() alone; the second report is for an element that
        // is there but holds something else. NeedReal() follows the same pattern.
        if (const XMLElement* c = Need(file, entry, e, name); c && !IsInt(Text(c)))
            Problem(file, entry, name, "not a whole number");
    }

    void NeedReal(const char* file, const std::string& entry, const XMLElement* e, const char* name)
    {
        if (const XMLElement* c = Need(file, entry, e, name); c && !IsReal(Text(c)))
            Problem(file, entry, name, "not a number");
    }

    // Checks several attributes of one child, as real numbers or as whole numbers depending on the
    // last argument. An attribute that is absent reads as empty text and fails either test.
    // Elements that mix the two sorts are passed in twice, once for each.
    void NeedAttrs(const char* file, const std::string& entry, const XMLElement* e, const char* name,
                   std::initializer_list<const char*> attrs, bool real)
    {
        const XMLElement* c = Need(file, entry, e, name);
        if (!c)
            return;
        for (const char* a : attrs) {
            const std::string v = Attr(c, a);
            if (!(real ? IsReal(v) : IsInt(v)))
                Problem(file, entry, std::string(name) + "/@" + a, "missing or not a number");
        }
    }

    // Takes both ends of the campaign as inside it. With allowMinusOne a text of -1 stands for no
    // date and is accepted.
    void NeedDateInCampaign(const char* file, const std::string& entry, const std::string& field, const std::string& raw,
                            bool allowMinusOne = false)
    {
        if (allowMinusOne && Trim(raw) == "-1")
            return;
        const int d = DayOf(raw);
        if (d < 0)
            Problem(file, entry, field, "not an mm/dd/yyyy date: " + raw);
        else if (startDay_ > 0 && (d < startDay_ || d > endDay_))
            Problem(file, entry, field, "outside the campaign: " + raw);
    }

    // Compares without regard to case or surrounding blanks, so "center-left" matches CENTER-LEFT.
    // Empty text is in none of the lists, which makes an absent element show up as an unknown word
    // ''.
    void Word(const char* file, const std::string& entry, const std::string& field, const std::string& raw,
              const std::set<std::string>& words, bool inherit = false)
    {
        const std::string t = Trim(raw);
        // "Inherit" has to be spelled just so, as this comparison comes before the change to
        // capitals.
        if (inherit && t == "Inherit")
            return;
        if (!words.count(Upper(t)))
            Problem(file, entry, field, "unknown word '" + raw + "'");
    }

    // The path is relative to the scenario folder and the size must match exactly. A bitmap stored
    // from the top down passes too, since BmpSize() drops the sign of the height.
    void Picture(const std::string& relative, int w, int h)
    {
        int pw = 0;
        int ph = 0;
        if (!BmpSize(folder_ + "/" + relative, pw, ph))
            Problem("pictures", relative, "", "missing or not a bitmap");
        else if (pw != w || ph != h)
            Problem("pictures", relative, "", "is " + std::to_string(pw) + " x " + std::to_string(ph) + ", expected "
                                                   + std::to_string(w) + " x " + std::to_string(h));
    }

    void Issues()
    {
        const char* f = "issues.xml";
        // Counts policy and attribute issues together. It gives the default picture names and is
        // compared with the minimum of three at the end.
        int index = 0;
        for (const XMLElement* i = Root(f)->FirstChildElement(); i; i = i->NextSiblingElement(), ++index) {
            const std::string id = Attr(i, "id");
            if (id.empty())
                Problem(f, "issue " + std::to_string(index), "@id", "missing");
            // insert() reports through second whether the id was new. The id is stored here so
            // that the later passes can look it up.
            if (!issueIds_.insert(id).second)
                Problem(f, id, "@id", "used twice");
            Need(f, id, i, "name");
            // An issue without a type compares as not ATTRIBUTE and is counted as a policy issue,
            // besides being reported by the next line.
            const bool attribute = Upper(Trim(ChildText(i, "type"))) == "ATTRIBUTE";
            Need(f, id, i, "type");
            if (attribute && !AttributeIds.count(id))
                Problem(f, id, "@id", "an attribute issue must be leadership, integrity, experience or issue_familiarity");
            if (!attribute)
                ++policyIssues_;
            // Both flags may be left out; they are checked when present.
            for (const char* flag : {"scandals_apply", "local_issue"})
                if (Child(i, flag) && !IsInt(ChildText(i, flag)))
                    Problem(f, id, flag, "not a whole number");
            std::string picture = ChildText(i, "picture");
            // An issue without a picture of its own takes a name built from its place in the file,
            // counted from 0: the third issue uses issue2.bmp.
            if (picture.empty())
                picture = "issue" + std::to_string(index) + ".bmp";
            Picture("issue_images/" + picture, 32, 32);
            // Positions are checked for policy issues; those of an attribute issue are passed
            // over.
            if (const XMLElement* ps = Child(i, "positions"); ps && !attribute)
                for (const XMLElement* p = ps->FirstChildElement(); p; p = p->NextSiblingElement()) {
                    Word(f, id, "positions/name", ChildText(p, "name"), PositionWords);
                    if (Attr(p, "id").empty())
                        Problem(f, id, "positions/@id", "missing");
                    Need(f, id, p, "description");
                    NeedInt(f, id, p, "fundraising");
                }
        }
        if (index < 3)
            Problem(f, "", "", "needs at least three issues");
    }

    // Holds the checks that the nation shares with the units below it. The nation must bring its
    // own name, capital, motto and so on, while for a lower unit the optional parts are checked
    // where they occur.
    void UnitDescription(const XMLElement* u, const std::string& id, bool nation)
    {
        const char* f = "political_units.xml";
        Need(f, id, u, "layer");
        if (nation)
            for (const char* n : {"name", "abbreviation", "capital", "motto", "logo", "nickname"})
                Need(f, id, u, n);
        if (nation) {
            NeedInt(f, id, u, "year_of_entry");
            NeedInt(f, id, u, "poll_close_time");
            if (const XMLElement* m = Need(f, id, u, "party_with_congressional_delegation_majority"))
                partyRefs_.push_back({f, id, Attr(m, "id")});
        }
        if (const XMLElement* g = Child(u, "party_with_governor")) {
            partyRefs_.push_back({f, id, Attr(g, "id")});
            if (Attr(g, "governor_id").empty() || Attr(g, "governor_name").empty())
                Problem(f, id, "party_with_governor", "needs governor_id and governor_name");
        }
        // The nation is left out because Units() checks its issue centers by a stricter rule.
        if (const XMLElement* ic = Child(u, "issue_centers"); ic && !nation) {
            // A shift replaces the separate entries: when it is present, issue elements beside it
            // are not looked at.
            if (const XMLElement* shift = Child(ic, "shift")) {
                const std::string s = Trim(Text(shift));
                std::string low = s;
                std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return char(std::tolower(c)); });
                if (low != "left" && low != "left_two" && low != "right" && low != "right_two")
                    Problem(f, id, "issue_centers/shift", "unknown word " + s);
            } else {
                for (const XMLElement* i = ic->FirstChildElement("issue"); i; i = i->NextSiblingElement("issue")) {
                    if (!issueIds_.count(Attr(i, "id")))
                        Problem(f, id, "issue_centers/issue/@id", "unknown issue " + Attr(i, "id"));
                    // Below the nation each of these fields may be left out or set to "Inherit"; a
                    // value that is given has to be a known word.
                    if (Child(i, "center"))
                        Word(f, id, "center", ChildText(i, "center"), PositionWords, true);
                    for (const char* p : {"initial_primaries_profile", "initial_generalelection_profile"})
                        if (Child(i, p))
                            Word(f, id, p, ChildText(i, p), WeightWords, true);
                }
            }
        }
    }

    // Collects the positions of a unit, with absent coordinates turned into 0 by atoi. The callers
    // ask whether the list is empty; whether the positions fit the picture is a matter for the map
    // tests.
    std::vector<std::pair<int, int>> FillPositions(const XMLElement* u)
    {
        std::vector<std::pair<int, int>> out;
        const XMLElement* fp = Child(Child(u, "map"), "fill_positions");
        for (const XMLElement* p = fp ? fp->FirstChildElement() : nullptr; p; p = p->NextSiblingElement())
            out.emplace_back(std::atoi(ChildText(p, "x").c_str()), std::atoi(ChildText(p, "y").c_str()));
        return out;
    }

    // Checks a unit in which votes are cast, that is one without sub-units. It also fills
    // fundamental_, ballots_ and methods_, from which Percentages(), Parties() and Units() draw
    // later.
    void Fundamental(const XMLElement* u, const std::string& id)
    {
        const char* f = "political_units.xml";
        fundamental_.insert(id);
        NeedReal(f, id, u, "population");
        NeedReal(f, id, u, "eligible_voters");
        if (FillPositions(u).empty())
            Problem(f, id, "map/fill_positions", "missing");
        const XMLElement* events = Need(f, id, u, "election_events");
        int general = 0;
        for (const XMLElement* race = events ? events->FirstChildElement() : nullptr; race; race = race->NextSiblingElement()) {
            const std::string type = Upper(Trim(ChildText(race, "type")));
            if (type != "GENERAL" && type != "PRIMARY" && type != "CAUCUS")
                Problem(f, id, "race/type", "unknown race type " + type);
            // Of a primary or caucus nothing but the type is checked; seat and ballot are required
            // of the general race.
            if (type != "GENERAL")
                continue;
            ++general;
            const XMLElement* seat = Need(f, id, race, "seat");
            const std::string method = Upper(Trim(ChildText(seat, "type")));
            if (method != "FPP" && method != "PR")
                Problem(f, id, "seat/type", "unknown seat method " + method);
            // Gathers the seat methods over the whole nation. Units() then reports a file in which
            // more than one was found.
            methods_.insert(method);
            // The test with IsInt comes first because atoi turns text into 0 without complaint and
            // reads "3x" as 3.
            if (!IsInt(ChildText(seat, "number")) || std::atoi(ChildText(seat, "number").c_str()) < 1)
                Problem(f, id, "seat/number", "needs a number of seats");
            // The incumbent is optional, so it is the presence of the attribute that decides
            // whether a reference is noted.
            if (seat && seat->Attribute("incumbent_party"))
                partyRefs_.push_back({f, id, Attr(seat, "incumbent_party")});
            const XMLElement* ballot = Need(f, id, race, "ballot");
            // Creates the unit's entry and keeps a reference to it, which stays valid because a
            // std::map does not move its elements. Percentages() later demands figures for each
            // party noted here.
            std::set<std::string>& standing = ballots_[id];
            for (const XMLElement* p = ballot ? ballot->FirstChildElement("party") : nullptr; p;
                 p = p->NextSiblingElement("party")) {
                partyRefs_.push_back({f, id, Attr(p, "id")});
                standing.insert(Attr(p, "id"));
            }
            if (standing.empty())
                Problem(f, id, "ballot", "no party stands");
        }
        // Both none and several are wrong: the count must be 1 exactly, whatever primaries or
        // caucuses stand beside it.
        if (general != 1)
            Problem(f, id, "election_events", "needs exactly one GENERAL race");
        // Such a unit was classed as fundamental because it has no children, yet the empty element
        // is still there, so it needs a check of its own.
        if (const XMLElement* pu = Child(u, "political_units"); pu && !pu->FirstChildElement())
            Problem(f, id, "political_units", "an empty element would zero the unit's voters");
    }

    void Units()
    {
        const char* f = "political_units.xml";
        const XMLElement* nation = Root(f)->FirstChildElement();
        if (!nation) {
            Problem(f, "", "", "no nation");
            return;
        }
        // Kept because a crusader's home may be the nation itself, which is not in fundamental_.
        nation_ = Attr(nation, "id");
        units_.insert(nation_);
        UnitDescription(nation, nation_, true);
        // Region pictures all take the size of the nation's.
        if (!BmpSize(folder_ + "/region_images/" + ChildText(nation, "logo"), regionW_, regionH_))
            Problem("pictures", "region_images/" + ChildText(nation, "logo"), "", "missing or not a bitmap");
        const XMLElement* ic = Need(f, nation_, nation, "issue_centers");
        // Goes through the issues of issues.xml rather than the entries here, so an issue without
        // an entry is noticed.
        for (const std::string& issue : issueIds_) {
            const XMLElement* entry = nullptr;
            // The test of entry in the loop condition ends the search at the first match.
            for (const XMLElement* i = ic ? ic->FirstChildElement("issue") : nullptr; i && !entry; i = i->NextSiblingElement("issue"))
                if (Attr(i, "id") == issue)
                    entry = i;
            if (!entry) {
                Problem(f, nation_, "issue_centers", "no entry for issue " + issue);
                continue;
            }
            // No "Inherit" is accepted here, as the nation is the level that the units below take
            // their values from.
            Word(f, nation_, issue + "/center", ChildText(entry, "center"), PositionWords);
            Word(f, nation_, issue + "/initial_primaries_profile", ChildText(entry, "initial_primaries_profile"), WeightWords);
            Word(f, nation_, issue + "/initial_generalelection_profile",
                 ChildText(entry, "initial_generalelection_profile"), WeightWords);
        }
        const XMLElement* provinces = Need(f, nation_, nation, "political_units");
        for (const XMLElement* r = provinces ? provinces->FirstChildElement() : nullptr; r; r = r->NextSiblingElement()) {
            const std::string id = Attr(r, "id");
            ++firstLevel_;
            if (!units_.insert(id).second)
                Problem(f, id, "@id", "used twice");
            UnitDescription(r, id, false);
            if (ChildText(r, "logo").empty())
                Problem(f, id, "logo", "missing");
            else
                Picture("region_images/" + ChildText(r, "logo"), regionW_, regionH_);
            // Asked of a first-level unit even when it has children. For one without children
            // Fundamental() asks again, so its absence is then reported twice.
            if (FillPositions(r).empty())
                Problem(f, id, "map/fill_positions", "missing");
            const XMLElement* children = Child(r, "political_units");
            // A first-level unit without children is itself the place where votes are cast and
            // gets the full check.
            if (!children || !children->FirstChildElement()) {
                Fundamental(r, id);
                continue;
            }
            for (const XMLElement* c = children->FirstChildElement(); c; c = c->NextSiblingElement()) {
                const std::string cid = Attr(c, "id");
                if (!units_.insert(cid).second)
                    Problem(f, cid, "@id", "used twice");
                UnitDescription(c, cid, false);
                // Units are read to two levels below the nation, so children at this depth are
                // reported instead of followed.
                if (const XMLElement* deeper = Child(c, "political_units"); deeper && deeper->FirstChildElement())
                    Problem(f, cid, "political_units", "a third level is not read");
                Fundamental(c, cid);
            }
        }
        if (methods_.size() > 1)
            Problem(f, "", "seat/type", "races mix seat methods");
    }

    void Ads()
    {
        const char* f = "ads.xml";
        for (const XMLElement* a = Root(f)->FirstChildElement(); a; a = a->NextSiblingElement()) {
            const std::string id = Attr(a, "id");
            // An absent id reads as empty text and is stored once like any other, so the first ad
            // without an id passes this test and a second one fails it.
            if (!adIds_.insert(id).second)
                Problem(f, id, "@id", "missing or used twice");
            for (const char* n : {"name", "description"})
                Need(f, id, a, n);
            for (const char* n : {"universal_distribution", "base_power", "attack_backfire_chance", "attack_power_bonus",
                                  "max_turns_can_run"})
                NeedInt(f, id, a, n);
            // The cost is the element's text and the population its attribute. The population must
            // be above 0, not just a number.
            if (const XMLElement* c = Need(f, id, a, "broadcast_cost_default");
                c && (!IsReal(Attr(c, "population")) || std::atof(Attr(c, "population").c_str()) <= 0 || !IsReal(Text(c))))
                Problem(f, id, "broadcast_cost_default", "needs a cost and a population above 0");
            NeedReal(f, id, a, "broadcast_cost_universal_political_unit");
            std::set<std::string> qualities;
            const XMLElement* qs = Need(f, id, a, "ad_qualities");
            for (const XMLElement* q = qs ? qs->FirstChildElement() : nullptr; q; q = q->NextSiblingElement()) {
                qualities.insert(Upper(Trim(ChildText(q, "name"))));
                NeedReal(f, id, q, "budget");
                NeedInt(f, id, q, "turns_to_make");
                NeedInt(f, id, q, "chance_highly_successful");
            }
            // Compares whole sets, so both an absent level and one outside the three are reported.
            // The names were trimmed and put in capitals when they were collected.
            if (qualities != Levels)
                Problem(f, id, "ad_qualities", "needs LOW, MED and HIGH");
            // Costs for single units are optional. Their unit ids go into unitRefs_ and are looked
            // up together with those of the parties.
            if (const XMLElement* bc = Child(a, "broadcast_costs"))
                for (const XMLElement* c = bc->FirstChildElement(); c; c = c->NextSiblingElement()) {
                    unitRefs_.push_back({f, id, Attr(c, "id")});
                    if (!IsReal(Attr(c, "cost")))
                        Problem(f, id, "broadcast_costs/@cost", "not a number");
                }
        }
    }

    // Besides its checks this pass sets the campaign dates and the preference flag, which other
    // passes and Facts() read.
    void Scenario()
    {
        const char* f = "scenario.xml";
        const XMLElement* s = Root(f);
        const std::string e = "scenario";
        if (ChildText(s, "name").empty())
            Problem(f, e, "name", "missing");
        if (Child(s, "scenariopath"))
            Problem(f, e, "scenariopath", "must not be in the file");
        if (const XMLElement* w = Need(f, e, s, "seat_or_equivalent");
            w && (Attr(w, "what_called").empty() || Attr(w, "what_called_abbreviation").empty()))
            Problem(f, e, "seat_or_equivalent", "needs what_called and what_called_abbreviation");
        Need(f, e, s, "name_of_election");
        // Preferential voting counts as on for the text "yes" exactly; an absent element or
        // another spelling leaves it off.
        preferences_ = Text(Child(s, "preferences")) == "yes";
        NeedAttrs(f, e, s, "seat_funds",
                  {"transfer_increment", "max_can_transfer", "chance_candidate_uses", "chance_increase_candidate_strength"}, true);
        NeedInt(f, e, s, "cp_per_command_strength");
        for (const char* n : {"regionalism_on", "economy_on", "spies_on", "fogofwar_on", "primaries_on", "dynamism_on",
                              "computer_difficulty", "base_cp", "money_coefficient", "fundraising_coefficient",
                              "chance_scandal_exhausts_itself_per_day"})
            NeedInt(f, e, s, n);
        if (std::atoi(ChildText(s, "primaries_on").c_str()) != 0)
            Problem(f, e, "primaries_on", "the set-up screens play without primaries");
        // A null leader may be passed on, as Need() copes with it: without the element there are
        // four reports, one for it and three for its children.
        const XMLElement* leader = Need(f, e, s, "leader");
        for (const char* n : {"position", "institution", "appointed_by"})
            Need(f, e, leader, n);
        Need(f, e, s, "currency_symbol");
        const XMLElement* ad = Need(f, e, s, "advertising");
        for (const char* n : {"max_per_player", "ban_days_before_election", "bonus_localized_region",
                              "bonus_localized_constituency", "ads_strength_highly_successful_multiple",
                              "ad_highly_successful_insight_bonus"})
            NeedInt(f, e, ad, n);
        if (const XMLElement* pac = Need(f, e, ad, "pac"); pac && !pac->Attribute("status"))
            Problem(f, e, "advertising/pac/@status", "missing");
        // The coefficient may be left out, so its presence is tested before its value is required
        // to be a number.
        if (Child(s, "inter_party_coefficient"))
            NeedReal(f, e, s, "inter_party_coefficient");
        const XMLElement* economy = Need(f, e, s, "economy");
        NeedInt(f, e, economy, "initial");
        if (const XMLElement* targets = Need(f, e, economy, "targets"))
            for (const XMLElement* t = targets->FirstChildElement(); t; t = t->NextSiblingElement()) {
                if (!IsInt(Attr(t, "economy_target")) || !IsInt(Attr(t, "chance")))
                    Problem(f, e, "economy/targets", "economy_target and chance must be whole numbers");
                const std::string speed = Upper(Attr(t, "speed"));
                if (speed != "SLOW" && speed != "NORMAL" && speed != "FAST")
                    Problem(f, e, "economy/targets/@speed", "unknown speed " + speed);
            }
        const XMLElement* ge = Need(f, e, s, "general_election");
        // Set before the debates below are checked, since NeedDateInCampaign() compares their
        // dates with these two.
        startDay_ = DayOf(ChildText(ge, "start_date"));
        endDay_ = DayOf(ChildText(ge, "end_date"));
        // The end must lie after the start, so a campaign that starts and ends on the same day is
        // reported.
        if (startDay_ < 0 || endDay_ < 0 || endDay_ <= startDay_)
            Problem(f, e, "general_election", "needs a start date before the end date (mm/dd/yyyy)");
        // poll is passed twice because its plus-minus figures must be whole numbers while its
        // costs may have a fraction. If the element is absent, that gives two reports.
        NeedAttrs(f, e, s, "poll", {"public_plus_minus", "private_plus_minus", "initial_seat_plus_minus"}, false);
        NeedAttrs(f, e, s, "poll", {"cost_seat", "cost_national"}, true);
        NeedAttrs(f, e, s, "poll_percent_difference", {"lock", "edge", "tie"}, false);
        NeedAttrs(f, e, s, "targeted", {"turns_to_create", "cps_per_turn_to_create", "cost_per_turn"}, false);
        NeedAttrs(f, e, s, "organizational_strength", {"cps_per_turn_to_create", "cost_per_turn_to_create", "cost_per_turn"}, false);
        NeedAttrs(f, e, s, "ground", {"turns_to_create", "cps_per_turn_to_create", "cost_per_turn"}, false);
        NeedReal(f, e, s, "gotv_percentage_per_point");
        NeedAttrs(f, e, s, "campaign_attributes", {"upgrade_time", "upgrade_cps_per_time"}, false);
        NeedAttrs(f, e, s, "campaign_attributes", {"upgrade_cost_per_time", "maintain_cost"}, true);
        NeedAttrs(f, e, s, "barnstorm",
                  {"times_leader_without_penalty", "times_vice_leader_without_penalty", "times_crusader_without_penalty"}, false);
        NeedAttrs(f, e, s, "barnstorm", {"cost_crusader"}, true);
        NeedAttrs(f, e, s, "crusader", {"turns_to_create", "cps_per_turn_to_create"}, false);
        NeedAttrs(f, e, s, "momentum", {"chance_decay_per_day", "required_for_big_mo", "required_for_med_mo"}, false);
        Need(f, e, s, "initial_headline");
        NeedAttrs(f, e, s, "spy", {"increases_spinning_percentage", "if_caught_relations_cost"}, false);
        NeedAttrs(f, e, s, "spy", {"chance_caught_per_day", "cost_per_turn"}, true);
        // Debates are optional as a whole; once the element is there, its energy points and the
        // fields of each general election debate are required.
        if (const XMLElement* debates = Child(s, "debates")) {
            NeedInt(f, "debates", debates, "energy_points");
            const XMLElement* g = Child(debates, "general_election");
            for (const XMLElement* d = g ? g->FirstChildElement() : nullptr; d; d = d->NextSiblingElement()) {
                Need(f, "debates", d, "type");
                Need(f, "debates", d, "language");
                NeedInt(f, "debates", d, "percent_to_qualify");
                NeedDateInCampaign(f, "debates", "date", ChildText(d, "date"));
            }
        }
        if (const XMLElement* iv = Child(s, "interviewers"))
            for (const XMLElement* i = iv->FirstChildElement(); i; i = i->NextSiblingElement()) {
                const std::string name = Attr(i, "name");
                // Attributes go through the same word check as element text, so an absent one is
                // reported as an unknown word.
                Word(f, name, "@stance", Attr(i, "stance"), PositionWords);
                Word(f, name, "@visibility", Attr(i, "visibility"), Levels);
                Word(f, name, "@contentiousness", Attr(i, "contentiousness"), Levels);
            }
    }

    void Colour(const char* f, const std::string& entry, const XMLElement* e)
    {
        for (const char* c : {"light_color", "medium_color", "dark_color"}) {
            const XMLElement* col = Need(f, entry, e, c);
            // A colour element that is absent was reported by Need() already; the test of col
            // skips its three channels instead of reporting them too.
            for (const char* ch : {"red", "green", "blue"})
                if (col && (!IsInt(Attr(col, ch)) || std::atoi(Attr(col, ch).c_str()) < 0 || std::atoi(Attr(col, ch).c_str()) > 255))
                    Problem(f, entry, std::string(c) + "/@" + ch, "needs 0 to 255");
        }
    }

    // Accepts null, in which case there is nothing to check. A party may go without goals, while a
    // leader must have the element, which the caller makes sure of with Need().
    void Goals(const char* f, const std::string& entry, const XMLElement* goals)
    {
        for (const XMLElement* g = goals ? goals->FirstChildElement() : nullptr; g; g = g->NextSiblingElement())
            if (!GoalKinds.count(g->Name()))
                Problem(f, entry, "goals", std::string("unknown goal ") + g->Name());
    }

    // For attributes that carry one value for the general election and another for the primaries;
    // both must be whole numbers.
    void PhaseAttr(const char* f, const std::string& entry, const XMLElement* attrs, const char* name)
    {
        const XMLElement* c = Need(f, entry, attrs, name);
        if (c && (!IsInt(Attr(c, "general")) || !IsInt(Attr(c, "primaries"))))
            Problem(f, entry, std::string("attributes/") + name, "needs general and primaries whole numbers");
    }

    // Checks the parties with their leaders, crusaders and vice-leaders, and afterwards resolves
    // the references noted since Units(). It has to run before the passes that look up parties,
    // leaders or vice-leaders.
    void Parties()
    {
        const char* f = "parties.xml";
        std::map<std::string, std::set<std::string>> pools;  // party -> vice-leader ids (and off leaders)
        // Choices are noted and compared at the end, because a leader may name an off leader
        // further down the list or a vice-leader, and those are read after the leaders.
        std::vector<std::tuple<std::string, std::string, std::string>> mates;  // party, leader, mate
        for (const XMLElement* p = Root(f)->FirstChildElement(); p; p = p->NextSiblingElement()) {
            const std::string id = Attr(p, "id");
            if (std::string(p->Name()) != "party")
                Problem(f, id, "", "party elements must be named party");
            if (!partyIds_.insert(id).second)
                Problem(f, id, "@id", "missing or used twice");
            if (std::atoi(ChildText(p, "leaders_selected").c_str()) <= 0)
                Problem(f, id, "leaders_selected", "the party would be left out");
            for (const char* n : {"name", "name_noun", "abbreviation", "picture"})
                Need(f, id, p, n);
            NeedReal(f, id, p, "funds");
            NeedReal(f, id, p, "general_election_block_grant");
            Picture("party_images/" + ChildText(p, "picture"), 101, 101);
            Colour(f, id, p);
            NeedInt(f, id, p, "seats_display_position");
            NeedInt(f, id, p, "incumbent");
            if (const XMLElement* rp = Need(f, id, p, "regional_party_political_units"))
                for (const XMLElement* u = rp->FirstChildElement(); u; u = u->NextSiblingElement())
                    if (Attr(u, "id") != "-1")
                        unitRefs_.push_back({f, id, Attr(u, "id")});
            if (const XMLElement* pl = Child(p, "platform"))
                for (const XMLElement* i = pl->FirstChildElement(); i; i = i->NextSiblingElement()) {
                    issueRefs_.push_back({f, id, Attr(i, "id")});
                    Word(f, id, "platform/" + Attr(i, "id"), Text(i), PositionWords);
                }
            Goals(f, id, Child(p, "goals"));
            // Child() gives null when there is no advertising element, and Need() then reports
            // ad_credits as missing.
            const XMLElement* credits = Need(f, id, Child(p, "advertising"), "ad_credits");
            for (const XMLElement* c = credits ? credits->FirstChildElement() : nullptr; c; c = c->NextSiblingElement()) {
                // Can be looked up on the spot, as Ads() has already run.
                if (!adIds_.count(Attr(c, "id")))
                    Problem(f, id, "ad_credits", "unknown ad " + Attr(c, "id"));
                NeedInt(f, id, c, "credits");
            }
            const XMLElement* leaders = Need(f, id, p, "leaders");
            int count = 0;
            int active = 0;
            for (const XMLElement* l = leaders ? leaders->FirstChildElement() : nullptr; l; l = l->NextSiblingElement()) {
                ++count;
                const std::string lid = Attr(l, "id");
                if (std::string(l->Name()) != "leader")
                    Problem(f, lid, "", "leader elements must be named leader");
                if (!leaderIds_.insert(lid).second)
                    Problem(f, lid, "@id", "missing or used twice");
                const XMLElement* status = Need(f, lid, l, "status");
                const std::string st = Text(status);
                // The status is compared as it stands, so other capitals or blanks around the word
                // are reported.
                if (st != "human" && st != "computer" && st != "off")
                    Problem(f, lid, "status", "must be human, computer or off");
                // A leader who is off joins the vice-leader pool of the party; the others count as
                // in play, and a party needs at least one of those.
                if (st == "off")
                    pools[id].insert(lid);
                else
                    ++active;
                mates.emplace_back(id, lid, Attr(status, "vice_leader_id"));
                for (const char* n : {"firstname", "lastname", "title", "image_large", "image_small"})
                    Need(f, lid, l, n);
                Picture("party_images/candidates/" + ChildText(l, "image_large"), 75, 87);
                Picture("party_images/candidates/" + ChildText(l, "image_small"), 32, 32);
                Colour(f, lid, l);
                NeedInt(f, lid, l, "seats_display_position_primaries");
                NeedAttrs(f, lid, l, "funds", {"general", "primaries"}, true);
                if (const XMLElement* h = Need(f, lid, l, "home_political_unit"))
                    unitRefs_.push_back({f, lid, Attr(h, "id")});
                Word(f, lid, "how_well_known", ChildText(l, "how_well_known"), KnownWords);
                const XMLElement* a = Need(f, lid, l, "attributes");
                for (const char* n : {"strategic_strength", "command_strength", "ads_strength", "spin_strength",
                                      "fundraising_strength", "research_strength", "polling_strength", "ground_strength",
                                      "issue_familiarity", "debating"})
                    PhaseAttr(f, lid, a, n);
                for (const char* n : {"corruption", "leadership", "integrity", "experience", "charisma", "stamina"})
                    NeedInt(f, lid, a, n);
                // The first pac element is the one that is checked. A leader without a pacs
                // element is reported through the same call, as Need() accepts a null parent.
                if (const XMLElement* pac = Need(f, lid, Child(l, "pacs"), "pac");
                    pac && (!IsInt(Attr(pac, "general")) || !IsInt(Attr(pac, "primaries"))))
                    Problem(f, lid, "pacs/pac", "needs general and primaries amounts");
                const XMLElement* crusaders = Need(f, lid, l, "crusaders");
                for (const XMLElement* c = crusaders ? crusaders->FirstChildElement() : nullptr; c; c = c->NextSiblingElement()) {
                    const std::string cid = Attr(c, "id");
                    for (const char* n : {"title", "first_name", "last_name"})
                        Need(f, cid, c, n);
                    for (const char* n : {"barnstorming_power", "fundraising_power", "spin_power", "last_for_days",
                                          "political_points_cost"})
                        NeedInt(f, cid, c, n);
                    if (const XMLElement* h = Need(f, cid, c, "home_political_unit"))
                        homeRefs_.push_back({f, cid, Attr(h, "id")});
                }
                const XMLElement* pl = Need(f, lid, l, "platform");
                for (const XMLElement* i = pl ? pl->FirstChildElement() : nullptr; i; i = i->NextSiblingElement()) {
                    issueRefs_.push_back({f, lid, Attr(i, "id")});
                    Word(f, lid, "platform/" + Attr(i, "id"), Text(i), PositionWords);
                }
                if (const XMLElement* pb = Child(l, "percentage_bonuses"))
                    for (const XMLElement* b = pb->FirstChildElement(); b; b = b->NextSiblingElement()) {
                        unitRefs_.push_back({f, lid, Attr(b, "id")});
                        NeedInt(f, lid, b, "bonus");
                    }
                Goals(f, lid, Need(f, lid, l, "goals"));
                NeedInt(f, lid, l, "political_influence_points");
                const XMLElement* prefs = Need(f, lid, l, "viceleaders");
                for (const XMLElement* v = prefs ? prefs->FirstChildElement() : nullptr; v; v = v->NextSiblingElement())
                    mates.emplace_back(id, lid, Attr(v, "id"));
            }
            // Counts the leaders who are off as well. The entries follow the order of the parties
            // in the file.
            leadersPerParty_.push_back(count);
            if (count == 0)
                Problem(f, id, "leaders", "a party needs leaders");
            if (active == 0)
                Problem(f, id, "leaders", "no leader is in play");
            const XMLElement* vls = Need(f, id, p, "viceleaders");
            for (const XMLElement* v = vls ? vls->FirstChildElement() : nullptr; v; v = v->NextSiblingElement()) {
                const std::string vid = Attr(v, "id");
                pools[id].insert(vid);
                viceIds_.insert(vid);
                for (const char* n : {"title", "firstname", "lastname", "sex"})
                    Need(f, vid, v, n);
                Word(f, vid, "how_well_known", ChildText(v, "how_well_known"), KnownWords);
                if (const XMLElement* h = Child(v, "home_political_unit"))
                    unitRefs_.push_back({f, vid, Attr(h, "id")});
                std::string small = ChildText(v, "image_small");
                std::string large = ChildText(v, "image_large");
                // An image element takes the place of both separate elements, so a size that it
                // does not give becomes empty even if image_small or image_large had one.
                if (const XMLElement* im = Child(v, "image")) {
                    small = Attr(im, "small");
                    large = Attr(im, "large");
                }
                Picture("party_images/candidates/" + large, 75, 87);
                Picture("party_images/candidates/" + small, 32, 32);
                const XMLElement* a = Need(f, vid, v, "attributes");
                for (const char* n : {"leadership", "integrity", "experience", "charisma", "stamina"})
                    NeedInt(f, vid, a, n);
                for (const char* n : {"issue_familiarity", "debating"})
                    if (const XMLElement* c = Need(f, vid, a, n); c && !IsInt(Text(c)) && !IsInt(Attr(c, "general")))
                        Problem(f, vid, std::string("attributes/") + n, "needs a whole number or @general");
            }
            // The pool is complete at this point, with the leaders who are off and the party's own
            // vice-leaders both added.
            if (pools[id].empty())
                Problem(f, id, "viceleaders", "the vice-leader pool is empty");
        }
        for (const auto& [party, leader, mate] : mates)
            if (!pools[party].count(mate))
                Problem(f, leader, "vice-leader", "'" + mate + "' is no vice-leader of party " + party);
        // References into other files.
        for (const auto& r : partyRefs_)
            if (!partyIds_.count(r.key))
                Problem(r.file, r.entry, "party", "unknown party " + r.key);
        for (const auto& r : unitRefs_)
            if (!units_.count(r.key))
                Problem(r.file, r.entry, "unit", "unknown unit " + r.key);
        for (const auto& r : homeRefs_)
            if (!fundamental_.count(r.key) && r.key != nation_)
                Problem(r.file, r.entry, "home_political_unit", r.key + " is not fundamental or the nation");
        for (const auto& r : issueRefs_)
            if (!issueIds_.count(r.key))
                Problem(r.file, r.entry, "issue", "unknown issue " + r.key);
    }

    // Works in both directions: each entry must belong to a fundamental unit, and each fundamental
    // unit must have an entry.
    void Percentages()
    {
        const char* f = "percentages.xml";
        const XMLElement* root = Root(f);
        NeedReal(f, "", root, "universal_alienated");
        std::set<std::string> seen;
        const XMLElement* pus = Need(f, "", root, "political_units");
        for (const XMLElement* u = pus ? pus->FirstChildElement("political_unit") : nullptr; u;
             u = u->NextSiblingElement("political_unit")) {
            const std::string id = Attr(u, "id");
            if (!fundamental_.count(id))
                Problem(f, id, "@id", "not a fundamental unit");
            seen.insert(id);
            int total = 0;
            std::set<std::string> parties;
            const XMLElement* ps = Need(f, id, u, "parties");
            for (const XMLElement* p = ps ? ps->FirstChildElement() : nullptr; p; p = p->NextSiblingElement()) {
                const std::string pid = Attr(p, "id");
                if (!partyIds_.count(pid))
                    Problem(f, id, "party", "unknown party " + pid);
                parties.insert(pid);
                const XMLElement* g = Need(f, id + "/" + pid, p, "general_election");
                for (const char* a : {"total", "committed", "undecided", "leaning", "alienated"})
                    if (g && !IsInt(Attr(g, a)))
                        Problem(f, id + "/" + pid, std::string("general_election/@") + a, "not a whole number");
                // Adds the parties' totals for this unit. Shares of 45, 38 and 12 make 95 and
                // pass, as the sum may fall short of 100 but not exceed it.
                if (g)
                    total += std::atoi(Attr(g, "total").c_str());
            }
            if (total > 100)
                Problem(f, id, "total", "shares add up to more than 100");
            // ballots_ was filled by Units(). For an id that is not a fundamental unit the lookup
            // creates an empty set, so nothing further is reported here.
            for (const std::string& standing : ballots_[id])
                if (!parties.count(standing))
                    Problem(f, id, "parties", "no figures for " + standing + ", which stands there");
        }
        // Catches the units that the loop above did not meet because percentages.xml has no entry
        // for them.
        for (const std::string& u : fundamental_)
            if (!seen.count(u))
                Problem(f, u, "", "no voters");
    }

    void Relations()
    {
        const char* f = "relations.xml";
        const XMLElement* root = Root(f);
        for (const char* n : {"coalition_offers", "endorsement_offers", "non_aggression_offers", "viceleader_offers"})
            NeedInt(f, "", root, n);
        const XMLElement* ps = Need(f, "", root, "parties");
        for (const XMLElement* p = ps ? ps->FirstChildElement() : nullptr; p; p = p->NextSiblingElement()) {
            // Relations have a direction, so the pair is shown with an arrow; it serves as the
            // entry name in the reports.
            const std::string pair = Attr(p, "from") + " -> " + Attr(p, "to");
            if (!partyIds_.count(Attr(p, "from")) || !partyIds_.count(Attr(p, "to")))
                Problem(f, pair, "", "unknown party");
            // The relation is the text of the element itself, which is why the field name is left
            // empty.
            Word(f, pair, "", Text(p), RelationWords);
        }
        const XMLElement* ls = Need(f, "", root, "leaders");
        for (const XMLElement* l = ls ? ls->FirstChildElement() : nullptr; l; l = l->NextSiblingElement()) {
            const std::string pair = Attr(l, "from") + " -> " + Attr(l, "to");
            if (!leaderIds_.count(Attr(l, "from")) || !leaderIds_.count(Attr(l, "to")))
                Problem(f, pair, "", "unknown leader");
            Word(f, pair, "", Text(l), RelationWords);
        }
    }

    void Events()
    {
        const char* f = "events.xml";
        const XMLElement* root = Root(f);
        // Random events and the simple issue events in them are both optional; ids of issues are
        // checked where they are given.
        if (const XMLElement* re = Child(root, "random_events")) {
            if (!IsInt(Attr(re, "on")))
                Problem(f, "random_events", "@on", "not a whole number");
            if (const XMLElement* simple = Child(re, "simple_issue_events"))
                for (const XMLElement* e = simple->FirstChildElement(); e; e = e->NextSiblingElement())
                    if (!issueIds_.count(Attr(e, "id")))
                        Problem(f, "simple_issue_events", "@id", "unknown issue " + Attr(e, "id"));
        }
        const XMLElement* scripted = Child(root, "scripted_events");
        std::set<std::string> ids;
        // The ids are gathered in a loop of their own first, so that a condition may refer to an
        // event that stands later in the file.
        for (const XMLElement* e = scripted ? scripted->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
            if (!ids.insert(Attr(e, "id")).second)
                Problem(f, Attr(e, "id"), "@id", "missing or used twice");
        for (const XMLElement* e = scripted ? scripted->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
            const std::string id = Attr(e, "id");
            for (const char* n : {"times_can_occur", "will_occur", "chance_occurs"})
                NeedInt(f, id, e, n);
            // The campaign dates are known from Scenario(), so an event has to start and end
            // within them.
            NeedDateInCampaign(f, id, "start_date", ChildText(e, "start_date"));
            NeedDateInCampaign(f, id, "end_date", ChildText(e, "end_date"));
            if (const XMLElement* cs = Child(e, "conditions"))
                for (const XMLElement* c = cs->FirstChildElement(); c; c = c->NextSiblingElement()) {
                    const std::string type = Attr(c, "type");
                    // The reference sits in the first child of the condition. Without a child
                    // Attr() gives empty text, which is then normally unknown.
                    const std::string ref = Attr(c->FirstChildElement(), "id");
                    if (type == "who") {
                        if (!leaderIds_.count(ref))
                            Problem(f, id, "conditions", "unknown candidate " + ref);
                    } else if (type == "event_occurred" || type == "event_not_occurred") {
                        if (!ids.count(ref))
                            Problem(f, id, "conditions", "unknown event " + ref);
                    } else {
                        Problem(f, id, "conditions/@type", "unknown condition " + type);
                    }
                }
            int positive = 0;
            const XMLElement* outs = Need(f, id, e, "outcomes");
            for (const XMLElement* o = outs ? outs->FirstChildElement() : nullptr; o; o = o->NextSiblingElement()) {
                for (const char* n : {"chance", "profile_change", "chance_issue_center_moves", "distance_issue_center_moves",
                                      "momentum_change"})
                    NeedInt(f, id, o, n);
                // The comparison gives 0 or 1, so this counts the outcomes that can happen. A
                // chance of 0 is allowed for single outcomes as long as one of them is above it.
                positive += std::atoi(ChildText(o, "chance").c_str()) > 0;
                Word(f, id, "target_issue_center", ChildText(o, "target_issue_center"), PositionWords);
                Need(f, id, o, "headline");
                if (const XMLElement* ia = Need(f, id, o, "issue_affected"); ia && !issueIds_.count(Attr(ia, "id")))
                    Problem(f, id, "issue_affected", "unknown issue " + Attr(ia, "id"));
                if (const XMLElement* effects = Child(o, "effects"))
                    for (const XMLElement* x = effects->FirstChildElement(); x; x = x->NextSiblingElement()) {
                        const std::string target = x->Name();
                        const std::string ref = Attr(x, "id");
                        // The name of the element decides which set of ids the reference is looked
                        // up in. An element with another name matches none of the four and is
                        // reported as well.
                        const bool known = (target == "party" && partyIds_.count(ref))
                                           || (target == "leader" && leaderIds_.count(ref))
                                           || (target == "viceleader" && viceIds_.count(ref))
                                           || (target == "issue_position" && issueIds_.count(ref));
                        if (!known)
                            Problem(f, id, "effects/" + target, "unknown target " + ref);
                        // The first child of the target tells the sort of effect; a target without
                        // a child is reported like one with an unknown sort.
                        const XMLElement* kind = x->FirstChildElement();
                        if (!kind || (std::string(kind->Name()) != "momentum" && std::string(kind->Name()) != "financial"))
                            Problem(f, id, "effects/" + target, "needs momentum or financial");
                    }
            }
            if (positive == 0)
                Problem(f, id, "outcomes", "needs an outcome with a positive chance");
        }
    }

    void Endorsers()
    {
        const char* f = "endorsers.xml";
        std::set<std::string> ids;
        for (const XMLElement* e = Root(f)->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string id = Attr(e, "id");
            if (!ids.insert(id).second)
                Problem(f, id, "@id", "missing or used twice");
            Need(f, id, e, "name");
            Need(f, id, e, "description");
            // -1 is accepted for either date of an endorser, unlike the dates of events.
            NeedDateInCampaign(f, id, "start_date", ChildText(e, "start_date"), true);
            NeedDateInCampaign(f, id, "end_date", ChildText(e, "end_date"), true);
            NeedInt(f, id, e, "pp_effect");
            NeedInt(f, id, e, "monetary_bonus");
            const XMLElement* pua = Need(f, id, e, "political_units_affected");
            for (const XMLElement* u = pua ? pua->FirstChildElement() : nullptr; u; u = u->NextSiblingElement())
                if (!units_.count(Attr(u, "id")))
                    Problem(f, id, "political_units_affected", "unknown unit " + Attr(u, "id"));
            // The null name asks for the first child element, whatever it is called. Without an
            // issues element this stays null, which adds the report below to the one from Need().
            const XMLElement* issue = Child(Need(f, id, e, "issues"), nullptr);
            if (!issue || !issueIds_.count(Attr(issue, "id")))
                Problem(f, id, "issues", "needs an issue of issues.xml");
            else
                Word(f, id, "favored_position", ChildText(issue, "favored_position"), PositionWords);
            // Parties and leaders have stance lists of the same shape; the container name and the
            // set of valid ids are what differs.
            auto stance = [&](const char* container, const std::set<std::string>& keys) {
                const XMLElement* s = Need(f, id, e, container);
                for (const XMLElement* x = s ? s->FirstChildElement() : nullptr; x; x = x->NextSiblingElement()) {
                    if (!keys.count(Attr(x, "id")))
                        Problem(f, id, container, "unknown key " + Attr(x, "id"));
                    Word(f, id, std::string(container) + "/initial_stance", ChildText(x, "initial_stance"),
                         {"LEANING", "DECIDED", "ZERO", "0"});
                }
            };
            stance("party_stance", partyIds_);
            stance("leader_stance", leaderIds_);
        }
    }

    // Checks the flows of votes between parties and collects them for the facts.
    void Preferences()
    {
        const char* f = "preference_voting.xml";
        const XMLElement* ps = Need(f, "", Root(f), "parties");
        for (const XMLElement* p = ps ? ps->FirstChildElement() : nullptr; p; p = p->NextSiblingElement()) {
            const std::string from = Attr(p, "id");
            if (!partyIds_.count(from))
                Problem(f, from, "@id", "unknown party");
            const XMLElement* flow = Need(f, from, p, "voter_flow");
            for (const XMLElement* t = flow ? flow->FirstChildElement() : nullptr; t; t = t->NextSiblingElement()) {
                const std::string to = Attr(t, "id");
                if (!partyIds_.count(to))
                    Problem(f, from, "voter_flow", "unknown party " + to);
                if (!IsReal(Attr(t, "percentage")))
                    Problem(f, from, "voter_flow/@percentage", "not a number");
                // Votes that stay with their own party and flows of 0 are checked but not counted.
                // As flows_ is a set of ordered pairs, A to B and B to A are two flows, while a
                // repeated A to B is one.
                if (to != from && std::atof(Attr(t, "percentage").c_str()) > 0)
                    flows_.insert({from, to});
            }
        }
    }

    // A reference to be looked up later: the file and entry where it stands, for the report, and
    // the id that it names.
    struct TRef {
        std::string file, entry, key;
    };

    std::string folder_;
    // Owns the parsed files. The element pointers used throughout the passes point into these
    // documents, so they must not be dropped before the checks are over.
    std::map<std::string, std::unique_ptr<XMLDocument>> docs_;
    std::vector<std::string> problems_;
    // Ids by sort. units_ contains the nation, the first-level units and their children;
    // fundamental_ is the part of them without children. methods_ holds seat methods rather than
    // ids.
    std::set<std::string> issueIds_, units_, fundamental_, partyIds_, leaderIds_, viceIds_, adIds_, methods_;
    std::set<std::pair<std::string, std::string>> flows_;
    // For each fundamental unit, the parties on the ballot of its general race.
    std::map<std::string, std::set<std::string>> ballots_;
    std::vector<TRef> partyRefs_, unitRefs_, homeRefs_, issueRefs_;
    std::vector<int> leadersPerParty_;
    std::string nation_;
    int policyIssues_ = 0;
    int firstLevel_ = 0;
    // Both dates stay at -1 until Scenario() has read them, and a text that is no date sets them
    // back to -1.
    int startDay_ = -1;
    int endDay_ = -1;
    bool preferences_ = false;
    // Used for the region pictures when the nation's own picture cannot be read.
    int regionW_ = 64;
    int regionH_ = 48;
};

}  // namespace

// Makes a new checker for each call, so the results of one folder cannot mix with those of
// another.
std::vector<std::string> CheckScenario(const std::string& folder)
{
    return TChecker(folder).Run();
}

// Gives the figures even when the scenario has problems, without saying so; a caller who needs to
// know must use CheckScenario() as well.
TScenarioFacts ReadScenarioFacts(const std::string& folder)
{
    return TChecker(folder).Facts();
}

}  // namespace assets_test
