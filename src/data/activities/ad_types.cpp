/** @file Advertisement kinds: look-ups, broadcast costs and saved lines. */
#include "data/activities/ad_types.h"

#include <iterator>

#include "data/activities/activity_links.h"
#include "data/entities/field_ranges.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace links = activity_links;

// The returned index is the position in qualities, not the index GetQuality takes: a "HIGH" added
// first returns 0 but is found by GetQuality(2). Duplicate names are accepted, and FindQuality
// then returns the earlier one.
int TAdType::AddQuality(const std::string& qualityName, int budget, int turnsToMake, int chanceHighlySuccessful)
{
    auto quality = std::make_unique<AdQualityStruct>();
    quality->name = qualityName;
    quality->budget = budget;
    quality->turns_to_make = turnsToMake;
    quality->chance_highly_successful = chanceHighlySuccessful;
    qualities.push_back(std::move(quality));
    return QualityCount() - 1;
}

// Stored names may be in any case, but the text must already be in upper case: a stored "Low" is
// found by "LOW" and not by "Low".
AdQualityStruct* TAdType::FindQuality(std::string_view qualityName) const
{
    for (const auto& quality : qualities)
        if (UpperCase(quality->name) == qualityName) return quality.get();
    return nullptr;
}

// Goes by name, so the order in which qualities were added does not matter. The upper limit of 2
// must stay in step with the names array.
AdQualityStruct* TAdType::GetQuality(int index) const
{
    static constexpr const char* names[] = {"LOW", "MED", "HIGH"};
    if (index < 0 || index > 2) return nullptr;
    return FindQuality(names[index]);
}

// Each later step overrides the earlier ones: scaled price, then root price, then override. With a
// default of 1000 for a population of 2,000,000, a unit of 500,000 people costs 0.25 * 1000 = 250.
double TAdType::GetCostInUnit(const TPoliticalUnit* unit) const
{
    double cost = 0.0;
    // A kind priced for no population cannot scale its price; it costs its default.
    if (population > 0.0) cost = links::UnitPopulation(unit) / population * broadcast_cost_default;
    else cost = broadcast_cost_default;
    // A unit without a parent is the root. Null is excluded, as it is no unit at all.
    if (unit && !links::UnitParent(unit)) cost = broadcast_cost_universal_political_unit;
    // Comes last so that an entry in broadcastCosts wins even over the root's own price, and an
    // override of 0 counts as a price.
    const int entry = broadcastCosts.IndexOfObject(unit);
    if (entry >= 0) cost = broadcastCosts.GetNumber(entry);
    return cost;
}

namespace {

using TAdTypeCursor = TContextCursor<TPoliticalUnit*>;
using TAdTypeField = TSavedField<TAdType, TAdTypeCursor>;
using TQualityField = TSavedField<AdQualityStruct, TAdTypeCursor>;

// The number of entries also serves as the smallest line count of one quality when AdTypeFields
// reads them back.
constexpr TQualityField QualityFields[] = {
    TQualityField::Text("name", &AdQualityStruct::name),
    TQualityField::Int("budget", &AdQualityStruct::budget),
    TQualityField::Int("turns_to_make", &AdQualityStruct::turns_to_make),
    TQualityField::Int("chance_highly_successful", &AdQualityStruct::chance_highly_successful),
};

// Sets the line order for both Save and Load. Qualities come first, as a count followed by four
// lines each.
constexpr TAdTypeField AdTypeFields[] = {
    TAdTypeField::Part(
        "qualities",
        [](const TAdType& t, TStringList& l) {
            TLineWriter(l).Int(t.QualityCount());
            for (const auto& quality : t.qualities) SaveFields(l, *quality, QualityFields);
        },
        [](TAdType& t, TAdTypeCursor& in) {
            // Tells the cursor that each quality needs at least four lines, the size of
            // QualityFields.
            const int qualityCount = in.Count(static_cast<int>(std::size(QualityFields)));
            for (int k = 0; k < qualityCount; ++k) {
                auto quality = std::make_unique<AdQualityStruct>();
                LoadFields(in, *quality, QualityFields);
                // Appends without clearing, which is why Load needs a fresh kind; a second Load
                // would leave the qualities of both.
                t.qualities.push_back(std::move(quality));
            }
        }),
    TAdTypeField::Text("id", &TAdType::id),
    TAdTypeField::Text("name", &TAdType::name),
    TAdTypeField::Text("description", &TAdType::description),
    TAdTypeField::Flag("universal_distribution", &TAdType::universal_distribution),
    TAdTypeField::Int("base_power", &TAdType::base_power),
    TAdTypeField::Int("attack_backfire_chance", &TAdType::attack_backfire_chance),
    TAdTypeField::Int("attack_power_bonus", &TAdType::attack_power_bonus),
    TAdTypeField::Int("max_turns_can_run", &TAdType::max_turns_can_run),
    // Cost overrides: the count, then each cost and its unit's name.
    TAdTypeField::KeyedList<&TAdType::broadcastCosts, links::TUnitByName>("broadcastCosts", FigureRange),
    TAdTypeField::Float("broadcast_cost_default", &TAdType::broadcast_cost_default, FigureRange),
    TAdTypeField::Float("population", &TAdType::population, FigureRange),
    TAdTypeField::Float("broadcast_cost_universal_political_unit", &TAdType::broadcast_cost_universal_political_unit,
                        FigureRange),
};

}  // namespace

