/** @file The program's sounds, synthesised: clicks, swooshes, drums, stings, jingles and crowds. */
#pragma once

#include <QString>

#include <vector>

namespace assetgen {

/** Mono samples in -1..1 of the named sound, exactly `milliseconds` long. */
std::vector<float> MakeSound(const QString& id, int milliseconds, int rate, QString& error);

}  // namespace assetgen
