/** @file The asset generator: lays out every picture, sound, text and scenario file in the program folder. */
#include "art.h"
#include "icons.h"
#include "image_io.h"
#include "inventory.h"
#include "scenario_art.h"
#include "skin.h"
#include "sounds.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>
#include <set>

using namespace assetgen;

namespace {

// Used both to make the samples and to write the WAV header; the two must agree or sounds would
// play at the wrong speed.
constexpr int SampleRate = 22050;

// Ends the process with status 1, so code after a call can rely on the check having passed. Files
// already written stay in place.
void Fail(const QString& message)
{
    std::fprintf(stderr, "hustings_assetgen: %s\n", qPrintable(message));
    std::exit(1);
}

// Copies the files below `from`, keeping their subfolders, and stops at the first one that fails.
// Files in `to` that have no counterpart in the source are left alone.
bool CopyTree(const QString& from, const QString& to, QString& error)
{
    const QString root = QDir(from).absolutePath();
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The path below the root is carried over: "img/a.png" under `from` lands at "img/a.png"
        // under `to`.
        const QString dst = to + "/" + QDir(root).relativeFilePath(src);
        MakeParentFolder(dst);
        // QFile::copy refuses to overwrite, so a second run into the same folder would fail
        // without this.
        QFile::remove(dst);
        if (!QFile::copy(src, dst)) {
            error = "cannot copy " + src;
            return false;
        }
    }
    return true;
}

