/** @file Picture files. */
#include "platform/picture_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace {

// The BMP's two headers: the file header (14 bytes: "BM", size, reserved, offset of the pixels)
// and the information header, whose first four bytes give its own length.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;  // 16-bit width and height, no compression
constexpr std::uint32_t InfoHeaderSize = 40;

enum : std::uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitFields = 3, BiAlphaBitFields = 6 };

std::uint32_t U16(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

std::uint32_t U32(std::string_view bytes, std::size_t at)
{
    return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

/**
 * Whether a run-length coded picture from `at` reaches its end-of-bitmap mark within the bytes.
 * Each code is two bytes: a count and a value (a run), or 0 and an escape: 0 ends a line, 1 the
 * picture, 2 moves by the next two bytes, more is that many pixels given one by one, padded to a
 * whole 16-bit word.
 */
bool RunLengthReachesItsEnd(std::string_view bytes, std::size_t at, std::uint32_t bitsPerPixel)
{
    while (at + 2 <= bytes.size()) {
        const unsigned count = static_cast<unsigned char>(bytes[at]);
        const unsigned escape = static_cast<unsigned char>(bytes[at + 1]);
        at += 2;
        if (count > 0 || escape == 0) continue;
        if (escape == 1) return true;
        if (escape == 2) {
            at += 2;
            continue;
        }
        const std::size_t given = bitsPerPixel == 8 ? escape : (escape + 1) / 2;
        at += given + (given & 1);
    }
    return false;
}

/** The fields of the information header that say how much the file must hold. */
struct TBmpLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = BiRgb;
    /** Where the colour masks and palette end: the pixels start there or at the header's offset. */
    std::uint64_t tablesEnd = 0;
};

/** The layout, or false when the header is not one the decoder reads (it refuses those itself). */
bool ReadLayout(std::string_view bytes, std::uint32_t headerSize, TBmpLayout& layout)
{
    const bool core = headerSize == CoreHeaderSize;
    if (core) {
        layout.width = U16(bytes, 18);
        layout.height = U16(bytes, 20);
        layout.bitCount = U16(bytes, 24);
    } else if (headerSize >= InfoHeaderSize) {
        layout.width = static_cast<std::int32_t>(U32(bytes, 18));
        layout.height = std::llabs(static_cast<std::int32_t>(U32(bytes, 22)));  // below 0: top row first
        layout.bitCount = U16(bytes, 28);
        layout.compression = U32(bytes, 30);
    } else {
        return false;
    }
    if (layout.width <= 0 || layout.height <= 0) return false;
    layout.tablesEnd = FileHeaderSize + headerSize;
    // Only the shortest information header leaves the colour masks to follow it.
    if (headerSize == InfoHeaderSize && layout.compression == BiBitFields) layout.tablesEnd += 12;
    if (headerSize == InfoHeaderSize && layout.compression == BiAlphaBitFields) layout.tablesEnd += 16;
    if (layout.bitCount <= 8) {
        const std::uint32_t used = core ? 0 : U32(bytes, 46);
        const std::uint64_t colours = used ? used : std::uint64_t{1} << layout.bitCount;
        if (colours > 256) return false;
        layout.tablesEnd += colours * (core ? 3 : 4);
    }
    return true;
}

}  // namespace

bool BmpFallsShort(std::string_view bytes)
{
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    if (bytes.size() < FileHeaderSize + 4) return true;
    const std::uint32_t headerSize = U32(bytes, 14);
    if (bytes.size() < FileHeaderSize + std::uint64_t{headerSize}) return true;
    TBmpLayout layout;
    if (!ReadLayout(bytes, headerSize, layout)) return false;
    // The pixels start at the header's offset, or where the tables end when the offset points into them.
    const std::uint64_t start = std::max<std::uint64_t>(layout.tablesEnd, U32(bytes, 10));
    if (start > bytes.size()) return true;
    switch (layout.compression) {
    case BiRle8:
    case BiRle4:
        if (layout.bitCount != (layout.compression == BiRle8 ? 8u : 4u)) return false;
        return !RunLengthReachesItsEnd(bytes, static_cast<std::size_t>(start), layout.bitCount);
    case BiRgb:
    case BiBitFields:
    case BiAlphaBitFields: {
        // Each row is padded to whole 32-bit words. The header's own image size is not trusted:
        // writers leave it 0, or count padding the file need not hold.
        const std::uint64_t row = (static_cast<std::uint64_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
        return bytes.size() - start < row * static_cast<std::uint64_t>(layout.height);
    }
    default:
        return false;
    }
}

TPictureFault DecodePicture(std::string_view bytes, QImage& picture, int maxSide)
{
    picture = QImage();
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return TPictureFault::Unreadable;
    if (maxSide > 0 && (size.width() > maxSide || size.height() > maxSide)) return TPictureFault::TooLarge;
    if (BmpFallsShort(bytes)) return TPictureFault::CutShort;
    // The reader's own limit on a picture's memory, which a picture made here would pass by.
    const std::int64_t bytesNeeded = std::int64_t{size.width()} * size.height() * 4;
    if (reader.allocationLimit() > 0 && bytesNeeded > std::int64_t{reader.allocationLimit()} << 20)
        return TPictureFault::Unreadable;
    QImage decoded(size, reader.imageFormat());
    if (decoded.isNull()) return TPictureFault::Unreadable;
    if (decoded.depth() <= 8) {
        decoded.fill(0u);
    } else {
        decoded.fill(QColor(Qt::white));
    }
    const uchar* const filled = decoded.constBits();
    // A decoder that made a picture of its own, rather than writing into this one, may have left
    // pixels unwritten in memory nobody filled.
    if (!reader.read(&decoded) || decoded.constBits() != filled || decoded.size() != size)
        return TPictureFault::Unreadable;
    picture = decoded;
    return TPictureFault::None;
}
