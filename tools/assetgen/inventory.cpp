/** @file The asset inventory: every file the program reads, with its size and how it is made. */
#include "inventory.h"

#include <QFile>
#include <QTextStream>

namespace assetgen {

std::vector<TAssetRow> ReadInventory(const QString& file, QString& error)
{
    std::vector<TAssetRow> rows;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = "cannot open " + file;
        return {};
    }
    QTextStream text(&in);
    int lineNo = 0;
    while (!text.atEnd()) {
        const QString line = text.readLine().trimmed();
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNo;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList cells = line.split('|');
        if (cells.size() < 4) {
            error = QString("%1:%2: expected path | width | height | kind [| argument]").arg(file).arg(lineNo);
            return {};
        }
        TAssetRow row;
        row.path = cells[0].trimmed();
        bool okW = true;
        bool okH = true;
        const QString w = cells[1].trimmed();
        const QString h = cells[2].trimmed();
        // A dash means no size and leaves the flag true; text that is not a number, or an empty
        // cell, clears it and the row is refused below.
        row.width = w == "-" ? -1 : w.toInt(&okW);
        row.height = h == "-" ? -1 : h.toInt(&okH);
        row.kind = cells[3].trimmed();
        // Further bars belong to the argument: the cells "x" and "y" after the kind are joined
        // back into "x|y".
        if (cells.size() > 4)
            row.arg = cells.mid(4).join('|').trimmed();
        if (!okW || !okH || row.path.isEmpty() || row.kind.isEmpty()) {
            error = QString("%1:%2: bad row").arg(file).arg(lineNo);
            return {};
        }
        rows.push_back(row);
    }
    // A file with no rows also gives an empty result, but leaves `error` untouched.
    return rows;
}

}  // namespace assetgen
