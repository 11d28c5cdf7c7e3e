/** @file The large pictures: start and splash art, screen backgrounds, logos, the winner's pictures; every picture by its id. */
#pragma once

#include <QImage>
#include <QString>

namespace assetgen {

/** A named picture of the skin (see asset_inventory.txt for the names), w x h. */
QImage MakeArt(const QString& id, int w, int h, QString& error);

/** The scenario's picture on the selection screen: its map, name and year. */
QImage ScenarioPoster(const QString& name, const QImage& mapThumb, int w, int h);

}  // namespace assetgen
