/** @file Bitmaps. */
#include "platform/ui/bitmap.h"

#include <mutex>
#include <optional>
#include <set>

#include <QPainter>
#include <QString>

#include "platform/files.h"
#include "platform/picture_file.h"
#include "platform/sinks.h"
#include "platform/ui/canvas.h"

namespace {

// Keeps each picture as one Format_RGB32 image, the layout that the canvas's direct line writes
// rely on. Images from outside pass through ToRgb32, which flattens transparency onto white, while
// sizes and fills create that format directly. A canvas is made on demand and points at the
// bitmap's own image_, so loading and resizing assign into image_ instead of replacing the object.
// LoadPictureOrBlank builds on LoadFromFile and shares a set of already reported names with the
// reset function.
QImage ToRgb32(const QImage& image)
{
    if (image.isNull()) return image;
    if (image.format() == QImage::Format_RGB32) return image;
    if (image.hasAlphaChannel()) {
        // Pixels that are see-through in the file become white, as on a fresh bitmap.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        return flat;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

std::set<std::string>& ReportedPictures()
{
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TColor fill)
    : image_(std::max(0, width), std::max(0, height), QImage::Format_RGB32)
{
    image_.fill(ToQRgb(fill));
}

TBitmap::TBitmap(const QImage& image) : image_(ToRgb32(image)) {}

TBitmap::~TBitmap() = default;

// canvas_ is left out on purpose: a canvas points at the image_ of the bitmap that made it, so the
// copy starts without one and makes its own in Canvas().
TBitmap::TBitmap(const TBitmap& other)
    : Transparent(other.Transparent), image_(other.image_), transparentColour_(other.transparentColour_)
{
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this != &other) {
        image_ = other.image_;
        Transparent = other.Transparent;
        transparentColour_ = other.transparentColour_;
        // The canvas keeps pointing at image_, which is the same object after the copy.
    }
    return *this;
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // A null image goes on even when the size matches. Otherwise the content is redrawn at the top
    // left: going from 4 by 4 to 6 by 3 keeps the upper three rows and adds two white columns on
    // the right.
    if (width == Width() && height == Height() && !image_.isNull()) return;
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = resized;
}

namespace {

/**
 * A picture file's image, read only from a regular file (a pipe named like a picture never
 * blocks); null when the file holds no whole picture.
 */
QImage ReadImageFile(const std::string& path)
{
    QImage image;
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (bytes) DecodePicture(*bytes, image);
    return image;
}

}  // namespace

bool TBitmap::LoadFromFile(const std::string& path)
{
    QImage loaded = ReadImageFile(path);
    if (loaded.isNull()) {
        const std::string folder = ExtractFilePath(path);
        // The search runs only after the name as written gave no picture. A bare file name has an
        // empty folder part, which becomes the current folder.
        const auto found = ResolveInFolder(folder.empty() ? "." : folder, ExtractFileName(path));
        if (found) loaded = ReadImageFile(*found);
    }
    if (loaded.isNull()) return false;
    // Assigned only once a whole picture was decoded, so a failed load leaves the old one in
    // place.
    image_ = ToRgb32(loaded);
    return true;
}

bool TBitmap::SaveToFile(const std::string& path) const
{
    return !image_.isNull() && image_.save(QString::fromStdString(path));
}

TColor TBitmap::Pixel(int x, int y) const
{
    if (image_.isNull() || x < 0 || y < 0 || x >= Width() || y >= Height()) return clNone;
    return FromQRgb(image_.pixel(x, y));
}

void TBitmap::SetPixel(int x, int y, TColor colour)
{
    if (image_.isNull() || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    image_.setPixel(x, y, ToQRgb(colour));
}

TColor TBitmap::TransparentColor() const
{
    // clDefault marks "no explicit colour". The automatic one is read afresh on each call, so it
    // follows later changes to the corner pixel; in a picture 16 high that is (0, 15).
    if (transparentColour_ != clDefault) return transparentColour_;
    if (Empty()) return clNone;
    return Pixel(0, Height() - 1);
}

TCanvas& TBitmap::Canvas()
{
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(&image_);
    return *canvas_;
}

TBitmap LoadPictureOrBlank(const std::string& path, int expectedWidth, int expectedHeight)
{
    TBitmap picture;
    if (picture.LoadFromFile(path)) return picture;
    static std::mutex guard;
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(guard);
        // insert reports true only the first time a path is added. The lock covers just this step,
        // so it is not held while the message is up.
        first = ReportedPictures().insert(path).second;
    }
    if (first) MessageSink().PlainMessage("Cannot open picture file \"" + path + "\".", "File Error", TMessageButtons::Ok);
    // The blank is made on every failed load, reported or not; an expected size of 0 by 20 gives 1
    // by 20.
    return TBitmap(expectedWidth > 0 ? expectedWidth : 1, expectedHeight > 0 ? expectedHeight : 1, clWhite);
}

void ResetMissingPictureReports()
{
    ReportedPictures().clear();
}
