/** @file The maps of the shipped scenarios: every area closed, every fill and label position in its own area. */
#include "asset_test_support.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <set>

namespace assets_test {

/** One unit with map positions: its fill positions, label position and province. */
struct TMapUnit {
    std::string id;
    int province = -1;  ///< index among the nation's sub-units
    // True for a unit without sub-units. Such units own their fill positions; a unit with children
    // shares its ground with them.
    bool fundamental = false;
    // Entries with an x of -1 are left out while reading, so a unit holding nothing else ends up
    // with an empty list and fails the map check.
    std::vector<std::pair<int, int>> fills;
    // Stays at (0, 0) when the file gives no label position. That corner is sea, so the check that
    // the label lies inside the unit then fails as it should.
    std::pair<int, int> label{0, 0};
};

// Flattens the two levels below the nation into one list, with a unit that has children placed
// just before them. A file that does not load gives an empty list, which the map check reports
// through its assertion on the units.
std::vector<TMapUnit> ReadMapUnits(const std::string& folder)
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile((folder + "/political_units.xml").c_str()) != tinyxml2::XML_SUCCESS)
        return {};
    auto read = [](const tinyxml2::XMLElement* u, int province, bool fundamental) {
        TMapUnit unit;
        unit.id = u->Attribute("id");
        unit.province = province;
        unit.fundamental = fundamental;
        const auto* map = u->FirstChildElement("map");
        const auto* fills = map ? map->FirstChildElement("fill_positions") : nullptr;
        for (const auto* p = fills ? fills->FirstChildElement() : nullptr; p; p = p->NextSiblingElement()) {
            const int x = p->FirstChildElement("x")->IntText();
            if (x != -1)
                unit.fills.emplace_back(x, p->FirstChildElement("y")->IntText());
        }
        if (const auto* label = map ? map->FirstChildElement("abbreviation_position") : nullptr)
            unit.label = {label->FirstChildElement("x")->IntText(), label->FirstChildElement("y")->IntText()};
        return unit;
    };
    std::vector<TMapUnit> units;
    const auto* nation = doc.RootElement()->FirstChildElement();
    int province = 0;
    for (const auto* r = nation->FirstChildElement("political_units")->FirstChildElement(); r;
         r = r->NextSiblingElement(), ++province) {
        const auto* children = r->FirstChildElement("political_units");
        // An empty political_units element counts as having no children, so the unit is then read
        // as fundamental.
        const bool aggregate = children && children->FirstChildElement();
        units.push_back(read(r, province, !aggregate));
        // Children take the index of the first-level unit around them, which lets the map check
        // tell whether two units lie in the same province.
        for (const auto* c = aggregate ? children->FirstChildElement() : nullptr; c; c = c->NextSiblingElement())
            units.push_back(read(c, province, true));
    }
    return units;
}

/** Checks one scenario's map against its political units; used for the shipped and generated scenarios. */
void ExpectMapFollowsTheRules(const std::string& folder)
{
    const QImage map(QString::fromStdString(folder + "/map.bmp"));
    // The exact size is needed by the code below, which uses 381 as the height of its masks and in
    // its bounds test.
    ASSERT_EQ(map.size(), QSize(501, 381));
    const std::vector<TMapUnit> units = ReadMapUnits(folder);
    ASSERT_FALSE(units.empty());
    const int w = map.width();
    // Tells whether a position lies in a mask. The bounds come first, so a position outside the
    // map answers false instead of indexing past the mask.
    auto at = [w](const std::vector<char>& mask, std::pair<int, int> p) {
        return p.first >= 0 && p.second >= 0 && p.first < w && p.second < 381 && mask[size_t(p.second * w + p.first)];
    };
    EXPECT_NE(map.pixel(0, 0) & 0xFFFFFF, 0u) << "the corner is sea, not a border";
    // Every area reached from a fill position, and who owns it.
    std::map<std::pair<int, int>, const TMapUnit*> ownerOfFill;
    for (const TMapUnit& u : units)
        if (u.fundamental)
            for (const auto& f : u.fills)
                ownerOfFill[f] = &u;
    for (const TMapUnit& u : units) {
        SCOPED_TRACE(u.id);
        ASSERT_FALSE(u.fills.empty()) << "no fill positions";
        // Collects the floods from all fill positions of the unit, as a unit may consist of
        // several separate areas such as islands.
        std::vector<char> reached(size_t(w * 381), 0);
        for (const auto& f : u.fills) {
            ASSERT_NE(map.pixel(f.first, f.second) & 0xFFFFFF, 0u) << "fill position on a border";
            const std::vector<char> area = FloodToBlack(map, f.first, f.second);
            EXPECT_FALSE(area[0]) << "the flood from " << f.first << "," << f.second << " leaks to the sea";
            for (size_t i = 0; i < area.size(); ++i)
                if (area[i]) {
                    reached[i] = 1;
                    // Turns the index back into a position: with a width of 501, index 1005 is x =
                    // 1005 % 501 = 3 and y = 1005 / 501 = 2. Stopping at the first red pixel gives
                    // one failure per flood instead of thousands.
                    if ((map.pixel(int(i) % w, int(i) / w) & 0xFFFFFF) == 0xFF0000) {
                        ADD_FAILURE() << "pure red inside, which the map's hit test floods with";
                        break;
                    }
                }
        }
        for (const auto& [fill, owner] : ownerOfFill) {
            if (!at(reached, fill))
                continue;
            // A fundamental unit may reach its own fill positions and no others. A unit with
            // children covers their areas, so there it is enough that the owner belongs to the
            // same province.
            if (u.fundamental)
                EXPECT_EQ(owner, &u) << "reaches the fill position of " << owner->id;
            else
                EXPECT_EQ(owner->province, u.province) << "reaches " << owner->id << " in another province";
        }
        EXPECT_TRUE(at(reached, u.label)) << "label position " << u.label.first << "," << u.label.second
                                          << " is outside the unit";
    }
}

TEST(ShippedScenarioMaps, EveryAreaIsClosedAndHoldsItsOwnPositions)
{
    const std::vector<std::string> names = ShippedScenarios();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ExpectMapFollowsTheRules(ProgramDir + "/scenarios/" + name);
    }
}

TEST(ShippedScenarioMaps, BordersArePureBlackAndTheCornerLiesOutsideEveryRegion)
{
    for (const std::string& name : ShippedScenarios()) {
        SCOPED_TRACE(name);
        const QImage map(QString::fromStdString(ProgramDir + "/scenarios/" + name + "/map.bmp"));
        // One flood from the corner marks the whole outer sea, which is then compared with the
        // fill positions of each unit. This looks at the borders from the outside, where the other
        // test floods from the inside.
        const std::vector<char> sea = FloodToBlack(map, 0, 0);
        for (const TMapUnit& u : ReadMapUnits(ProgramDir + "/scenarios/" + name))
            for (const auto& f : u.fills)
                EXPECT_FALSE(sea[size_t(f.second * map.width() + f.first)]) << u.id << " is reached from (0, 0)";
        // No near-black pixel that is not a border: a dark grey line would let floods through.
        int nearBlack = 0;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x) {
                const QRgb c = map.pixel(x, y);
                // Pure black is a border and is exempt. A pixel of (23, 23, 23) counts, one of
                // (24, 0, 0) does not, as the three channels must all be below 24.
                if ((c & 0xFFFFFF) != 0 && qRed(c) < 24 && qGreen(c) < 24 && qBlue(c) < 24)
                    ++nearBlack;
            }
        EXPECT_EQ(nearBlack, 0);
    }
}

}  // namespace assets_test
