/** @file The campaign map: land from the coastline, divided among the constituencies' fill positions. */
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

namespace assetgen {

/** A constituency's fill position and the province it belongs to. */
struct TMapSeed {
    int x = 0;
    int y = 0;
    int region = 0;
    QString unit;
};

/** Reads a ".coast" file: "polygon <name>" lines, each followed by "x y" points. */
bool ReadCoast(const QString& file, std::vector<std::vector<QPointF>>& polygons, QString& error);

/**
 * Divides the land among the seeds (a Voronoi partition in smoothly warped coordinates, so the
 * borders wander like real ones) and draws it: constituency borders one pixel, province borders
 * and the coast in pure black, the land plain, the sea blue.
 */
class TMapMaker {
public:
    static constexpr int Width = 501;
    static constexpr int Height = 381;

    bool Build(const std::vector<std::vector<QPointF>>& coast, const std::vector<TMapSeed>& seeds, QString& error);
    QImage Render() const;
    /** The map in province colours, scaled down (for the scenario picture). */
    QImage Thumbnail(int w, int h, const std::vector<QColor>& regionColours) const;

private:
    std::vector<TMapSeed> seeds_;
    std::vector<int> label_;
    std::vector<char> border_;
};

}  // namespace assetgen
