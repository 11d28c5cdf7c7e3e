/** @file Writes generated scenarios: large ones for benchmarks and stress tests, and a small one of every shape. */
//
//   hustings_scenario_generator --out <folder> [--units 650] [--regions 12] [--parties 6] [--seed 1]
//   hustings_scenario_generator --shapes --out <folder> [--seed 1]
//
// Up to 1,000 parties; past the eighth, parties share the first eight's colours and pictures.
//
// The folder gets the eleven scenario files and the pictures the readers and screens load
// (plain ones: party colours, simple faces, a grid map whose every cell is a constituency).
// The large country is all single-member seats of first-past-the-post; the shapes country
// (shapes.cpp) holds every shape the files allow. The same arguments always give the same files.
#include "drawing.h"
#include "image_io.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace scenario_gen;

namespace {

// Turns a command line into a folder of scenario XML and bitmaps, with a single-member country
// built here or the shapes country passed on to GenerateShapes. main fills TOptions and checks the
// limits that Generate relies on. Generate lays the units out on a map first, because the regions,
// the positions in the XML and the home units all refer back to that layout. It then writes the
// files one after another, sharing one random source, one table of vote shares and one set of id
// builders, so the order of its steps shapes the output. The first failed write ends the run.
const char* const PolicyIssues[] = {"Taxes", "Health", "Jobs", "Education", "Environment", "Housing", "Crime",
                                    "Immigration", "Pensions", "Transport"};

// Checked in main and printed in its usage text. Output grows with the square of the party count:
// at 1,000 parties WriteRelationsAndFlows writes 999,000 flow entries and 499,500 relation pairs,
// and each unit's ballot lists 1,000 candidates.
const int MaxParties = 1000;

// The defaults describe a complete country apart from the folder. An empty `out` also serves as
// main's mark for a command line it could not parse, so it must stay without a default.
struct TOptions {
    std::string out;
    int units = 650;
    int regions = 12;
    int parties = 6;
    uint64_t seed = 1;
};

// One rectangle of the map in map.bmp pixels. The centre uses integer halves: a cell at x0 = 4
// with w = 16 has cx = 12. As cells are at least 6 pixels each way, the centre and the point 2
// pixels in from the corner both lie inside the black border.
struct TCell {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    int cx() const { return x0 + w / 2; }
    int cy() const { return y0 + h / 2; }
};

// Needs the limits main checks: at least one unit, no more regions than units and at least two
// parties. Returns false at the first file that fails and leaves those already written in the
// folder. Picture names the failing file on stderr, while a failed Write only shows in the result.
bool Generate(const TOptions& o)
{
    // Every random choice comes from this one sequence, in the order shares, issue centres,
    // populations, platforms, then relations and flows. A draw added, removed or moved changes
    // every value drawn after it, and so the files a given seed produces.
    TRandom rnd(o.seed);
    const std::string& out = o.out;
    auto picture = [&](const QImage& img, const std::string& rel) { return Picture(out, img, rel); };

    // The map: a grid of constituencies, column by column, so each region is a band of columns.
    // A country too large for cells of 6 pixels shares them: unit i lies in cell i modulo the
    // cells (the map is then only a picture; the readers and the count do not mind).
    const int areaW = 493;
    const int areaH = 373;
    int cellCount = o.units;
    int cols = 0, rows = 0, cw = 0, ch = 0;
    // Looks for the largest number of cells, at most one per unit, that still gives cells of 6 by
    // 6 pixels. 650 units fit at once: 30 columns, 22 rows, cells of 16 by 16. With 6,000 units
    // the count falls to 5,084, which is 82 columns by 62 rows of 6 by 6. It ends at the latest
    // with one cell, which gets 246 by 373.
    for (;; --cellCount) {
        // Columns and rows are kept near the proportions of the drawing area, so cells come out
        // roughly square. Rounding up both here and in the row count guarantees cols * rows >=
        // cellCount, so every cell has a place in the grid.
        cols = int(std::ceil(std::sqrt(double(cellCount) * areaW / areaH)));
        rows = (cellCount + cols - 1) / cols;
        cw = areaW / cols;
        ch = areaH / rows;
        if (cw >= 6 && ch >= 6)
            break;
    }
    std::vector<TCell> cells(size_t(o.units));
    std::vector<int> regionOf(size_t(o.units));
    // The 493 by 373 drawing area plus a margin of 4 pixels on each side. Cells start at 4 and
    // their far borders reach at most x = 497 and y = 377, so setPixel below stays inside the
    // image.
    QImage map(501, 381, QImage::Format_RGB32);
    map.fill(qRgb(110, 160, 205));
    for (int i = 0; i < o.units; ++i) {
        const int cell = i % cellCount;
        TCell c;
        // The quotient is the column and the remainder the row, so consecutive units run down a
        // column before moving right. With 22 rows, cell 27 is in column 1, row 5, and starts at
        // (20, 84) when cells are 16 pixels.
        c.x0 = 4 + (cell / rows) * cw;
        c.y0 = 4 + (cell % rows) * ch;
        c.w = cw;
        c.h = ch;
        cells[size_t(i)] = c;
        // Splits the units into consecutive runs of nearly equal length. With 650 units and 12
        // regions, unit 54 gives 648 / 650 = 0 and unit 55 gives 660 / 650 = 1, so the first
        // region has 55 units. While regions do not exceed units, no region is left empty. The
        // product is taken in 64 bits so that it cannot overflow an int.
        regionOf[size_t(i)] = int(int64_t(i) * o.regions / o.units);
        // This unit shares a cell that an earlier unit has already drawn. Its position and region
        // must still be recorded above, since the XML needs them for every unit.
        if (i >= cellCount)
            continue;
        // The bounds are inclusive, so a cell's right and bottom borders fall on the same pixels
        // as the left and top borders of its neighbours. Grid lines are therefore one pixel wide,
        // and drawing order does not matter.
        for (int y = c.y0; y <= c.y0 + ch; ++y)
            for (int x = c.x0; x <= c.x0 + cw; ++x) {
                const bool edge = x == c.x0 || y == c.y0 || x == c.x0 + cw || y == c.y0 + ch;
                map.setPixel(x, y, edge ? qRgb(0, 0, 0) : qRgb(242, 234, 210));
            }
    }
    if (!picture(map, "map.bmp"))
        return false;
    if (!picture(Solid(66, 110, qRgb(20, 34, 78), qRgb(232, 186, 72)), "scenario.bmp"))
        return false;

    // Month, day, year. The debate dates below and the event window in events.xml are written out
    // separately and lie between these two days, so moving the campaign means changing them too.
    const std::string start = "04/07/2031";
    const std::string end = "05/19/2031";
    std::ostringstream s;
    s << "<scenario>\n  <name>Stress Test " << o.units << " Seats</name>\n"
      << "  <seat_or_equivalent what_called=\"Seat\" what_called_abbreviation=\"S\"/>\n"
      << "  <name_of_election>Stress Test General Election</name_of_election>\n"
      << "  <preferences>yes</preferences><show_seat_swing_info>yes</show_seat_swing_info>\n"
      << "  <seat_funds transfer_increment=\"5000\" max_can_transfer=\"50000\" chance_candidate_uses=\"10\" chance_increase_candidate_strength=\"5\"/>\n"
      << "  <cp_per_command_strength>2</cp_per_command_strength>\n"
      << "  <regionalism_on>1</regionalism_on><economy_on>1</economy_on><spies_on>1</spies_on><fogofwar_on>1</fogofwar_on>\n"
      << "  <primaries_on>0</primaries_on><dynamism_on>0</dynamism_on><computer_difficulty>1</computer_difficulty><timed_game>0</timed_game>\n"
      << "  <leader><position>Prime Minister</position><institution>Assembly</institution><appointed_by>President</appointed_by></leader>\n"
      << "  <currency_symbol>$</currency_symbol><base_cp>4</base_cp>\n"
      << "  <advertising><max_per_player>4</max_per_player><pac status=\"on\"/><ban_days_before_election>1</ban_days_before_election>"
         "<bonus_localized_region>1</bonus_localized_region><bonus_localized_constituency>2</bonus_localized_constituency>"
         "<ads_strength_highly_successful_multiple>2</ads_strength_highly_successful_multiple>"
         "<ad_highly_successful_insight_bonus>10</ad_highly_successful_insight_bonus></advertising>\n"
      << "  <money_coefficient>1</money_coefficient><fundraising_coefficient>1</fundraising_coefficient><inter_party_coefficient>1.0</inter_party_coefficient>\n"
      << "  <economy><initial>3</initial><targets><target economy_target=\"4\" chance=\"50\" speed=\"normal\"/>"
         "<target economy_target=\"2\" chance=\"50\" speed=\"slow\"/></targets></economy>\n"
      << "  <general_election><start_date>" << start << "</start_date><end_date>" << end << "</end_date></general_election>\n"
      << "  <poll day=\"MON\" public_plus_minus=\"3\" private_plus_minus=\"1\" initial_seat_plus_minus=\"2\" cost_seat=\"2000\" cost_national=\"25000\"/>\n"
      << "  <poll_percent_difference lock=\"10\" edge=\"5\" tie=\"2\"/>\n"
      << "  <targeted turns_to_create=\"2\" cps_per_turn_to_create=\"1\" cost_per_turn=\"4000\"/>\n"
      << "  <organizational_strength cps_per_turn_to_create=\"1\" cost_per_turn_to_create=\"5000\" cost_per_turn=\"800\"/>\n"
      << "  <ground turns_to_create=\"2\" cps_per_turn_to_create=\"1\" cost_per_turn=\"2500\"/>\n"
      << "  <gotv_percentage_per_point>0.5</gotv_percentage_per_point>\n"
      << "  <campaign_attributes upgrade_time=\"3\" upgrade_cost_per_time=\"20000\" upgrade_cps_per_time=\"2\" maintain_cost=\"500\"/>\n"
      << "  <barnstorm times_leader_without_penalty=\"3\" times_vice_leader_without_penalty=\"3\" times_crusader_without_penalty=\"3\" cost_crusader=\"2000\"/>\n"
      << "  <crusader turns_to_create=\"2\" cps_per_turn_to_create=\"1\" name=\"Crusader\" name_abbrev=\"Cr\"/>\n"
      << "  <momentum chance_decay_per_day=\"20\" required_for_big_mo=\"10\" required_for_med_mo=\"5\"/>\n"
      << "  <initial_headline>The stress-test campaign begins</initial_headline>\n"
      << "  <chance_scandal_exhausts_itself_per_day>10</chance_scandal_exhausts_itself_per_day>\n"
      << "  <spy chance_caught_per_day=\"2.5\" increases_spinning_percentage=\"10\" if_caught_relations_cost=\"20\" cost_per_turn=\"4000\"/>\n"
      << "  <debates><energy_points>2</energy_points><general_election>"
         "<debate><type>LEADER</type><date>04/24/2031</date><language>ENGLISH</language><percent_to_qualify>5</percent_to_qualify></debate>"
         "<debate><type>VICELEADER</type><date>05/01/2031</date><language>ENGLISH</language><percent_to_qualify>5</percent_to_qualify></debate>"
         "</general_election></debates>\n"
      << "  <interviewers><interviewer name=\"Test Anchor\" stance=\"CENTER\" visibility=\"HIGH\" contentiousness=\"MED\"/></interviewers>\n"
      << "  <generalelection_introduction>A generated country of " << o.units << " constituencies.</generalelection_introduction>\n"
      << "</scenario>\n";
    if (!Write(out, "scenario.xml", s.str()))
        return false;

    // Issues.
    std::ostringstream is;
    is << "<issues>\n";
    // Numbers the issues across both lists, policies 0 to 9 and attributes 10 to 13. The names
    // written into issues.xml and the icon files made afterwards both come from this count, so
    // each issue finds its picture.
    int issueIndex = 0;
    for (const char* id : PolicyIssues) {
        is << "  <issue id=\"" << id << "\"><name>" << id << "</name><type>POLICY</type><scandals_apply>1</scandals_apply>"
           << "<picture>issue" << issueIndex << ".bmp</picture><positions>";
        // Seven positions from far left to far right, with ids such as "Taxes 1" to "Taxes 7". The
        // fundraising value is the distance from the centre: -3 for the first, 0 for the fourth, 3
        // for the last.
        for (int p = 0; p < 7; ++p)
            is << "<position id=\"" << id << " " << p + 1 << "\"><name>" << Positions[p] << "</name><description>" << id
               << " stance " << p + 1 << "</description><fundraising>" << p - 3 << "</fundraising></position>";
        is << "</positions></issue>\n";
        ++issueIndex;
    }
    for (const auto& a : AttributeIssues) {
        is << "  <issue id=\"" << a[0] << "\"><name>" << a[1] << "</name><type>ATTRIBUTE</type><picture>issue" << issueIndex
           << ".bmp</picture></issue>\n";
        ++issueIndex;
    }
    is << "</issues>\n";
    if (!Write(out, "issues.xml", is.str()))
        return false;
    for (int i = 0; i < issueIndex; ++i) {
        if (!picture(IssueIcon(i), "issue_images/issue" + std::to_string(i) + ".bmp"))
            return false;
    }

    // These three turn zero-based indices into the ids that link the XML files to each other, so
    // ids should be built only through them. Padding sets a minimum width: index 6 becomes "Unit
    // 007", while index 999 becomes "Unit 1000".
    auto partyId = [](int p) { return "P" + std::to_string(p + 1); };
    auto unitId = [](int u) { return "Unit " + Pad(u + 1, 3); };
    auto regionId = [](int r) { return "Region " + Pad(r + 1, 2); };

    // Political units.
    std::vector<int> incumbent(size_t(o.units));
    // Indexed by unit, then party. The incumbents in political_units.xml and the totals in
    // percentages.xml are both taken from these shares, which keeps the two files in agreement.
    std::vector<std::vector<int>> shares(size_t(o.units), std::vector<int>(size_t(o.parties)));
    for (int u = 0; u < o.units; ++u) {
        int total = 0;
        std::vector<int> raw(size_t(o.parties));
        for (int p = 0; p < o.parties; ++p) {
            // The first two parties weigh 30 to 44 and the others 10 to 24, so with a handful of
            // parties the first two lead. These are weights, not yet percentages.
            raw[size_t(p)] = (p < 2 ? 30 : 10) + rnd.Range(0, 14);
            total += raw[size_t(p)];
        }
        int sum = 0;
        for (int p = 0; p < o.parties; ++p) {
            shares[size_t(u)][size_t(p)] = raw[size_t(p)] * 100 / total;
            sum += shares[size_t(u)][size_t(p)];
        }
        // Integer division rounds each share down, and the first party gets what is missing, so a
        // unit adds up to exactly 100. Weights 35, 40, 15, 12, 20, 18 total 140 and give 25, 28,
        // 10, 8, 14, 12, which is 97; the first party rises to 28. With 1,000 parties every
        // quotient is 0 and the first party holds all 100.
        shares[size_t(u)][0] += 100 - sum;
        // max_element returns the first of equal maxima, so a tie goes to the lower party number:
        // at 28 against 28 the first party is the incumbent. It has to run after the correction
        // above, which can change who leads.
        incumbent[size_t(u)] = int(std::max_element(shares[size_t(u)].begin(), shares[size_t(u)].end()) - shares[size_t(u)].begin());
    }
    std::ostringstream pu;
    pu << "<political_units_file>\n  <unit id=\"Testland\">\n"
       << "    <name>Testland</name><layer>Nation</layer><abbreviation>TST</abbreviation><capital>Capital</capital>"
          "<motto>Test</motto><logo>nation.bmp</logo><nickname>The Test Country</nickname><year_of_entry>1900</year_of_entry>\n"
       << "    <party_with_congressional_delegation_majority id=\"P1\"/><poll_close_time>2000</poll_close_time>\n    <issue_centers>";
    // National centres are drawn from CENTER-LEFT to CENTER-RIGHT only. The centre and the profile
    // are drawn in one chained expression; since C++17 the operands of << are evaluated left to
    // right, so the centre takes the first number. The attribute issues below use fixed values and
    // draw nothing.
    for (const char* id : PolicyIssues)
        pu << "<issue id=\"" << id << "\"><center>" << Positions[rnd.Range(2, 4)] << "</center><initial_primaries_profile>"
           << Weights[1] << "</initial_primaries_profile><initial_generalelection_profile>" << Weights[rnd.Range(0, 3)]
           << "</initial_generalelection_profile></issue>";
    for (const auto& a : AttributeIssues)
        pu << "<issue id=\"" << a[0] << "\"><center>CENTER</center><initial_primaries_profile>MEDIUM</initial_primaries_profile>"
              "<initial_generalelection_profile>MEDIUM</initial_generalelection_profile></issue>";
    pu << "</issue_centers>\n    <political_units>\n";
    for (int r = 0; r < o.regions; ++r) {
        std::vector<int> members;
        for (int u = 0; u < o.units; ++u)
            if (regionOf[size_t(u)] == r)
                members.push_back(u);
        // Brings the middle unit to the front, so the region's list of fill positions starts there
        // and its abbreviation is placed in that unit's cell rather than at the edge of the band.
        // For the 55 units of the first region that is unit 27. front() below needs a region with
        // at least one unit.
        std::rotate(members.begin(), members.begin() + long(members.size() / 2), members.end());
        const TCell& first = cells[size_t(members.front())];
        pu << "      <unit id=\"" << regionId(r) << "\"><name>" << regionId(r) << "</name><layer>Province</layer>"
           << "<abbreviation>R" << Pad(r + 1, 2) << "</abbreviation><logo>region" << r + 1 << ".bmp</logo>"
           << "<poll_close_time>" << (r % 2 ? 2000 : 2100) << "</poll_close_time>\n        <map><fill_positions>";
        for (int u : members)
            pu << "<p><x>" << cells[size_t(u)].cx() << "</x><y>" << cells[size_t(u)].cy() << "</y></p>";
        pu << "</fill_positions><abbreviation_position><x>" << first.x0 + 2 << "</x><y>" << first.y0 + 2
           << "</y></abbreviation_position></map>\n        <issue_centers><shift>" << (r % 2 ? "left" : "right")
           << "</shift></issue_centers>\n        <political_units>\n";
        // Undoes the rotation, so units are written, and their populations drawn, in ascending
        // order.
        std::sort(members.begin(), members.end());
        for (int u : members) {
            const TCell& c = cells[size_t(u)];
            const int population = 80000 + rnd.Range(0, 40000);
            pu << "          <unit id=\"" << unitId(u) << "\"><name>" << unitId(u) << "</name><layer>Constituency</layer>"
               << "<abbreviation>U" << Pad(u + 1, 3) << "</abbreviation><population>" << population
               << "</population><eligible_voters>" << population * 72 / 100 << "</eligible_voters>"
               << "<map><fill_positions><p><x>" << c.cx() << "</x><y>" << c.cy() << "</y></p></fill_positions>"
               << "<abbreviation_position><x>" << c.x0 + 2 << "</x><y>" << c.y0 + 2 << "</y></abbreviation_position></map>"
               << "<election_events><race><type>GENERAL</type><seat incumbent_party=\"" << partyId(incumbent[size_t(u)])
               << "\"><type>FPP</type><number>1</number></seat><ballot>";
            for (int p = 0; p < o.parties; ++p)
                pu << "<party id=\"" << partyId(p) << "\" candidate=\"Candidate " << u + 1 << "-" << p + 1 << "\"/>";
            pu << "</ballot></race></election_events></unit>\n";
        }
        pu << "        </political_units>\n      </unit>\n";
    }
    pu << "    </political_units>\n  </unit>\n</political_units_file>\n";
    if (!Write(out, "political_units.xml", pu.str()))
        return false;
    if (!picture(Solid(64, 48, qRgb(30, 70, 150), qRgb(220, 170, 40)), "region_images/nation.bmp"))
        return false;
    for (int r = 0; r < o.regions; ++r) {
        QImage flag = Solid(64, 48, PartyColour(r, 0), qRgb(0, 0, 0));
        // Puts one pixel of the magenta that IssueIcon uses as its colour key over the black
        // border. It must come after Solid, which paints that corner itself.
        flag.setPixel(0, 0, qRgb(255, 0, 255));
        if (!picture(flag, "region_images/region" + std::to_string(r + 1) + ".bmp"))
            return false;
    }

    // Percentages.
    std::ostringstream pc;
    // The party totals of a unit add up to 100, and committed, leaning and undecided add up to 100
    // within each party. Units appear under the same ids as in political_units.xml.
    pc << "<percentages>\n  <universal_alienated>30</universal_alienated>\n  <political_units>\n";
    for (int u = 0; u < o.units; ++u) {
        pc << "    <political_unit id=\"" << unitId(u) << "\"><parties>";
        for (int p = 0; p < o.parties; ++p)
            pc << "<party id=\"" << partyId(p) << "\"><general_election total=\"" << shares[size_t(u)][size_t(p)]
               << "\" committed=\"50\" leaning=\"30\" undecided=\"20\" alienated=\"-1\"/></party>";
        pc << "</parties></political_unit>\n";
    }
    pc << "  </political_units>\n</percentages>\n";
    if (!Write(out, "percentages.xml", pc.str()))
        return false;

    // Parties: two leaders each (the second left out of play), two vice-leaders.
    std::ostringstream pa;
    pa << "<parties>\n";
    const auto colour = ColourElement;
    // Shared by every leader, so leaders do not differ in strength. Vice-leaders have a shorter
    // block of their own further down.
    const std::string attributes =
        "<attributes><strategic_strength general=\"3\" primaries=\"3\"/><command_strength general=\"3\" primaries=\"3\"/>"
        "<ads_strength general=\"3\" primaries=\"3\"/><spin_strength general=\"3\" primaries=\"3\"/>"
        "<fundraising_strength general=\"3\" primaries=\"3\"/><research_strength general=\"3\" primaries=\"3\"/>"
        "<polling_strength general=\"3\" primaries=\"3\"/><ground_strength general=\"3\" primaries=\"3\"/>"
        "<corruption>1</corruption><leadership>3</leadership><integrity>3</integrity><experience>3</experience>"
        "<issue_familiarity general=\"3\" primaries=\"3\"/><charisma>3</charisma><stamina>3</stamina>"
        "<debating general=\"3\" primaries=\"3\"/></attributes>";
    const std::string goals = "<goals><majority_government>1</majority_government><percentage>-1</percentage>"
                              "<seats out_of=\"" + std::to_string(o.units) + "\">-1</seats></goals>";
    for (int p = 0; p < o.parties; ++p) {
        const std::string id = partyId(p);
        // The 8 matches the number of base colours in PartyColour, so parties that share pictures
        // also share colours. The ninth party (p = 8) gets look 0 and refers to party1.bmp.
        // Pictures are written only where look == p, once for each of the first eight.
        const int look = p % 8;  // the party whose pictures this one shares
        pa << "  <party id=\"" << id << "\"><default_on>yes</default_on><status>" << (p == 0 ? "human" : "computer")
           << "</status><leaders_selected>1</leaders_selected><name>Party " << p + 1 << "</name><name_noun>Member " << p + 1
           << "</name_noun><abbreviation>" << id << "</abbreviation><funds>2000000</funds>"
           << "<general_election_block_grant>0</general_election_block_grant><picture>party" << look + 1 << ".bmp</picture>"
           << colour("light_color", PartyColour(p, 1)) << colour("medium_color", PartyColour(p, 0))
           << colour("dark_color", PartyColour(p, -1)) << "<seats_display_position>" << p + 1
           << "</seats_display_position><incumbent>" << (p == 0 ? 1 : 0) << "</incumbent>"
           << "<regional_party_political_units><unit id=\"-1\"/></regional_party_political_units><platform>";
        // Platforms range from LEFT to RIGHT, so no party starts at either far end. This is one
        // draw per policy issue and party.
        for (const char* issue : PolicyIssues)
            pa << "<issue id=\"" << issue << "\">" << Positions[rnd.Range(1, 5)] << "</issue>";
        pa << "</platform>" << goals << "<advertising><ad_credits><credit id=\"TV\"><credits>1</credits></credit>"
           << "</ad_credits></advertising>\n    <leaders>\n";
        for (int l = 0; l < 2; ++l) {
            const std::string lid = "Leader " + std::to_string(p + 1) + "-" + std::to_string(l + 1);
            const std::string file = "leader" + std::to_string(look + 1) + "_" + std::to_string(l + 1);
            // Spreads the homes over the country without using the random source. The first
            // party's leaders live in units 0 and 11, the second's in 37 and 48. The remainder
            // keeps the index within the units however few there are.
            const int home = int((int64_t(p) * 37 + l * 11) % o.units);
            pa << "      <leader id=\"" << lid << "\"><status vice_leader_id=\"Vice " << p + 1 << "-1\">"
               << (l == 0 ? (p == 0 ? "human" : "computer") : "off") << "</status><firstname>Leader</firstname><lastname>"
               << p + 1 << "-" << l + 1 << "</lastname><sex>" << (l == 0 ? "MALE" : "FEMALE") << "</sex><title>Leader</title>"
               << "<image_large>" << file << "_large.bmp</image_large><image_small>" << file << "_small.bmp</image_small>"
               << colour("light_color", PartyColour(p, 1)) << colour("medium_color", PartyColour(p, 0))
               << colour("dark_color", PartyColour(p, -1)) << "<seats_display_position_primaries>" << l + 1
               << "</seats_display_position_primaries><funds general=\"2000000\" primaries=\"500000\"/>"
               << "<home_political_unit id=\"" << unitId(home) << "\"/><how_well_known>MEDIUM</how_well_known>" << attributes
               << "<pacs><pac general=\"0\" primaries=\"0\" name=\"None\" type=\"none\"/></pacs><crusaders>"
               << "<crusader id=\"Crusader " << p + 1 << "-" << l + 1 << "\"><title>Mayor</title><first_name>Crusader</first_name>"
               << "<last_name>" << p + 1 << "-" << l + 1 << "</last_name><barnstorming_power>2</barnstorming_power>"
               << "<fundraising_power>1</fundraising_power><spin_power>1</spin_power><last_for_days>5</last_for_days>"
               << "<home_political_unit id=\"" << unitId(home) << "\"/><political_points_cost>1</political_points_cost></crusader>"
               << "</crusaders><platform/>" << goals << "<political_influence_points>5</political_influence_points>"
               << "<viceleaders><viceleader id=\"Vice " << p + 1 << "-1\"/><viceleader id=\"Vice " << p + 1
               << "-2\"/></viceleaders></leader>\n";
            // The leader number picks the skin tone and the suit is the party's dark shade. The
            // file names must match the image elements written just above.
            if (look == p
                && (!picture(Face(75, 87, PartyColour(p, -1), l), "party_images/candidates/" + file + "_large.bmp")
                    || !picture(Face(32, 32, PartyColour(p, -1), l), "party_images/candidates/" + file + "_small.bmp")))
                return false;
        }
        pa << "    </leaders>\n    <viceleaders>\n";
        // Creates the two vice-leaders that both leaders of the party already refer to by id,
        // "Vice 1-1" and "Vice 1-2" for the first party; the two places must use the same format.
        for (int v = 0; v < 2; ++v) {
            const std::string file = "vice" + std::to_string(look + 1) + "_" + std::to_string(v + 1);
            pa << "      <viceleader id=\"Vice " << p + 1 << "-" << v + 1 << "\"><title>Minister</title><firstname>Vice</firstname>"
               << "<lastname>" << p + 1 << "-" << v + 1 << "</lastname><image small=\"" << file << "_small.bmp\" large=\""
               << file << "_large.bmp\"/><how_well_known>LOW</how_well_known><sex>" << (v == 0 ? "FEMALE" : "MALE")
               << "</sex><attributes><leadership>3</leadership><integrity>3</integrity><experience>3</experience>"
               << "<issue_familiarity>3</issue_familiarity><charisma>3</charisma><stamina>3</stamina><debating>3</debating>"
               << "</attributes></viceleader>\n";
            // Passing v + 1 swaps the skin tones compared with the leaders, because the sexes are
            // swapped too: each tone stays with the same sex. The suits take the light shade,
            // which sets vice-leaders apart from leaders.
            if (look == p
                && (!picture(Face(75, 87, PartyColour(p, 1), v + 1), "party_images/candidates/" + file + "_large.bmp")
                    || !picture(Face(32, 32, PartyColour(p, 1), v + 1), "party_images/candidates/" + file + "_small.bmp")))
                return false;
        }
        pa << "    </viceleaders>\n  </party>\n";
        if (look == p && !picture(Solid(101, 101, PartyColour(p, 0), PartyColour(p, -1)), "party_images/party" + std::to_string(p + 1) + ".bmp"))
            return false;
    }
    pa << "</parties>\n";
    if (!Write(out, "parties.xml", pa.str()))
        return false;

    // Relations and preference flows between every pair of parties.
    std::vector<std::string> ids;
    for (int p = 0; p < o.parties; ++p)
        ids.push_back(partyId(p));
    // The upper limit shrinks as parties are added: 60 for two, 26 for six, 10 for a thousand. It
    // never falls below the lower limit of 5, which Range needs. These are the last random draws;
    // the files after this depend only on the counts.
    if (!WriteRelationsAndFlows(out, ids, rnd, 5, 100 / o.parties + 10))
        return false;

    // Events, endorsers, ads and the unread activities file.
    std::ostringstream ev;
    ev << "<events><random_events on=\"0\"/><scripted_events>";
    // Four events, each on a different policy issue, with the parties taken in turn: with two
    // parties the third event goes to P1 again. Each is conditional on itself not having occurred.
    for (int e = 0; e < 4; ++e) {
        const std::string id = "Event " + std::to_string(e + 1);
        ev << "<event id=\"" << id << "\"><times_can_occur>1</times_can_occur><will_occur>0</will_occur>"
           << "<chance_occurs>5</chance_occurs><start_date>04/10/2031</start_date><end_date>05/15/2031</end_date>"
           << "<conditions><c type=\"event_not_occurred\"><e id=\"" << id << "\"/></c></conditions><outcomes>"
           << "<outcome><chance>100</chance><profile_change>1</profile_change><chance_issue_center_moves>50</chance_issue_center_moves>"
           << "<distance_issue_center_moves>1</distance_issue_center_moves><target_issue_center>CENTER</target_issue_center>"
           << "<momentum_change>1</momentum_change><headline>Generated event " << e + 1 << "</headline>"
           << "<issue_affected id=\"" << PolicyIssues[e] << "\"/><effects><party id=\"" << partyId(e % o.parties)
           << "\"><momentum>1</momentum></party></effects></outcome></outcomes></event>";
    }
    ev << "</scripted_events></events>\n";
    std::ostringstream en;
    en << "<endorsers>";
    // One endorser per region, tied to it through regionId. The issues repeat after ten, the
    // length of PolicyIssues, so the eleventh endorser favours the first issue again; the divisor
    // has to follow that list.
    for (int e = 0; e < o.regions; ++e)
        en << "<endorser id=\"Endorser " << e + 1 << "\"><name>Endorser " << e + 1 << "</name><description>Generated."
           << "</description><start_date>-1</start_date><end_date>-1</end_date><pp_effect>5</pp_effect><monetary_bonus>10000"
           << "</monetary_bonus><political_units_affected><u id=\"" << regionId(e) << "\"><momentum>1</momentum>"
           << "<footsoldiers chance=\"20\">1</footsoldiers></u></political_units_affected><issues><i id=\""
           << PolicyIssues[e % 10] << "\"><favored_position>CENTER</favored_position></i></issues><party_stance/>"
           << "<leader_stance/></endorser>";
    en << "</endorsers>\n";
    std::ostringstream ad;
    ad << "<ads>";
    // The id "TV" is also used for the advertising credit each party gets in parties.xml, so
    // renaming it here means renaming it there.
    for (const char* id : {"TV", "Radio"})
        ad << "<ad id=\"" << id << "\"><name>" << id << "</name><description>Generated.</description>"
           << "<universal_distribution>0</universal_distribution><base_power>2</base_power><attack_backfire_chance>10"
           << "</attack_backfire_chance><attack_power_bonus>2</attack_power_bonus><max_turns_can_run>-1</max_turns_can_run>"
           << "<broadcast_cost_default population=\"1000000\">50000</broadcast_cost_default>"
           << "<broadcast_cost_universal_political_unit>300000</broadcast_cost_universal_political_unit><ad_qualities>"
           << "<q><name>LOW</name><budget>5000</budget><turns_to_make>1</turns_to_make><chance_highly_successful>5</chance_highly_successful></q>"
           << "<q><name>MED</name><budget>15000</budget><turns_to_make>2</turns_to_make><chance_highly_successful>15</chance_highly_successful></q>"
           << "<q><name>HIGH</name><budget>40000</budget><turns_to_make>3</turns_to_make><chance_highly_successful>30</chance_highly_successful></q>"
           << "</ad_qualities></ad>";
    ad << "</ads>\n";
    // The chain stops at the first failure, so later files in it are then not written.
    return Write(out, "events.xml", ev.str()) && Write(out, "endorsers.xml", en.str()) && Write(out, "ads.xml", ad.str())
           && Write(out, "activities.xml", "<activities/>\n");
}

}  // namespace

