/** @file Writing pictures as 24-bit Windows bitmaps and sounds as PCM wave files. */
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace assetgen {

/** The colour-key background of every masked picture. */
inline const QColor KeyColour(255, 0, 255);

/** Writes the picture as an uncompressed 24-bit bottom-up BMP, creating the folder. */
bool WriteBmp24(const QImage& image, const QString& path);

/** Writes 16-bit mono PCM samples (-1..1, clipped) as a WAV file, creating the folder. */
bool WriteWav(const std::vector<float>& samples, int sampleRate, const QString& path);

/** Creates the folder of a file path. */
bool MakeParentFolder(const QString& path);

/**
 * Flattens an antialiased picture with alpha onto the colour key: pixels at least half covered
 * become opaque (their soft edge blended into `matte`, the dark skin colour they are usually shown
 * on), the rest become the key colour, so masked drawing shows no pink fringe.
 */
QImage FlattenOnKey(const QImage& argb, const QColor& matte);

}  // namespace assetgen