/** The program's pointers: a neon arrow (ordinary and over buttons) and a busy ring. */
QImage CursorPicture(const QString& base)
{
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (base == "to_neon") {
        p.setPen(QPen(QColor(96, 220, 255), 3));
        p.drawEllipse(QPointF(16, 16), 10, 10);
        p.setPen(QPen(palette::GoldLight, 3));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this
        // gold third of the ring starts at the top and runs down the left side.
        p.drawArc(QRectF(6, 6, 20, 20), 90 * 16, 120 * 16);
        return img;
    }
    // The base name alone picks the picture; a name that matches neither test gets the ordinary
    // blue arrow.
    const bool hot = base == "neon_arrow_on2";
    QPainterPath arrow;
    // The tip sits at (1, 1). The hot spot is not taken from here but from the inventory argument,
    // so moving the tip means changing that too.
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 23);
    arrow.lineTo(7, 18);
    arrow.lineTo(11, 27);
    arrow.lineTo(15, 25);
    arrow.lineTo(11, 16);
    arrow.lineTo(19, 16);
    arrow.closeSubpath();
    const QColor glow = hot ? palette::GoldLight : QColor(96, 220, 255);
    // The outline is drawn twice: first a wide, faint stroke with no fill for the glow, then a
    // thin solid one with the dark fill over it. The other order would veil the sharp edge.
    p.setPen(QPen(QColor(glow.red(), glow.green(), glow.blue(), 90), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arrow);
    p.setPen(QPen(glow, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(hot ? QColor(70, 50, 10) : QColor(10, 24, 60));
    p.drawPath(arrow);
    return img;
}

/** A Windows cursor file (one 32-bit entry with its AND mask), so Qt's icon reader can load it. */
bool WriteCur(const QImage& argb, int hx, int hy, const QString& path)
{
    // Cursor pixels are stored with straight alpha, while the pictures are painted premultiplied.
    const QImage img = argb.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    QByteArray dib;
    auto u16 = [](QByteArray& b, int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    auto u32 = [&](QByteArray& b, uint32_t v) {
        u16(b, int(v & 0xFFFF));
        u16(b, int(v >> 16));
    };
    u32(dib, 40);
    u32(dib, uint32_t(w));
    // The format counts the colour rows and the mask rows together, so a 32 x 32 cursor states a
    // height of 64.
    u32(dib, uint32_t(h * 2));
    u16(dib, 1);
    u16(dib, 32);
    u32(dib, 0);
    u32(dib, 0);
    u32(dib, 0);
    u32(dib, 0);
    u32(dib, 0);
    u32(dib, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            dib.append(char(qBlue(c)));
            dib.append(char(qGreen(c)));
            dib.append(char(qRed(c)));
            dib.append(char(qAlpha(c)));
        }
    // Mask rows hold one bit per pixel and are padded to four bytes: 32 pixels take 4 bytes, 33
    // take 8.
    const int maskRow = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(img.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        dib.append(row);
    }
    QByteArray out;
    // Directory header: a reserved zero, type 2 for a cursor (an icon would be 1), and one entry.
    u16(out, 0);
    u16(out, 2);
    u16(out, 1);
    out.append(char(w));
    out.append(char(h));
    out.append('\0');
    out.append('\0');
    // In a cursor entry the hot spot takes the place of an icon's plane and bit counts.
    u16(out, hx);
    u16(out, hy);
    u32(out, uint32_t(dib.size()));
    // The picture data starts after the 6-byte header and the 16-byte entry.
    u32(out, 22);
    out.append(dib);
    MakeParentFolder(path);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(out) == out.size();
}

// Splits a row into the drawing to make and whether it is the hover face. The state comes from the
// file name even when the argument names the drawing: "play-on.bmp" with no argument gives "play"
// and on = true. A final "-off" is dropped, so that file gets the plain face unless the argument
// says otherwise.
QString IconNameOf(const TAssetRow& row, bool& on)
{
    QString name = QFileInfo(row.path).completeBaseName();
    on = false;
    if (name.endsWith("-on")) {
        on = true;
        name.chop(3);
    } else if (name.endsWith("-off")) {
        name.chop(4);
    }
    QString drawing = row.arg.isEmpty() ? name : row.arg;
    // The mark overrides the file name: "play-on.bmp" with the argument "play:unlit" gives "play"
    // and on = false.
    if (drawing.endsWith(":unlit")) {  // a hover picture that must look like the normal one
        drawing.chop(6);
        on = false;
    }
    return drawing;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so this must come first. The
    // offscreen default lets the tool run without a display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString source;
    QString inventoryFile;
    QString out;
    QString review;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        // An option given last without a value gets an empty string, which the check after the
        // loop refuses for the three required ones.
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == "--source")
            source = next, ++i;
        else if (a == "--inventory")
            inventoryFile = next, ++i;
        else if (a == "--out")
            out = next, ++i;
        else if (a == "--png")
            review = next, ++i;
        else
            Fail("usage: hustings_assetgen --source <repository> --inventory <file> --out <program folder> "
                 "[--png <folder for PNG copies to look at>]");
    }
    // Tested before the paths are made absolute, since an empty path would turn into the current
    // folder.
    if (source.isEmpty() || inventoryFile.isEmpty() || out.isEmpty())
        Fail("--source, --inventory and --out are required");
    source = QDir(source).absolutePath();
    out = QDir(out).absolutePath();

    QString error;
    const std::vector<TAssetRow> rows = ReadInventory(inventoryFile, error);
    // An empty result has two causes: `error` is filled when the file could not be read or parsed,
    // and empty when it simply held no rows.
    if (rows.empty())
        Fail(error.isEmpty() ? "empty inventory" : error);

    // Text files, the game's own pages and scenarios first: the scenario pictures are drawn from
    // the copied folders.
    if (!CopyTree(source + "/assets/text", out + "/text", error) || !CopyTree(source + "/assets/help", out + "/help", error))
        Fail(error);
    // Scenario pictures not yet matched by an inventory row. The names must be spelled as in the
    // inventory, relative to the program folder, or the rows below cannot strike them off.
    std::set<QString> made;
    const QDir scenarios(source + "/scenarios");
    for (const QString& name : scenarios.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString from = scenarios.filePath(name);
        // A folder without this file is not treated as a scenario and nothing from it is copied.
        if (!QFileInfo::exists(from + "/scenario.xml"))
            continue;
        const QString to = out + "/scenarios/" + name;
        if (!CopyTree(from, to, error))
            Fail(error);
        QStringList written;
        if (!MakeScenarioArt(from, source + "/assets/maps/" + name + ".coast", to, out, written, error))
            Fail("scenario " + name + ": " + error);
        for (const QString& w : written)
            made.insert(w);
    }

    // Branches that fill `image` fall through to the shared checks and the BMP writing below; the
    // others finish their own work and continue.
    for (const TAssetRow& row : rows) {
        const QString path = out + "/" + row.path;
        QImage image;
        if (row.kind == "frame-tile") {
            image = FrameTile(row.width, row.height);
        } else if (row.kind == "background-tile") {
            image = BackgroundTile(row.width, row.height);
        } else if (row.kind == "icon") {
            bool on = false;
            const QString name = IconNameOf(row, on);
            image = MakeIcon(name, row.width, row.height, on, error);
        } else if (row.kind == "caption") {
            image = CaptionButton(row.width, row.height, row.arg, row.path.endsWith("-on.bmp"));
        } else if (row.kind == "blank") {
            image = QImage(row.width, row.height, QImage::Format_RGB32);
            image.fill(KeyColour);
        } else if (row.kind == "art") {
            image = MakeArt(row.arg, row.width, row.height, error);
        } else if (row.kind == "cursor") {
            const QString base = QFileInfo(row.path).completeBaseName();
            // The argument is "x,y"; a missing or unreadable part counts as 0. It matters just for
            // ".cur" files, as the PNG form stores no hot spot.
            const QStringList hot = row.arg.split(',');
            const QImage cursor = CursorPicture(base);
            const bool ok = row.path.endsWith(".cur") ? WriteCur(cursor, hot.value(0).toInt(), hot.value(1).toInt(), path)
                                                      : (MakeParentFolder(path) && cursor.save(path, "PNG"));
            if (!ok)
                Fail("cannot write " + path);
            continue;
        } else if (row.kind == "wav") {
            // For sounds the width column holds the length in milliseconds.
            const std::vector<float> samples = MakeSound(row.arg, row.width, SampleRate, error);
            if (samples.empty() || !WriteWav(samples, SampleRate, path))
                Fail(row.path + ": " + (error.isEmpty() ? "cannot write" : error));
            continue;
        } else if (row.kind == "copy" || row.kind == "scenario") {
            // These files were laid out before this loop, so here they need only exist. Striking
            // the path from `made` does nothing for files that were not drawn for a scenario.
            if (!QFileInfo::exists(path))
                Fail(row.path + " was not laid out");
            made.erase(row.path);
            continue;
        } else if (row.kind == "page-picture") {
            continue;  // made from pictures written above, once they all are
        } else {
            Fail(row.path + ": unknown kind " + row.kind);
        }
        // Checked before the size, so that a failed drawing reports its own error and not a size
        // of 0 x 0.
        if (image.isNull())
            Fail(row.path + ": " + error);
        // Catches drawings whose size differs from the one the inventory promises.
        if (image.width() != row.width || image.height() != row.height)
            Fail(row.path + QString(": drawn %1 x %2").arg(image.width()).arg(image.height()));
        if (!WriteBmp24(image, path))
            Fail("cannot write " + path);
        if (!review.isEmpty()) {
            // Folders are folded into one flat name: "a/b.bmp" becomes "a_b.png". The copy of the
            // path is needed because replace() changes the string in place.
            const QString png = review + "/" + QString(row.path).replace('/', '_').replace(".bmp", ".png");
            MakeParentFolder(png);
            image.save(png, "PNG");
        }
    }
    // The pages' copies of the game's pictures: PNG, with the colour the game keys out (that of the
    // bottom-left pixel) made transparent, so a browser shows them as the windows do.
    for (const TAssetRow& row : rows) {
        // A second pass, because the picture named in the argument may stand further down the
        // inventory than the page that uses it.
        if (row.kind != "page-picture")
            continue;
        const QString from = out + "/" + row.arg;
        // The format must have an alpha channel, or the transparent pixels set below would stay
        // opaque.
        QImage image = QImage(from).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            Fail(row.path + ": cannot read " + row.arg);
        if (image.width() != row.width || image.height() != row.height)
            Fail(row.path + QString(": %1 is %2 x %3").arg(row.arg).arg(image.width()).arg(image.height()));
        // Read once before the loop, which clears this very pixel as well. The match is exact, so
        // a shade one step away stays visible.
        const QRgb key = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == key)
                    image.setPixel(x, y, qRgba(0, 0, 0, 0));
        const QString to = out + "/" + row.path;
        if (!MakeParentFolder(to) || !image.save(to, "PNG"))
            Fail("cannot write " + row.path);
    }
    // Every scenario picture must be in the inventory too, so the size check covers it.
    for (const QString& extra : made)
        Fail(extra + " is made for a scenario but missing from the inventory");
    if (!review.isEmpty()) {
        for (const TAssetRow& row : rows) {
            if (row.kind != "scenario" || !row.path.endsWith(".bmp"))
                continue;
            // Scenario pictures skip the drawing loop's PNG step, so their copies are made here
            // from the finished bitmaps.
            QImage img(out + "/" + row.path);
            img.save(review + "/" + QString(row.path).replace('/', '_').replace(".bmp", ".png"), "PNG");
        }
    }
    return 0;
}
