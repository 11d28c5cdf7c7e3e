/** @file Writing pictures as 24-bit Windows bitmaps and sounds as PCM wave files. */
#include "image_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Both file formats store numbers low byte first. Bits above the low 16 are dropped, so 0x12345 is
// written as 45 23.
void PutU16(QByteArray& out, uint32_t v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void PutU32(QByteArray& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// QFile does not create folders, so the folder comes first. A short write counts as failure too.
bool WriteBytes(const QByteArray& bytes, const QString& path)
{
    if (!MakeParentFolder(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

}  // namespace

bool MakeParentFolder(const QString& path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

bool WriteBmp24(const QImage& image, const QString& path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and round up to 16.
    const int rowBytes = (w * 3 + 3) & ~3;
    const uint32_t pixelBytes = uint32_t(rowBytes) * uint32_t(h);
    QByteArray out;
    out.reserve(int(54 + pixelBytes));
    out.append("BM");
    // The 54 bytes are a 14-byte file header and a 40-byte picture header; a 5 x 2 picture adds 2
    // x 16 pixel bytes, giving 86.
    PutU32(out, 54 + pixelBytes);
    PutU32(out, 0);
    PutU32(out, 54);
    PutU32(out, 40);
    PutU32(out, uint32_t(w));
    PutU32(out, uint32_t(h));
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0);
    PutU32(out, pixelBytes);
    PutU32(out, 2835);
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    // A positive height in the header means the bottom row is stored first, so the loop must run
    // upwards or the picture would be flipped.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        int written = 0;
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            written += 3;
        }
        for (; written < rowBytes; ++written)
            out.append('\0');
    }
    return WriteBytes(out, path);
}

bool WriteWav(const std::vector<float>& samples, int sampleRate, const QString& path)
{
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    PutU32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, uint32_t(sampleRate));
    PutU32(out, uint32_t(sampleRate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    out.append("data");
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Clipping comes before the conversion: 1.5 becomes 32767 instead of overflowing 16 bits.
        // The lowest value written is -32767.
        const float c = std::clamp(s, -1.0f, 1.0f);
        const auto v = int16_t(std::lround(c * 32767.0f));
        PutU16(out, uint16_t(v));
    }
    return WriteBytes(out, path);
}

QImage FlattenOnKey(const QImage& argb, const QColor& matte)
{
    // The blend below needs colours not yet multiplied by alpha; premultiplied ones would be
    // darkened twice.
    const QImage src = argb.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    const QRgb key = KeyColour.rgb();
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a < 128) {
                o[x] = key;
                continue;
            }
            // Weighted by coverage: at alpha 128 a channel of 200 over a matte of 20 gives (25600
            // + 2540) / 255 = 110.
            auto mix = [a](int c, int m) { return (c * a + m * (255 - a)) / 255; };
            QRgb c = qRgb(mix(qRed(in[x]), matte.red()), mix(qGreen(in[x]), matte.green()),
                          mix(qBlue(in[x]), matte.blue()));
            if (c == key)  // never let artwork turn into the key by accident
                c = qRgb(254, 0, 254);
            o[x] = c;
        }
    }
    return out;
}

}  // namespace assetgen