// Exits with 0 when everything was written, 1 when the folder or a file could not be made, and 2
// after printing the usage text for bad arguments.
int main(int argc, char** argv)
{
    TOptions o;
    bool shapes = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--shapes") {
            shapes = true;
            // This option takes no value, while the loop advances by two. Stepping back one makes
            // the net move one: from i = 3 to 2, then to 4.
            --i;
            continue;
        }
        // An option without its value at the end. Clearing the folder makes the check after the
        // loop print the usage text, even if --out was given earlier. An unknown option ends the
        // loop in the same way.
        if (i + 1 >= argc) {
            o.out.clear();
            break;
        }
        const std::string v = argv[i + 1];
        // atoi gives 0 for text that is not a number, so "--units abc" is refused below. A seed
        // without digits likewise becomes 0, which is accepted.
        if (a == "--out")
            o.out = v;
        else if (a == "--units")
            o.units = std::atoi(v.c_str());
        else if (a == "--regions")
            o.regions = std::atoi(v.c_str());
        else if (a == "--parties")
            o.parties = std::atoi(v.c_str());
        else if (a == "--seed")
            o.seed = uint64_t(std::strtoull(v.c_str(), nullptr, 10));
        else
            o.out.clear(), i = argc;
    }
    // The counts are checked against each other after parsing, so "--units 5" alone is refused
    // because the default of 12 regions exceeds it. The check also applies with --shapes, although
    // GenerateShapes receives only the folder and the seed.
    if (o.out.empty() || o.units < 1 || o.regions < 1 || o.regions > o.units || o.parties < 2 || o.parties > MaxParties) {
        std::fprintf(stderr,
                     "usage: hustings_scenario_generator --out <folder> [--units 650] [--regions 12] [--parties 6] [--seed 1]\n"
                     "       hustings_scenario_generator --shapes --out <folder> [--seed 1]\n"
                     "  regions between 1 and units, parties between 2 and %d\n", MaxParties);
        return 2;
    }
    // Given a file name inside the folder, so that the parent to be made is the output folder
    // itself. Write opens its files with ofstream, which does not create folders.
    if (!assetgen::MakeParentFolder(QString::fromStdString(o.out + "/scenario.xml")))
        return 1;
    return (shapes ? GenerateShapes(o.out, o.seed) : Generate(o)) ? 0 : 1;
}
