/** @file The large pictures: start and splash art, screen backgrounds, logos, strips and small badges. */
#pragma once

#include <QImage>
#include <QString>

namespace assetgen {

/** A named picture of the skin (see asset_inventory.txt for the names), w x h. */
QImage MakeArt(const QString& id, int w, int h, QString& error);

/** Issue symbols not in the button set (health, jobs, education, ...); null when unknown. */
QImage IssueSymbol(const QString& name, int w, int h);
/** A coloured disc with a letter, on the colour key. */
QImage LetterBadge(const QString& letter, int w, int h, int index);
/** The scenario's picture on the selection screen: its map, name and year. */
QImage ScenarioPoster(const QString& name, const QImage& mapThumb, int w, int h);

}  // namespace assetgen
