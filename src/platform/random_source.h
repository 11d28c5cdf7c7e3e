/** @file The game's one source of randomness. */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

/** A source of non-negative 31-bit integers. */
class TRandomSource {
public:
    virtual ~TRandomSource() = default;
    /** The next value in 0 .. 2^31 - 1. */
    virtual int Next31() = 0;
};

/**
 * The ordinary source: a seedable Mersenne twister, the standard 32-bit one (std::mt19937 gives
 * the same words for the same seed), each word halved to 31 bits.
 */
class TSeededRandom : public TRandomSource {
public:
    explicit TSeededRandom(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);
    int Next31() override { return Draw(); }
    /** Next31 without the virtual call; inline, since the round draws more than a million times. */
    int Draw()
    {
        if (next_ == StateSize) Refill();
        std::uint32_t y = state_[next_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return static_cast<int>(y >> 1);
    }

private:
    static constexpr std::size_t StateSize = 624;
    /** The next 624 words at once, as the twister makes them. */
    void Refill();
    std::array<std::uint32_t, StateSize> state_{};
    std::size_t next_ = StateSize;
};

/**
 * Tests script the draws: each Next31() takes the next value of the script (so random(n) gives
 * value mod n); when the script runs out it falls back to a fixed seeded sequence.
 */
class TScriptedRandom : public TRandomSource {
public:
    TScriptedRandom() = default;
    explicit TScriptedRandom(std::deque<int> values) : values_(std::move(values)) {}
    void Push(int value) { values_.push_back(value); }
    int Remaining() const { return static_cast<int>(values_.size()); }
    int Next31() override;

private:
    std::deque<int> values_;
    TSeededRandom fallback_{12345};
};

/** The source behind every draw of the game. */
TRandomSource& RandomSource();
/** Replaces the source (null restores the ordinary one); returns the previous one. */
std::unique_ptr<TRandomSource> SetRandomSource(std::unique_ptr<TRandomSource> source);
/** Seeds the ordinary source (and makes it current). */
void Randomize(std::uint32_t seed);
/** Seeds the ordinary source with the time of day, as the program does at start-up. */
void RandomizeWithTimeOfDay();

namespace random_source_detail {
/** The ordinary source while it is the current one; none while another is installed (or before the first draw). */
extern TSeededRandom* ordinaryInUse;
}  // namespace random_source_detail

/** RandomSource().Next31(), the ordinary source's draw taken inline. */
inline int NextRandom31()
{
    if (TSeededRandom* ordinary = random_source_detail::ordinaryInUse) return ordinary->Draw();
    return RandomSource().Next31();
}
