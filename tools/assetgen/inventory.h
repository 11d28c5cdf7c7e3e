/** @file The asset inventory: every file the program reads, with its size and how it is made. */
#pragma once

#include <QString>

#include <vector>

namespace assetgen {

/** One row of asset_inventory.txt: "path | width | height | kind | argument". */
struct TAssetRow {
    QString path;    ///< relative to the program folder
    int width = -1;  ///< pixels for pictures, milliseconds for sounds, -1 when not applicable
    int height = -1;
    QString kind;
    QString arg;
};

/** Reads the inventory; malformed lines are reported in `error` and make the result empty. */
std::vector<TAssetRow> ReadInventory(const QString& file, QString& error);

}  // namespace assetgen
