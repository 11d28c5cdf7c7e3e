/** @file The button icons, drawn as small vector pictures in one glossy style. */
#pragma once

#include <QImage>
#include <QString>

namespace assetgen {

/**
 * Maps a picture name to its drawing: size suffixes ("_24x24", "-32x32") are dropped, "-off" and
 * "_bw" give the greyed form, "_zee" the gold column-heading form.
 */
bool NormaliseIconName(const QString& name, QString& base, bool& grey, bool& gold);
bool IsKnownIcon(const QString& name);

/** The icon on the colour key, w x h; `on` is the hover face (brighter, with a gold rim). */
QImage MakeIcon(const QString& name, int w, int h, bool on, QString& error);

}  // namespace assetgen