void TAdType::Save(TStringList& lines) const { SaveFields(lines, *this, AdTypeFields); }

// The root travels in the cursor as context, because the broadcastCosts entries are saved by unit
// name and must be turned back into units.
int TAdType::Load(const TStringList& lines, int i, TPoliticalUnit* root)
{
    TAdTypeCursor in(lines, i, root);
    LoadFields(in, *this, AdTypeFields);
    return in.Index();
}

// Dropping null here keeps the list free of null entries, which FindById, Save and the other walks
// rely on when they use each kind unchecked.
void TAdTypes::Add(std::unique_ptr<TAdType> kind)
{
    if (kind) kinds_.push_back(std::move(kind));
}

TAdType* TAdTypes::Get(int index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return kinds_[static_cast<std::size_t>(index)].get();
}

// If two kinds share an id, the one added first is returned.
TAdType* TAdTypes::FindById(std::string_view id) const
{
    for (const auto& kind : kinds_)
        if (kind->id == id) return kind.get();
    return nullptr;
}

// With three kinds, the one after index 2 is (2 + 1) % 3 = 0. Kinds are compared by address, so
// the copy a loaded campaign owns counts as not listed and gives the first kind, as null does.
TAdType* TAdTypes::GetNext(const TAdType* kind) const
{
    if (kinds_.empty()) return nullptr;
    for (std::size_t k = 0; k < kinds_.size(); ++k)
        if (kinds_[k].get() == kind) return kinds_[(k + 1) % kinds_.size()].get();
    return kinds_.front().get();
}

// Only the upper end is limited: 120 becomes 100. TAdCampaign copies its chance straight from the
// record, without this cap.
int TAdTypes::GetHighlySuccessfulChance(const TAdType* kind, int qualityIndex) const
{
    if (!kind) return 0;
    const AdQualityStruct* quality = kind->GetQuality(qualityIndex);
    if (!quality) return 0;
    return quality->chance_highly_successful > 100 ? 100 : quality->chance_highly_successful;
}

void TAdTypes::Save(TStringList& lines) const
{
    TLineWriter(lines).Int(Count());
    for (const auto& kind : kinds_) kind->Save(lines);
}

// Appends to the kinds already held. The minimum of 13 lines per kind is the quality count, 3
// texts, the flag, 4 whole numbers, the override count and 3 prices.
int TAdTypes::Load(const TStringList& lines, int i, TPoliticalUnit* root)
{
    TLineCursor in(lines, i);
    // A kind takes at least thirteen lines.
    const int count = in.Count(13);
    for (int k = 0; k < count; ++k) {
        auto kind = std::make_unique<TAdType>();
        in.Nested([&](const TStringList& all, int at) { return kind->Load(all, at, root); });
        kinds_.push_back(std::move(kind));
    }
    return in.Index();
}
