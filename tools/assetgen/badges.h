/** @file The small pictures: check boxes, strength marks, icon strips, ballot marks, the padlock, map flags, issue and letter badges. */
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace assetgen {

/** A check box, ticked or empty, flattened onto the skin's night colour. */
QImage Checkbox(int w, int h, bool checked);
/** Six 14 x 14 strength marks: bars 1-3, a lock, a filled star, an empty star. */
QImage StrengthIcons(int w, int h);
/** The named button icons side by side, one cell each, on the key colour. */
QImage IconStrip(const QStringList& names, int cell, int h);
/** The ballot mark: a black box whose check mark leaves (6, 7) and (8, 12) inside, on the key colour. */
QImage BallotCheck(int w, int h);
/** A red ballot cross, finished as an icon. */
QImage BallotCross(int w, int h);
/** A gold padlock, flattened onto the skin's night colour. */
QImage Padlock(int w, int h);
/** The map pennants (leader blue, running mate red) on white, which the map copies as transparent. */
QImage MapFlag(int w, int h, const QColor& colour);

/** Issue symbols not in the button set (health, jobs, education, ...); null when unknown. */
QImage IssueSymbol(const QString& name, int w, int h);
/** A coloured disc with a letter, on the colour key. */
QImage LetterBadge(const QString& letter, int w, int h, int index);

}  // namespace assetgen
