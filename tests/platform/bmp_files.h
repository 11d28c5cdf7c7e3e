/**
 * @file BMP files made byte by byte for the picture loaders' tests: whole ones, and ones that
 * stop before what their header declares.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bmp_files {

enum : std::uint32_t { Rgb = 0, Rle8 = 1, BitFields = 3 };

inline void Put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

/** The palette's colours as 0xRRGGBB: the first is a dark blue-grey, the second red, then greys. */
inline std::uint32_t PaletteColour(int index)
{
    if (index == 0) return 0x203040;
    if (index == 1) return 0xFF0000;
    return 0x010101u * static_cast<std::uint32_t>(index);
}

/**
 * A BMP with the shortest information header: `colours` palette entries, then `masks` (for bit
 * fields), then the pixel bytes as given. The header's offset points just past the tables.
 */
inline std::string Make(int width, int height, int bitCount, std::uint32_t compression, std::string_view pixels,
                        int colours = 0, std::string_view masks = {})
{
    const auto offset = static_cast<std::uint32_t>(14 + 40 + masks.size() + 4 * static_cast<std::size_t>(colours));
    std::string out = "BM";
    Put32(out, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bitCount));
    Put32(out, compression);
    Put32(out, compression == Rgb ? 0 : static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(colours));
    Put32(out, 0);
    out += masks;
    for (int k = 0; k < colours; ++k) Put32(out, PaletteColour(k));
    out += pixels;
    return out;
}

/** A whole 16 by 16, 24-bit picture: column x has blue 16 * x, row y (from the top) green 16 * y. */
inline std::string Whole()
{
    std::string pixels;
    for (int row = 15; row >= 0; --row)
        for (int x = 0; x < 16; ++x) pixels += {static_cast<char>(16 * x), static_cast<char>(16 * row), '\0'};
    return Make(16, 16, 24, Rgb, pixels);
}

struct TCase {
    const char* what;
    std::string bytes;
};

/** 16 by 16 pictures whose files end before the pixels their headers declare. */
inline std::vector<TCase> CutShort()
{
    std::string runsWithoutEnd;
    for (int row = 0; row < 16; ++row) runsWithoutEnd += std::string("\x10\x01\x00\x00", 4);  // a run, end of line
    return {
        {"24-bit with one byte of pixels", Make(16, 16, 24, Rgb, "\x55")},
        {"8-bit with one byte of pixels", Make(16, 16, 8, Rgb, "\x01", 256)},
        {"1-bit with one byte of pixels", Make(16, 16, 1, Rgb, "\xFF", 2)},
        {"run-length coded without its end mark", Make(16, 16, 8, Rle8, runsWithoutEnd, 256)},
        // The masks the header calls for are missing, so the pixel rows end 12 bytes early.
        {"32-bit bit fields without their masks", Make(16, 16, 32, BitFields, std::string(16 * 16 * 4, '\x7F'))},
        {"header only", Whole().substr(0, 54)},
        {"whole but its last byte", Whole().substr(0, Whole().size() - 1)},
    };
}

}  // namespace bmp_files
