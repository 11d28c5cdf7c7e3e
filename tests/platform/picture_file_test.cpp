/** @file Picture files: a BMP that holds fewer pixels than its header declares is refused. */
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "platform/bmp_files.h"
#include "platform/picture_file.h"

namespace {

std::string Saved(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

TEST(PictureFile, ABmpShortOfWhatItsHeaderDeclaresIsRefused)
{
    for (const bmp_files::TCase& c : bmp_files::CutShort()) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(BmpFallsShort(c.bytes));
        QImage picture(4, 4, QImage::Format_RGB32);
        EXPECT_EQ(DecodePicture(c.bytes, picture), TPictureFault::CutShort);
        EXPECT_TRUE(picture.isNull());
    }
}

// Whole files of every kind the decoder writes, and ones made by hand as other writers make
// them, load as they are; the same files one byte short are refused.
TEST(PictureFile, WholeBmpsOfEveryKindLoadAndOneByteLessIsRefused)
{
    struct TWhole {
        std::string what;
        std::string bytes;
        QImage expected;
    };
    std::vector<TWhole> cases;
    QImage handMade(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) handMade.setPixel(x, y, qRgb(0, 16 * y, 16 * x));
    cases.push_back({"hand-made 24-bit", bmp_files::Whole(), handMade});
    // An end-of-bitmap mark after one run of four: the rest is the palette's first colour.
    QImage earlyEnd(16, 16, QImage::Format_RGB32);
    earlyEnd.fill(bmp_files::PaletteColour(0));
    for (int x = 0; x < 4; ++x) earlyEnd.setPixel(x, 15, bmp_files::PaletteColour(1));
    cases.push_back({"run-length coded, ending early", bmp_files::Make(16, 16, 8, bmp_files::Rle8, std::string("\x04\x01\x00\x01", 4), 256), earlyEnd});
    QImage pattern(13, 7, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x) pattern.setPixel(x, y, qRgb(19 * x, 36 * y, (x * y) & 1 ? 255 : 0));
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8, QImage::Format_Mono}) {
        const QImage image = pattern.convertToFormat(format);
        cases.push_back({"written from format " + std::to_string(static_cast<int>(format)), Saved(image),
                         image.convertToFormat(QImage::Format_RGB32)});
    }
    for (const TWhole& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(BmpFallsShort(c.bytes));
        QImage picture;
        ASSERT_EQ(DecodePicture(c.bytes, picture), TPictureFault::None);
        EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), c.expected);
        const std::string shorter = c.bytes.substr(0, c.bytes.size() - 1);
        EXPECT_TRUE(BmpFallsShort(shorter));
        EXPECT_EQ(DecodePicture(shorter, picture), TPictureFault::CutShort);
    }
}

}  // namespace
