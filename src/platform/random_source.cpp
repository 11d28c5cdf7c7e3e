/** @file The game's one source of randomness. */
#include "platform/random_source.h"

#include "platform/date_time.h"

// Produces the game's random numbers from a seeded 32-bit generator, or from a replacement
// installed over it. Seed and Refill maintain the generator's word table, while RandomSource picks
// the source in force. ordinaryInUse must change together with the installed source: it is null
// while a replacement is in place.
void TSeededRandom::Seed(std::uint32_t seed)
{
    state_[0] = seed;
    for (std::size_t i = 1; i < StateSize; ++i) {
        const std::uint32_t previous = state_[i - 1];
        state_[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
    }
    // Marks the whole table as used up, the opposite of the 0 that Refill leaves.
    next_ = StateSize;
}

void TSeededRandom::Refill()
{
    constexpr std::size_t Shift = 397;
    constexpr std::uint32_t Upper = 0x80000000u;
    constexpr std::uint32_t Lower = 0x7fffffffu;
    constexpr std::uint32_t Twist = 0x9908b0dfu;
    const auto mix = [](std::uint32_t high, std::uint32_t low, std::uint32_t far) {
        const std::uint32_t y = (high & Upper) | (low & Lower);
        // Subtracting the low bit from 0 gives all ones for odd y and zero for even, so Twist is
        // applied without a branch.
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & Twist);
    };
    // Runs of a multiple of four words, so that the compiler takes four at a time; each word
    // reads only words not yet remade or remade at least 227 places before it.
    constexpr std::size_t FirstRun = (StateSize - Shift) / 4 * 4;
    std::size_t i = 0;
    for (; i < FirstRun; ++i) state_[i] = mix(state_[i], state_[i + 1], state_[i + Shift]);
    for (; i < StateSize - Shift; ++i) state_[i] = mix(state_[i], state_[i + 1], state_[i + Shift]);
    // From here the far word wraps round to ones already remade: i = 227 reads state_[0].
    for (; i < StateSize - 1; ++i) state_[i] = mix(state_[i], state_[i + 1], state_[i + Shift - StateSize]);
    state_[StateSize - 1] = mix(state_[StateSize - 1], state_[0], state_[Shift - 1]);
    next_ = 0;
}

int TScriptedRandom::Next31()
{
    if (values_.empty()) return fallback_.Next31();
    const int value = values_.front();
    values_.pop_front();
    // A negative scripted value is used up like any other but comes out as 0.
    return value < 0 ? 0 : value;
}

TSeededRandom* random_source_detail::ordinaryInUse = nullptr;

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
    if (Installed()) return *Installed();
    random_source_detail::ordinaryInUse = &OrdinarySource();
    return OrdinarySource();
}

std::unique_ptr<TRandomSource> SetRandomSource(std::unique_ptr<TRandomSource> source)
{
    std::unique_ptr<TRandomSource> previous = std::move(Installed());
    Installed() = std::move(source);
    random_source_detail::ordinaryInUse = Installed() ? nullptr : &OrdinarySource();
    return previous;
}

void Randomize(std::uint32_t seed)
{
    // Destroys any replacement, so references to it from RandomSource() dangle afterwards.
    Installed().reset();
    OrdinarySource().Seed(seed);
    random_source_detail::ordinaryInUse = &OrdinarySource();
}

void RandomizeWithTimeOfDay()
{
    Randomize(TimeOfDayMilliseconds());
}
