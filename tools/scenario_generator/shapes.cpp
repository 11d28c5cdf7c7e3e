/** @file The country of every shape: a small scenario that uses what the files allow beyond the shipped one. */
//
// Arvelle has 41 seats in 28 races: single-member seats of first past the post beside
// proportional districts of three to five members (one with no cut-off), a province that is
// itself one seat drawn as two islands, a regional party standing in a third of the seats only,
// leaders whose platforms name only some planks, issues with two to four positions listed out of
// the scale's order, a seat with no incumbent, and no preference voting. Names carry accents.
#include "drawing.h"

#include <QImage>

#include <sstream>
#include <string>
#include <vector>

namespace scenario_gen {
namespace {

// A rectangle in map pixels. The drawing in Country() takes x0 + w and y0 + h as part of the area,
// so a rectangle covers w + 1 by h + 1 pixels and two areas placed w apart share one border line.
struct TRect {
    int x0, y0, w, h;
    // Integer division rounds down, which still leaves the point well inside the outline: the
    // first cell, at 12 and 54 wide, gives 12 + 27 = 39.
    int cx() const { return x0 + w / 2; }
    int cy() const { return y0 + h / 2; }
};

// One race. SeatBody() turns it into XML, and Country() uses the id both for the seat's unit and
// for its entry in the percentages, so the two files agree only because they read the same field.
struct TSeat {
    std::string id;
    std::string abbreviation;
    // Must hold at least one rectangle, since the abbreviation is placed at the first. Each
    // further one adds its own fill position, which is how one seat can be several islands.
    std::vector<TRect> areas;
    int members = 1;       // above 1: a proportional district
    // 0 is different from -1: it is written out as an explicit cut-off of zero.
    int cutOff = -1;       // -1: no cut-off element
    bool incumbent = true;  // false: the seat names no incumbent party
};

// A province and its seats. It needs at least one seat, because Country() takes the first seat's
// id as the capital.
struct TRegion {
    std::string id;
    std::string abbreviation;
    // Raw XML inserted unescaped between the issue_centers tags. When it is empty, the whole
    // element is left out.
    std::string shiftOrCentres;  // the region's issue_centers content
    std::vector<TSeat> seats;
    // When set, the region must hold exactly one seat with the same id as the region: no unit is
    // written for the seat, yet the percentages still name it by the seat's id.
    bool single = false;  // the region is itself one seat
    // Decides for all seats of the region at once whether the regional party gets a share, a place
    // on the ballot and a mention in the party's list of units.
    bool regionalParty = false;
};

// A stand on one issue. Both pointers refer to string literals, so they outlive every copy; issue
// must be an id from Issues().
struct TPlank {
    const char* issue;
    const char* position;
};

struct TPerson {
    // The id is the full name, while home must be the id of a unit written by Country(), such as
    // "Aubrac".
    std::string id, first, last, sex, home;
    // Also written as the issue familiarity; the other strengths are fixed at 3 in
    // LeaderElement().
    int strength;  // leadership, integrity and experience
    std::vector<TPlank> platform;
};

// A party. Its index in Parties() matters as much as its fields: it selects the colours, the share
// formula in Shares(), the display position and the human player.
struct TPartyShape {
    // The id also serves as the abbreviation and as part of the picture file names, so it should
    // stay plain ASCII and unique.
    std::string id, name, noun, picture;
    bool regional;
    std::vector<TPlank> platform;
    TPerson leader, spare;  // the spare is left out of play and serves as a vice-leader
};

struct TPositionShape {
    const char* word;
    const char* description;
    // Written as it stands; in the table below it is negative for positions on the left, zero for
    // CENTER and positive on the right.
    int fundraising;
};

struct TIssueShape {
    const char* id;
    const char* name;
    std::vector<TPositionShape> positions;  // deliberately not in the scale's order
};

// Returns the one shared table of policy issues. Order is part of the contract: NationalCentres()
// matches its arrays by index, and the picture numbers follow the same order.
const std::vector<TIssueShape>& Issues()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and repeated calls inside loops cost no copying.
    static const std::vector<TIssueShape> issues = {
        {"Health", "Health Care",
         {{"CENTER-RIGHT", "Clinics paid through insurance", 2},
          {"LEFT", "More public hospitals", -1},
          {"FAR-LEFT", "Every clinic in public hands", -3},
          {"CENTER", "Public hospitals beside private clinics", 0}}},
        {"Fisheries", "Fisheries",
         {{"RIGHT", "Open the banks to every trawler", 3}, {"LEFT", "Quotas kept by the harbour towns", -2}}},
        {"Transport", "Rail and Roads",
         {{"FAR-RIGHT", "Sell the railways", 3}, {"CENTER", "Mend the roads first", 0}, {"FAR-LEFT", "Free trains for all", -3}}},
        {"Schools", "Écoles",
         {{"RIGHT", "Parents choose and pay", 2},
          {"CENTER-LEFT", "Smaller classes in the state lycées", -1},
          {"FAR-RIGHT", "Close the education ministry", 3},
          {"CENTER", "Keep the schools as they are", 0}}},
        {"Taxes", "Taxes",
         {{"CENTER-RIGHT", "A flat tax on income", 2}, {"CENTER-LEFT", "Higher taxes on large estates", -1}}},
        {"Forests", "Forêts",
         {{"CENTER", "Replant what is felled", 0}, {"LEFT", "A ban on clear-felling", -2}, {"RIGHT", "Timber for export", 2}}},
    };
    return issues;
}

// Lays out the five provinces on a grid of six columns and five rows, with the island province to
// the right of it. The members add up to 12 + 8 + 12 + 1 + 8 = 41, a figure repeated as text in
// Settings() and PartiesFile(), so a change here must be carried there.
std::vector<TRegion> Regions()
{
    std::vector<TRegion> regions;
    const int c = 54;  // a cell of the map
    // Turns a column and row into a rectangle with a margin of 12 pixels. cell(1, 0) starts at x =
    // 66, exactly where cell(0, 0) ends, so neighbours share their border.
    auto cell = [c](int col, int row) { return TRect{12 + c * col, 12 + c * row, c, c}; };

    TRegion velmoor{"Vélmoor", "VÉL", "<shift>left</shift>", {}, false, false};
    const char* const velmoorSeats[][2] = {{"Aubrac", "AUB"},      {"Bénodet Hill", "BÉN"}, {"Carrow", "CAR"},
                                           {"Dunholt", "DUN"},     {"Éstrelle", "ÉST"},     {"Fallowmead", "FAL"},
                                           {"Grisby", "GRI"},      {"Hallan Cross", "HAL"}, {"Ingleby", "ING"},
                                           {"Jarrow Fen", "JAR"},  {"Kestle", "KES"},       {"Lorne Bay", "LOR"}};
    // Fills rows of four: k = 5 gives column 5 % 4 = 1 and row 5 / 4 = 1, so Fallowmead lies at
    // 66, 66.
    for (int k = 0; k < 12; ++k)
        velmoor.seats.push_back({velmoorSeats[k][0], velmoorSeats[k][1], {cell(k % 4, k / 4)}, 1, -1, true});
    // The region is copied into the list, so its seats have to be added before this line.
    regions.push_back(velmoor);

    // The only region that names some issues and sets one of them to Inherit; the issues it does
    // not mention have no entry at all here.
    TRegion luderwald{"Lüderwald", "LÜD",
                      "<issue id=\"Forests\"><center>RIGHT</center><initial_generalelection_profile>VERY HIGH"
                      "</initial_generalelection_profile></issue><issue id=\"Taxes\"><center>Inherit</center></issue>",
                      {}, false, false};
    const char* const luderwaldSeats[][2] = {{"Mühlbach", "MÜH"}, {"Nordhain", "NOR"}, {"Oberau", "OBE"},
                                             {"Pfalzel", "PFA"},  {"Quell", "QUE"},    {"Rötha", "RÖT"},
                                             {"Sandau", "SAN"},   {"Tiefenort", "TIE"}};
    // Starts at grid row 3, directly below Vélmoor's three rows. Only Quell gets no incumbent; the
    // name is wrapped in std::string because comparing two const char pointers would compare
    // addresses, not text.
    for (int k = 0; k < 8; ++k)
        luderwald.seats.push_back({luderwaldSeats[k][0], luderwaldSeats[k][1], {cell(k % 4, 3 + k / 4)}, 1, -1,
                                   std::string(luderwaldSeats[k][0]) != "Quell"});
    regions.push_back(luderwald);

    // Three proportional districts, each two cells wide and one high, filling columns 4 and 5 of
    // rows 0 to 2. The last flag lets the regional party stand here.
    TRegion cote{"Côte-Brûlée", "CÔT",
                 "<issue id=\"Fisheries\"><center>LEFT</center><initial_generalelection_profile>VERY HIGH"
                 "</initial_generalelection_profile></issue>",
                 {}, false, true};
    cote.seats.push_back({"Côte-Brûlée Nord", "CBN", {TRect{12 + c * 4, 12, 2 * c, c}}, 5, 5, true});
    // The cut-off is 0, not -1, so this district does get a cut-off element, holding zero.
    cote.seats.push_back({"Côte-Brûlée Centre", "CBC", {TRect{12 + c * 4, 12 + c, 2 * c, c}}, 4, 0, true});
    cote.seats.push_back({"Côte-Brûlée Sud", "CBS", {TRect{12 + c * 4, 12 + 2 * c, 2 * c, c}}, 3, 10, true});
    regions.push_back(cote);

    // The region that is itself a seat: single is true, and the seat below repeats the region's id
    // and abbreviation.
    TRegion island{"Île Sainte-Anne", "ÎSA", "<shift>right_two</shift>", {}, true, true};
    // Two separate rectangles to the right of the grid, which ends at x = 12 + 6 * 54 = 336. They
    // get fill points at 410, 68 and 433, 200 but only one abbreviation, on the first island.
    island.seats.push_back({"Île Sainte-Anne", "ÎSA", {TRect{380, 40, 60, 56}, TRect{396, 170, 74, 60}}, 1, -1, true});
    regions.push_back(island);

    // Mixes three single-member seats with a district of five in one province. The empty string
    // means it writes no issue_centers element.
    TRegion ostermark{"Østermark", "ØST", "", {}, false, false};
    ostermark.seats.push_back({"Ålby", "ÅLB", {cell(4, 3)}, 1, -1, true});
    ostermark.seats.push_back({"Brekke", "BRE", {cell(5, 3)}, 1, -1, true});
    ostermark.seats.push_back({"Dalsnes", "DAL", {cell(4, 4)}, 1, -1, true});
    ostermark.seats.push_back({"Østermark Kyst", "ØSK", {cell(5, 4)}, 5, 4, true});
    regions.push_back(ostermark);
    return regions;
}

// The order is fixed by Shares(): three national parties first, the regional one at index 3. Index
// 0 is also the human player and the incumbent, and Country() names it by its id, ALC, as the
// majority party.
std::vector<TPartyShape> Parties()
{
    // Platforms are partial on purpose of the format: a list may hold a few planks or none, and an
    // empty one becomes an empty platform element. Each home is a seat id from Regions().
    return {
        {"ALC", "Alliance Libérale Civique", "Civic", "alc.bmp", false,
         {{"Health", "CENTER"}, {"Taxes", "CENTER-RIGHT"}, {"Schools", "RIGHT"}},
         {"Hélène Marchetti", "Hélène", "Marchetti", "FEMALE", "Aubrac", 4, {{"Health", "CENTER"}, {"Taxes", "CENTER-RIGHT"}}},
         {"Pieter Aalst", "Pieter", "Aalst", "MALE", "Carrow", 3, {{"Schools", "RIGHT"}}}},
        {"TRV", "Travail et Rivages", "Labour", "trv.bmp", false,
         {{"Health", "LEFT"}, {"Fisheries", "LEFT"}},
         {"Bram Tollis", "Bram", "Tollis", "MALE", "Mühlbach", 3,
          {{"Health", "FAR-LEFT"}, {"Fisheries", "LEFT"}, {"Schools", "CENTER-LEFT"}}},
         {"Sunniva Holm", "Sunniva", "Holm", "FEMALE", "Oberau", 2, {}}},
        {"VRT", "The Green Thread", "Green", "vrt.bmp", false,
         {{"Forests", "LEFT"}},
         {"Ines Varga", "Ines", "Varga", "FEMALE", "Ålby", 2, {}},
         {"Dario Fenn", "Dario", "Fenn", "MALE", "Brekke", 2, {{"Forests", "LEFT"}}}},
        {"LCB", "Ligue de la Côte", "Coastal", "lcb.bmp", true,
         {{"Fisheries", "RIGHT"}},
         {"Maëlle Quéré", "Maëlle", "Quéré", "FEMALE", "Côte-Brûlée Nord", 3,
          {{"Fisheries", "RIGHT"}, {"Forests", "LEFT"}, {"Taxes", "FAR-LEFT"}}},
         {"Ronan Kervella", "Ronan", "Kervella", "MALE", "Île Sainte-Anne", 2, {}}},
    };
}

// Builds the fixed text of scenario.xml; nothing is computed. The debate and the scripted event in
// WriteTheRest() have dates inside the campaign period set here, so moving the campaign means
// moving those too.
std::string Settings()
{
    std::ostringstream s;
    // Lines without << between them are adjacent string literals which the compiler joins, so a
    // missing << there is harmless, but a stray semicolon would cut the text short.
    s << "<scenario>\n  <name>Arvelle of Every Shape</name>\n"
      << "  <seat_or_equivalent what_called=\"Seat\" what_called_abbreviation=\"S\"/>\n"
      << "  <name_of_election>Arvellan General Election</name_of_election>\n"
      << "  <show_seat_swing_info>yes</show_seat_swing_info>\n"
      << "  <seat_funds transfer_increment=\"5000\" max_can_transfer=\"50000\" chance_candidate_uses=\"10\" chance_increase_candidate_strength=\"5\"/>\n"
      << "  <cp_per_command_strength>2</cp_per_command_strength>\n"
      << "  <regionalism_on>1</regionalism_on><economy_on>1</economy_on><spies_on>1</spies_on><fogofwar_on>1</fogofwar_on>\n"
      << "  <primaries_on>0</primaries_on><dynamism_on>0</dynamism_on><computer_difficulty>1</computer_difficulty><timed_game>0</timed_game>\n"
      << "  <leader><position>First Minister</position><institution>Assembly of Arvelle</institution><appointed_by>Regent</appointed_by></leader>\n"
      << "  <currency_symbol>$</currency_symbol><base_cp>4</base_cp>\n"
      << "  <advertising><max_per_player>4</max_per_player><pac status=\"on\"/><ban_days_before_election>1</ban_days_before_election>"
         "<bonus_localized_region>1</bonus_localized_region><bonus_localized_constituency>2</bonus_localized_constituency>"
         "<ads_strength_highly_successful_multiple>2</ads_strength_highly_successful_multiple>"
         "<ad_highly_successful_insight_bonus>10</ad_highly_successful_insight_bonus></advertising>\n"
      << "  <money_coefficient>100</money_coefficient><fundraising_coefficient>250</fundraising_coefficient><inter_party_coefficient>1.0</inter_party_coefficient>\n"
      << "  <economy><initial>3</initial><targets><target economy_target=\"4\" chance=\"50\" speed=\"normal\"/>"
         "<target economy_target=\"2\" chance=\"50\" speed=\"slow\"/></targets></economy>\n"
      << "  <general_election><start_date>04/07/2031</start_date><end_date>05/19/2031</end_date></general_election>\n"
      << "  <poll day=\"MON\" public_plus_minus=\"3\" private_plus_minus=\"1\" initial_seat_plus_minus=\"2\" cost_seat=\"2000\" cost_national=\"25000\"/>\n"
      << "  <poll_percent_difference lock=\"10\" edge=\"5\" tie=\"2\"/>\n"
      << "  <targeted turns_to_create=\"2\" cps_per_turn_to_create=\"1\" cost_per_turn=\"1000\"/>\n"
      << "  <organizational_strength cps_per_turn_to_create=\"1\" cost_per_turn_to_create=\"5000\" cost_per_turn=\"150\"/>\n"
      << "  <ground turns_to_create=\"2\" cps_per_turn_to_create=\"1\" cost_per_turn=\"600\"/>\n"
      << "  <gotv_percentage_per_point>0.5</gotv_percentage_per_point>\n"
      << "  <campaign_attributes upgrade_time=\"3\" upgrade_cost_per_time=\"20000\" upgrade_cps_per_time=\"2\" maintain_cost=\"500\"/>\n"
      << "  <barnstorm times_leader_without_penalty=\"3\" times_vice_leader_without_penalty=\"3\" times_crusader_without_penalty=\"3\" cost_crusader=\"2000\"/>\n"
      << "  <crusader turns_to_create=\"2\" cps_per_turn_to_create=\"1\" name=\"Crusader\" name_abbrev=\"Cr\"/>\n"
      << "  <momentum chance_decay_per_day=\"20\" required_for_big_mo=\"10\" required_for_med_mo=\"5\"/>\n"
      << "  <initial_headline>The Regent calls an election: Arvelle goes to the polls</initial_headline>\n"
      << "  <chance_scandal_exhausts_itself_per_day>10</chance_scandal_exhausts_itself_per_day>\n"
      << "  <spy chance_caught_per_day=\"2.5\" increases_spinning_percentage=\"10\" if_caught_relations_cost=\"20\" cost_per_turn=\"4000\"/>\n"
      << "  <debates><energy_points>2</energy_points><general_election>"
         "<debate><type>LEADER</type><date>04/24/2031</date><language>ENGLISH</language><percent_to_qualify>5</percent_to_qualify></debate>"
         "</general_election></debates>\n"
      << "  <interviewers><interviewer name=\"Odile Brennan\" stance=\"CENTER\" visibility=\"HIGH\" contentiousness=\"MED\"/></interviewers>\n"
      << "  <generalelection_introduction>Arvelle elects its Assembly: 41 seats, some won outright, some shared out "
         "by list.</generalelection_introduction>\n"
      << "</scenario>\n";
    return s.str();
}

// Writes the policy issues from the local table first, then the attribute issues shared through
// AttributeIssues.
std::string IssuesFile()
{
    std::ostringstream is;
    is << "<issues>\n";
    // Runs on through both loops, so the pictures are numbered without a gap: the six policy
    // issues take issue0 to issue5 and the attributes start at issue6. GenerateShapes() must paint
    // the same range.
    int index = 0;
    for (const TIssueShape& issue : Issues()) {
        is << "  <issue id=\"" << issue.id << "\"><name>" << issue.name << "</name><type>POLICY</type>"
           << "<scandals_apply>1</scandals_apply><picture>issue" << index++ << ".bmp</picture><positions>";
        // The position id joins issue and word, as in "Health LEFT", because the same word occurs
        // under several issues.
        for (const TPositionShape& p : issue.positions)
            is << "<position id=\"" << issue.id << " " << p.word << "\"><name>" << p.word << "</name><description>"
               << p.description << "</description><fundraising>" << p.fundraising << "</fundraising></position>";
        is << "</positions></issue>\n";
    }
    for (const auto& a : AttributeIssues)
        is << "  <issue id=\"" << a[0] << "\"><name>" << a[1] << "</name><type>ATTRIBUTE</type><picture>issue" << index++
           << ".bmp</picture></issue>\n";
    is << "</issues>\n";
    return is.str();
}

// One fill point at the middle of an area, on its plain interior and away from the black outline.
std::string MapOf(const TRect& area) { return "<p><x>" + std::to_string(area.cx()) + "</x><y>" + std::to_string(area.cy()) + "</y></p>"; }

// Places the label 3 pixels in from the top left corner, clear of the one-pixel border: the first
// cell gives 15, 15.
std::string AbbreviationAt(const TRect& area)
{
    return "<abbreviation_position><x>" + std::to_string(area.x0 + 3) + "</x><y>" + std::to_string(area.y0 + 3)
           + "</y></abbreviation_position>";
}

/** A seat's own part of its element: voters, map and its one general race. */
std::string SeatBody(const TSeat& seat, const std::vector<TPartyShape>& parties, const std::vector<int>& share,
                     bool regionalStands, TRandom& rnd)
{
    std::ostringstream u;
    // A single seat starts from 90000 and a district from 80000 per member, so 400000 for five.
    // This is the one random draw made per seat after Shares().
    const int population = (seat.members == 1 ? 90000 : 80000 * seat.members) + rnd.Range(0, 30000);
    // Multiplies before dividing, since 72 / 100 alone would be 0 in integers: 90000 * 72 / 100 =
    // 64800. The largest district stays far below the limit of a 32-bit int.
    u << "<population>" << population << "</population><eligible_voters>" << population * 72 / 100 << "</eligible_voters><map><fill_positions>";
    for (const TRect& area : seat.areas)
        u << MapOf(area);
    u << "</fill_positions>" << AbbreviationAt(seat.areas.front()) << "</map><election_events><race><type>GENERAL</type><seat";
    if (seat.incumbent) {
        // Finds the party with the largest share. The strict comparison keeps the earlier party on
        // a tie, and a regional party that does not stand has share 0 and cannot win.
        int best = 0;
        for (int p = 1; p < int(share.size()); ++p)
            if (share[size_t(p)] > share[size_t(best)])
                best = p;
        u << " incumbent_party=\"" << parties[size_t(best)].id << "\"";
    }
    // The member count alone chooses the voting system, so a proportional district with one member
    // cannot be expressed.
    u << "><type>" << (seat.members > 1 ? "PR" : "FPP") << "</type><number>" << seat.members << "</number>";
    // Testing for >= 0 rather than > 0 keeps the explicit zero of Côte-Brûlée Centre.
    if (seat.cutOff >= 0)
        u << "<cut_off>" << seat.cutOff << "</cut_off>";
    u << "</seat><ballot>";
    // Leaves out the regional party where it does not stand. Country() drops it from the
    // percentages as well, there by its zero share, so ballot and percentages list the same
    // parties.
    for (int p = 0; p < int(parties.size()); ++p)
        if (!parties[size_t(p)].regional || regionalStands)
            u << "<party id=\"" << parties[size_t(p)].id << "\" candidate=\"" << parties[size_t(p)].noun << " candidate\"/>";
    u << "</ballot></race></election_events>";
    return u.str();
}

/** Each party's share of a seat, in percent; the regional party's only where it stands. */
std::vector<int> Shares(TRandom& rnd, int parties, bool regionalStands)
{
    // Everything starts at 0, which is what marks a party as not standing. The indices below are
    // fixed, so parties must be at least 4 wherever the regional party stands.
    std::vector<int> share(size_t(parties), 0);
    share[0] = 28 + rnd.Range(0, 14);
    share[1] = 26 + rnd.Range(0, 14);
    share[2] = 8 + rnd.Range(0, 8);
    // Makes a fourth draw only for seats of a regional region, so switching a region's flag also
    // shifts the random values of every seat after it.
    if (regionalStands)
        share[3] = 18 + rnd.Range(0, 12);
    return share;
}

// The national centre and profile of every issue, which the nation's unit carries. Centres are
// words of the scale and need not be among an issue's own positions: Fisheries gets CENTER-LEFT
// though it lists only RIGHT and LEFT.
std::string NationalCentres()
{
    // Both arrays run parallel to Issues() and hold six entries each. An issue added there needs
    // an entry in both, or the loop reads past their end.
    const char* const centres[] = {"CENTER", "CENTER-LEFT", "CENTER", "CENTER-RIGHT", "CENTER", "CENTER-LEFT"};
    const char* const profiles[] = {"HIGH", "MEDIUM", "LOW", "HIGH", "VERY HIGH", "MEDIUM"};
    std::string out = "<issue_centers>";
    for (size_t k = 0; k < Issues().size(); ++k)
        out += std::string("<issue id=\"") + Issues()[k].id + "\"><center>" + centres[k] + "</center><initial_primaries_profile>MEDIUM"
               "</initial_primaries_profile><initial_generalelection_profile>" + profiles[k] + "</initial_generalelection_profile></issue>";
    // The attribute issues have no positions to differ on, so all get the same centre and profile.
    for (const auto& a : AttributeIssues)
        out += std::string("<issue id=\"") + a[0] + "\"><center>CENTER</center><initial_primaries_profile>MEDIUM"
               "</initial_primaries_profile><initial_generalelection_profile>MEDIUM</initial_generalelection_profile></issue>";
    return out + "</issue_centers>";
}

// The three results that Country() builds in one pass over the seats: the two XML texts and the
// map they refer to.
struct TCountry {
    std::string units, percentages;
    QImage map;
};

// Walks regions and seats once, painting each seat, drawing its shares and writing both texts
// together, so ids, shares and pixels cannot drift apart. The random draws follow this order, so
// adding or moving a seat changes the values of all later ones for the same seed.
TCountry Country(const std::vector<TRegion>& regions, const std::vector<TPartyShape>& parties, TRandom& rnd)
{
    // Valid pixels are 0 to 500 across and 0 to 380 down; areas must stay inside, counting their
    // far edge. The island reaches x = 396 + 74 = 470.
    TCountry c{{}, {}, QImage(501, 381, QImage::Format_RGB32)};
    // A QImage made from a size alone has undefined contents, so the sea must be painted before
    // any land.
    c.map.fill(qRgb(110, 160, 205));
    // Paints a filled rectangle with a closed black outline. The bounds are inclusive, so a
    // neighbour repaints the shared line black again and the border stays one pixel wide whatever
    // the order.
    auto draw = [&c](const TRect& r) {
        for (int y = r.y0; y <= r.y0 + r.h; ++y)
            for (int x = r.x0; x <= r.x0 + r.w; ++x) {
                const bool edge = x == r.x0 || y == r.y0 || x == r.x0 + r.w || y == r.y0 + r.h;
                c.map.setPixel(x, y, edge ? qRgb(0, 0, 0) : qRgb(242, 234, 210));
            }
    };
    std::ostringstream pu;
    std::ostringstream pc;
    pc << "<percentages>\n  <universal_alienated>30</universal_alienated>\n  <political_units>\n";
    pu << "<political_units_file>\n  <unit id=\"Arvelle\">\n"
       << "    <name>Arvelle</name><layer>Nation</layer><abbreviation>ARV</abbreviation><capital>Saint-Évrard</capital>"
          "<motto>Mer et terre</motto><logo>nation.bmp</logo><nickname>The Shaped Country</nickname><year_of_entry>1848</year_of_entry>\n"
       << "    <party_with_congressional_delegation_majority id=\"ALC\"/><poll_close_time>2000</poll_close_time>\n    "
       << NationalCentres() << "\n    <political_units>\n";
    // Counts from 1 in the order of the regions; GenerateShapes() writes region1.bmp onward in the
    // same order. Numbers also keep the accented names out of the file names.
    int logo = 1;
    for (const TRegion& region : regions) {
        pu << "      <unit id=\"" << region.id << "\"><name>" << region.id << "</name><layer>Province</layer><abbreviation>"
           << region.abbreviation << "</abbreviation><logo>region" << logo++ << ".bmp</logo><capital>" << region.seats.front().id
           << "</capital>";
        if (!region.shiftOrCentres.empty())
            pu << "<issue_centers>" << region.shiftOrCentres << "</issue_centers>";
        for (const TSeat& seat : region.seats) {
            for (const TRect& area : seat.areas)
                draw(area);
            // Drawn once and used three times: for the percentages, for the ballot's incumbent in
            // SeatBody() and, through its zeros, for which parties appear.
            const std::vector<int> share = Shares(rnd, int(parties.size()), region.regionalParty);
            pc << "    <political_unit id=\"" << seat.id << "\"><parties>";
            // Skips parties with no share. Committed, leaning and undecided split each party's
            // total: 50 + 30 + 20 = 100.
            for (size_t p = 0; p < parties.size(); ++p)
                if (share[p] > 0)
                    pc << "<party id=\"" << parties[p].id << "\"><general_election total=\"" << share[p]
                       << "\" committed=\"50\" leaning=\"30\" undecided=\"20\" alienated=\"-1\"/></party>";
            pc << "</parties></political_unit>\n";
            // Built before the branch below because both kinds of region need it, and so that each
            // seat uses its random draw at the same point.
            const std::string body = SeatBody(seat, parties, share, region.regionalParty, rnd);
            // The seat's voters, map and race go straight into the region's own unit; skipping the
            // rest avoids a nested list of units and a second map.
            if (region.single) {
                pu << body;
                continue;
            }
            // Writes the region's own map once, ahead of its first seat, and opens the list of
            // seats. Comparing addresses works because the loop takes seats by reference; with a
            // copy it would never match.
            if (&seat == &region.seats.front()) {
                pu << "\n        <map><fill_positions>";
                // The province's map collects the fill points of all its seats, since it has no
                // area of its own.
                for (const TSeat& s : region.seats)
                    for (const TRect& area : s.areas)
                        pu << MapOf(area);
                pu << "</fill_positions>" << AbbreviationAt(seat.areas.front()) << "</map>\n        <political_units>\n";
            }
            pu << "          <unit id=\"" << seat.id << "\"><name>" << seat.id << "</name><layer>"
               << (seat.members > 1 ? "District" : "Constituency") << "</layer><abbreviation>" << seat.abbreviation
               << "</abbreviation>" << body << "</unit>\n";
        }
        // Closes what was opened: a single region never opened the inner political_units, the
        // others did so at their first seat.
        pu << (region.single ? "</unit>\n" : "        </political_units>\n      </unit>\n");
    }
    pu << "    </political_units>\n  </unit>\n</political_units_file>\n";
    pc << "  </political_units>\n</percentages>\n";
    c.units = pu.str();
    c.percentages = pc.str();
    return c;
}

// Writes only the planks given. Used for parties and for leaders, whose platforms are separate
// lists and may differ from their party's.
std::string PlatformOf(const std::vector<TPlank>& planks)
{
    std::string out = "<platform>";
    for (const TPlank& p : planks)
        out += std::string("<issue id=\"") + p.issue + "\">" + p.position + "</issue>";
    return out + "</platform>";
}

// One leader of party number p. PartiesFile() calls it twice per party, for the leader with inPlay
// true and for the spare with false; goals is ready-made XML shared by both.
std::string LeaderElement(const TPartyShape& party, const TPerson& person, int p, bool inPlay, const std::string& goals)
{
    // Must match the picture names painted in PartiesFile(), where number 1 is the leader in play
    // and 2 the spare: leader_ALC_1 and leader_ALC_2.
    const std::string file = "leader_" + party.id + (inPlay ? "_1" : "_2");
    const std::string n = std::to_string(person.strength);
    std::ostringstream l;
    // Both leaders point to the party's first vice-leader, whose id PartiesFile() writes in the
    // same form. The spare is always off; otherwise party 0 is human and the rest are run by the
    // computer.
    l << "      <leader id=\"" << person.id << "\"><status vice_leader_id=\"" << party.id << " Vice 1\">"
      << (!inPlay ? "off" : p == 0 ? "human" : "computer") << "</status><firstname>" << person.first << "</firstname><lastname>"
      << person.last << "</lastname><sex>" << person.sex << "</sex><title>Leader</title><image_large>" << file
      << "_large.bmp</image_large><image_small>" << file << "_small.bmp</image_small>"
      << ColourElement("light_color", PartyColour(p, 1)) << ColourElement("medium_color", PartyColour(p, 0))
      << ColourElement("dark_color", PartyColour(p, -1)) << "<seats_display_position_primaries>" << (inPlay ? 1 : 2)
      << "</seats_display_position_primaries><funds general=\"1500000\" primaries=\"500000\"/><home_political_unit id=\""
      << person.home << "\"/><how_well_known>MEDIUM</how_well_known>"
      << "<attributes><strategic_strength general=\"3\" primaries=\"3\"/><command_strength general=\"3\" primaries=\"3\"/>"
         "<ads_strength general=\"3\" primaries=\"3\"/><spin_strength general=\"3\" primaries=\"3\"/>"
         "<fundraising_strength general=\"3\" primaries=\"3\"/><research_strength general=\"3\" primaries=\"3\"/>"
         "<polling_strength general=\"3\" primaries=\"3\"/><ground_strength general=\"3\" primaries=\"3\"/>"
      << "<corruption>1</corruption><leadership>" << n << "</leadership><integrity>" << n << "</integrity><experience>" << n
      << "</experience><issue_familiarity general=\"" << n << "\" primaries=\"" << n << "\"/><charisma>3</charisma>"
      << "<stamina>3</stamina><debating general=\"3\" primaries=\"3\"/></attributes>"
      << "<pacs><pac general=\"0\" primaries=\"0\" name=\"None\" type=\"none\"/></pacs><crusaders>";
    // Only the leader in play brings a crusader. Its id is made from the party alone, so writing
    // one for the spare as well would repeat the id.
    if (inPlay)
        l << "<crusader id=\"" << party.id << " Crusader\"><title>Mayor</title><first_name>Odo</first_name><last_name>"
          << party.noun << "</last_name><barnstorming_power>2</barnstorming_power><fundraising_power>1</fundraising_power>"
          << "<spin_power>1</spin_power><last_for_days>5</last_for_days><home_political_unit id=\"" << person.home
          << "\"/><political_points_cost>1</political_points_cost></crusader>";
    l << "</crusaders>" << PlatformOf(person.platform) << goals << "<political_influence_points>5</political_influence_points>"
      << "<viceleaders><viceleader id=\"" << party.id << " Vice 1\"/></viceleaders></leader>\n";
    return l.str();
}

// Returns the text of parties.xml and paints every party picture into folder on the way. It does
// not write the XML itself; written is both read and updated, so it must be set before the call.
std::string PartiesFile(const std::vector<TPartyShape>& parties, const std::vector<TRegion>& regions,
                        const std::string& folder, bool& written)
{
    std::ostringstream pa;
    pa << "<parties>\n";
    // The same goals serve the parties and all their leaders. The 41 is the total of members in
    // Regions(), not the 28 races.
    const std::string goals = "<goals><majority_government>1</majority_government><percentage>-1</percentage>"
                              "<seats out_of=\"41\">-1</seats></goals>";
    for (int p = 0; p < int(parties.size()); ++p) {
        const TPartyShape& party = parties[size_t(p)];
        pa << "  <party id=\"" << party.id << "\"><default_on>yes</default_on><status>" << (p == 0 ? "human" : "computer")
           << "</status><leaders_selected>1</leaders_selected><name>" << party.name << "</name><name_noun>" << party.noun
           << "</name_noun><abbreviation>" << party.id << "</abbreviation><funds>" << (party.regional ? 600000 : 1500000)
           << "</funds><general_election_block_grant>0</general_election_block_grant><picture>" << party.picture << "</picture>"
           << ColourElement("light_color", PartyColour(p, 1)) << ColourElement("medium_color", PartyColour(p, 0))
           << ColourElement("dark_color", PartyColour(p, -1)) << "<seats_display_position>" << p + 1
           << "</seats_display_position><incumbent>" << (p == 0 ? 1 : 0) << "</incumbent><regional_party_political_units>";
        // A regional party lists the provinces where it stands, here Côte-Brûlée and Île
        // Sainte-Anne; a national party gets the single entry -1 instead.
        if (party.regional) {
            for (const TRegion& region : regions)
                if (region.regionalParty)
                    pa << "<unit id=\"" << region.id << "\"/>";
        } else {
            pa << "<unit id=\"-1\"/>";
        }
        pa << "</regional_party_political_units>" << PlatformOf(party.platform) << goals
           << "<advertising><ad_credits><credit id=\"TV\"><credits>1</credits></credit></ad_credits></advertising>\n    <leaders>\n"
           << LeaderElement(party, party.leader, p, true, goals) << LeaderElement(party, party.spare, p, false, goals)
           << "    </leaders>\n    <viceleaders>\n";
        // Two vice-leaders per party. The first is the one that LeaderElement() refers to, so the
        // id's wording must stay the same in both places.
        for (int v = 1; v <= 2; ++v) {
            const std::string file = "vice_" + party.id + "_" + std::to_string(v);
            pa << "      <viceleader id=\"" << party.id << " Vice " << v << "\"><title>Minister</title><firstname>"
               << (v == 1 ? "Léa" : "Tomas") << "</firstname><lastname>" << party.noun << "</lastname><image small=\"" << file
               << "_small.bmp\" large=\"" << file << "_large.bmp\"/><how_well_known>LOW</how_well_known><sex>"
               << (v == 1 ? "FEMALE" : "MALE") << "</sex><attributes><leadership>3</leadership><integrity>3</integrity>"
               << "<experience>3</experience><issue_familiarity>3</issue_familiarity><charisma>3</charisma><stamina>3</stamina>"
               << "<debating>3</debating></attributes></viceleader>\n";
            // Starting with written makes one failure final: && then skips the painting and saving
            // of all later pictures, though the text is still completed.
            written = written && Picture(folder, Face(75, 87, PartyColour(p, 1), v), "party_images/candidates/" + file + "_large.bmp")
                      && Picture(folder, Face(32, 32, PartyColour(p, 1), v), "party_images/candidates/" + file + "_small.bmp");
        }
        pa << "    </viceleaders>\n  </party>\n";
        // The leaders' faces use the dark shade and the vice-leaders' the light one. Here l counts
        // from 1 to fit the file names, while the face variant is l - 1.
        for (int l = 1; l <= 2; ++l) {
            const std::string file = "leader_" + party.id + "_" + std::to_string(l);
            written = written && Picture(folder, Face(75, 87, PartyColour(p, -1), l - 1), "party_images/candidates/" + file + "_large.bmp")
                      && Picture(folder, Face(32, 32, PartyColour(p, -1), l - 1), "party_images/candidates/" + file + "_small.bmp");
        }
        written = written && Picture(folder, Solid(101, 101, PartyColour(p, 0), PartyColour(p, -1)), "party_images/" + party.picture);
    }
    pa << "</parties>\n";
    return pa.str();
}

/** Relations, preference flows (written, though the scenario does not use them), events, endorsers and ads. */
bool WriteTheRest(const std::string& out, const std::vector<TPartyShape>& parties, TRandom& rnd)
{
    // The ids keep the order of Parties().
    std::vector<std::string> ids;
    for (const TPartyShape& party : parties)
        ids.push_back(party.id);
    // Takes the random generator after all seats have used it, so its values depend on the number
    // of draws made in Country(). A failure here ends the function before the other files are
    // written.
    if (!WriteRelationsAndFlows(out, ids, rnd, 10, 30))
        return false;

    // Fixed text that names its targets by id: the issue Fisheries, the party LCB and the event
    // itself. Renaming any of them in the tables above must be repeated here. The condition lets
    // the strike happen only if it has not happened yet.
    const std::string events =
        "<events><random_events on=\"0\"/><scripted_events>"
        "<event id=\"Harbour strike\"><times_can_occur>1</times_can_occur><will_occur>0</will_occur><chance_occurs>5</chance_occurs>"
        "<start_date>04/10/2031</start_date><end_date>05/15/2031</end_date><conditions><c type=\"event_not_occurred\">"
        "<e id=\"Harbour strike\"/></c></conditions><outcomes><outcome><chance>100</chance><profile_change>1</profile_change>"
        "<chance_issue_center_moves>50</chance_issue_center_moves><distance_issue_center_moves>1</distance_issue_center_moves>"
        "<target_issue_center>LEFT</target_issue_center><momentum_change>1</momentum_change><headline>Dockers walk out at "
        "Côte-Brûlée</headline><issue_affected id=\"Fisheries\"/><effects><party id=\"LCB\"><momentum>1</momentum></party>"
        "</effects></outcome></outcomes></event></scripted_events></events>\n";
    // Two endorsers of different reach, one tied to the province Côte-Brûlée and one to the whole
    // nation, whose unit id is Arvelle. The ids are literals and must match those written by
    // Country().
    const std::string endorsers =
        "<endorsers><endorser id=\"Guild of Fishers\"><name>Guild of Fishers</name><description>The boat owners of the coast."
        "</description><start_date>-1</start_date><end_date>-1</end_date><pp_effect>5</pp_effect><monetary_bonus>20000"
        "</monetary_bonus><political_units_affected><u id=\"Côte-Brûlée\"><momentum>1</momentum><footsoldiers chance=\"20\">1"
        "</footsoldiers></u></political_units_affected><issues><i id=\"Fisheries\"><favored_position>RIGHT</favored_position>"
        "</i></issues><party_stance><p id=\"LCB\"><initial_stance>LEANING</initial_stance></p></party_stance><leader_stance/>"
        "</endorser><endorser id=\"Arvelle Courier\"><name>Arvelle Courier</name><description>The national daily.</description>"
        "<start_date>-1</start_date><end_date>-1</end_date><pp_effect>4</pp_effect><monetary_bonus>0</monetary_bonus>"
        "<political_units_affected><u id=\"Arvelle\"><momentum>1</momentum></u></political_units_affected><issues><i id=\"Taxes\">"
        "<favored_position>CENTER</favored_position></i></issues><party_stance/><leader_stance/></endorser></endorsers>\n";
    std::ostringstream ad;
    ad << "<ads>";
    // Both kinds of ad share all values except the number of turns they can run: -1 for TV and 3
    // for Posters. The std::string makes that test compare text instead of pointers. The parties'
    // ad credits refer to the id TV.
    for (const char* id : {"TV", "Posters"})
        ad << "<ad id=\"" << id << "\"><name>" << id << "</name><description>Our own " << id << " spots.</description>"
           << "<universal_distribution>0</universal_distribution><base_power>2</base_power><attack_backfire_chance>10"
           << "</attack_backfire_chance><attack_power_bonus>2</attack_power_bonus><max_turns_can_run>"
           << (std::string(id) == "TV" ? -1 : 3) << "</max_turns_can_run>"
           << "<broadcast_cost_default population=\"1000000\">50000</broadcast_cost_default>"
           << "<broadcast_cost_universal_political_unit>150000</broadcast_cost_universal_political_unit><ad_qualities>"
           << "<q><name>LOW</name><budget>5000</budget><turns_to_make>1</turns_to_make><chance_highly_successful>5</chance_highly_successful></q>"
           << "<q><name>MED</name><budget>15000</budget><turns_to_make>2</turns_to_make><chance_highly_successful>15</chance_highly_successful></q>"
           << "<q><name>HIGH</name><budget>40000</budget><turns_to_make>3</turns_to_make><chance_highly_successful>30</chance_highly_successful></q>"
           << "</ad_qualities></ad>";
    ad << "</ads>\n";
    // Stops at the first file that fails. The scenario has no activities, but the file is still
    // written with an empty root element.
    return Write(out, "events.xml", events) && Write(out, "endorsers.xml", endorsers) && Write(out, "ads.xml", ad.str())
           && Write(out, "activities.xml", "<activities/>\n");
}

}  // namespace

