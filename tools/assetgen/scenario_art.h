/** @file A scenario's pictures, drawn from its own files: map, emblems, portraits, issue and region pictures. */
#pragma once

#include <QString>
#include <QStringList>

namespace assetgen {

/**
 * Reads the scenario's XML in `sourceFolder` and writes its pictures into `outFolder` (the
 * scenario's folder in the program folder): map.bmp (from `coastFile` and the fill positions),
 * scenario.bmp, party_images/, party_images/candidates/, issue_images/ and region_images/ (also
 * into the scenario's background-images folder). `written` gets every file, relative to the
 * program folder.
 */
bool MakeScenarioArt(const QString& sourceFolder, const QString& coastFile, const QString& outFolder,
                     const QString& programFolder, QStringList& written, QString& error);

}  // namespace assetgen
