/**
 * @file Picture files: a BMP's header checked against what the file holds, and decoding into a
 * picture that starts out one colour, so that no pixel the file does not give shows what memory
 * held before. Every loader of the program's pictures decodes through here.
 */
#pragma once

#include <string_view>

// Declared only: the callers that hold pictures already build with the class library's
// graphics, and every other user of the platform need not.
class QImage;

/**
 * True when the bytes are a BMP whose header declares more than the file holds: the header
 * itself, the colour masks and palette it calls for, or its pixel rows (a run-length coded one
 * must reach its end-of-bitmap mark). The decoder would give such a picture whole, with only the
 * rows it found. Bytes that are no BMP are left to their own decoder: false.
 */
bool BmpFallsShort(std::string_view bytes);

enum class TPictureFault {
    None,
    /** Not a picture the decoder reads, or it failed part way. */
    Unreadable,
    /** A BMP that holds fewer pixels than its header declares. */
    CutShort,
    /** Wider or taller than the caller's limit, as the header says. */
    TooLarge,
};

/**
 * Decodes a picture file's bytes into `picture`; `picture` is null unless the answer is None.
 * The decoder writes into a picture filled first with one colour (white; the palette's first
 * colour for a picture of palette indices), and a decoder that does not is refused. A side
 * longer than `maxSide` (when above 0) is refused from the header, before anything is decoded.
 */
TPictureFault DecodePicture(std::string_view bytes, QImage& picture, int maxSide = 0);
