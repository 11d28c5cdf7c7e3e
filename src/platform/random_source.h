/** @file The game's one source of randomness. */
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>

/** A source of non-negative 31-bit integers. */
class TRandomSource {
public:
    virtual ~TRandomSource() = default;
    /** The next value in 0 .. 2^31 - 1. */
    virtual int Next31() = 0;
};

/** The ordinary source: a Mersenne twister, seedable. */
class TSeededRandom : public TRandomSource {
public:
    explicit TSeededRandom(std::uint32_t seed = 1);
    void Seed(std::uint32_t seed);
    int Next31() override;

private:
    std::mt19937 engine_;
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
