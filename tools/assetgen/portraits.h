/** @file Candidates' and past leaders' portraits, drawn from a name so each face stays the same. */
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace assetgen {

struct TPortraitStyle {
    bool female = false;
    QColor suit{40, 50, 80};
    QColor backdrop{60, 80, 130};
    QColor badge;        ///< a party rosette on the lapel; invalid = none
    int age = 1;         ///< 0 young, 1 middle-aged, 2 old
    bool sepia = false;  ///< old photographs
};

/** The portrait of the person named `key` (the name fixes the face). */
QImage MakePortrait(const QString& key, int w, int h, const TPortraitStyle& style);

}  // namespace assetgen
