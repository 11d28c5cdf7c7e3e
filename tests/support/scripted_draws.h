/** @file The game's random draws scripted for one scope. */
#pragma once

#include <deque>
#include <memory>

#include "platform/random_source.h"

/** Scripts the game's random draws for one scope (random(n) gives value mod n) and restores them after. */
class TScriptedDraws {
public:
    explicit TScriptedDraws(std::deque<int> values = {})
    {
        auto script = std::make_unique<TScriptedRandom>(std::move(values));
        script_ = script.get();
        previous_ = SetRandomSource(std::move(script));
    }
    ~TScriptedDraws() { SetRandomSource(std::move(previous_)); }
    TScriptedDraws(const TScriptedDraws&) = delete;
    TScriptedDraws& operator=(const TScriptedDraws&) = delete;

    /** Adds a draw at the end of the script. */
    void Push(int value) { script_->Push(value); }
    /** Draws of the script not yet taken. */
    int Remaining() const { return script_->Remaining(); }

private:
    TScriptedRandom* script_ = nullptr;
    std::unique_ptr<TRandomSource> previous_;
};

/** Draw values for RandomChance (p x 100 > draw): one that always succeeds, one that never does. */
inline constexpr int ChanceYes = 0;
inline constexpr int ChanceNo = 9999;

/** A draw that makes RandomChance(p) succeed exactly when p x 100 > value. */
inline int Draw(double percent) { return static_cast<int>(percent * 100.0); }
