/** @file The game's one source of randomness. */
#include "platform/random_source.h"

#include "platform/date_time.h"

TSeededRandom::TSeededRandom(std::uint32_t seed) : engine_(seed) {}

void TSeededRandom::Seed(std::uint32_t seed)
{
    engine_.seed(seed);
}

int TSeededRandom::Next31()
{
    return static_cast<int>(engine_() >> 1);
}

int TScriptedRandom::Next31()
{
    if (values_.empty()) return fallback_.Next31();
    const int value = values_.front();
    values_.pop_front();
    return value < 0 ? 0 : value;
}

namespace {

TSeededRandom& OrdinarySource()
{
    static TSeededRandom source(1);
    return source;
}

// The installed replacement, if any; the ordinary source otherwise.
std::unique_ptr<TRandomSource>& Installed()
{
    static std::unique_ptr<TRandomSource> installed;
    return installed;
}

}  // namespace

TRandomSource& RandomSource()
{
    return Installed() ? *Installed() : OrdinarySource();
}

std::unique_ptr<TRandomSource> SetRandomSource(std::unique_ptr<TRandomSource> source)
{
    std::unique_ptr<TRandomSource> previous = std::move(Installed());
    Installed() = std::move(source);
    return previous;
}

void Randomize(std::uint32_t seed)
{
    Installed().reset();
    OrdinarySource().Seed(seed);
}

void RandomizeWithTimeOfDay()
{
    Randomize(TimeOfDayMilliseconds());
}