// Writes the whole scenario under out and returns true only if every file was saved. The first
// failure stops the work and leaves the files already written in place. The same seed repeats the
// same sequence of random draws.
bool GenerateShapes(const std::string& out, uint64_t seed)
{
    // The one generator for the whole run, passed by reference: Country() uses it first and
    // WriteTheRest() last, and swapping them would change the output for a given seed.
    TRandom rnd(seed);
    const std::vector<TRegion> regions = Regions();
    const std::vector<TPartyShape> parties = Parties();
    // Built completely in memory before the first file is written, since the map and two of the
    // XML files all come from this one pass.
    const TCountry country = Country(regions, parties, rnd);
    bool written = Write(out, "scenario.xml", Settings()) && Write(out, "issues.xml", IssuesFile())
                   && Write(out, "political_units.xml", country.units) && Write(out, "percentages.xml", country.percentages)
                   && Picture(out, country.map, "map.bmp")
                   && Picture(out, Solid(66, 110, qRgb(18, 64, 70), qRgb(236, 200, 90)), "scenario.bmp")
                   && Picture(out, Solid(64, 48, qRgb(18, 64, 70), qRgb(236, 200, 90)), "region_images/nation.bmp");
    // File numbers are r + 1 to match the logos named in Country(). Colours start at index 3, so
    // the five flags ask PartyColour() for 3 to 7, beyond the indices of the four parties.
    for (int r = 0; written && r < int(regions.size()); ++r) {
        QImage flag = Solid(64, 48, PartyColour(r + 3, 1), qRgb(0, 0, 0));
        flag.setPixel(0, 0, qRgb(255, 0, 255));
        written = Picture(out, flag, "region_images/region" + std::to_string(r + 1) + ".bmp");
    }
    // The pictures must cover every number given out by IssuesFile(): six policy issues plus 4
    // make issue0 to issue9. The 4 stands for the entries of AttributeIssues and has to follow if
    // that table changes.
    const int icons = int(Issues().size()) + 4;
    for (int i = 0; written && i < icons; ++i)
        written = Picture(out, IssueIcon(i), "issue_images/issue" + std::to_string(i) + ".bmp");
    // Leaves before any party picture is painted, and ensures that written is true when it goes
    // into PartiesFile().
    if (!written)
        return false;
    // Kept as a statement of its own because the call may clear written; the next line has to test
    // the flag after that, so parties.xml is not written when one of its pictures failed.
    const std::string partiesFile = PartiesFile(parties, regions, out, written);
    return written && Write(out, "parties.xml", partiesFile) && WriteTheRest(out, parties, rnd);
}

}  // namespace scenario_gen
