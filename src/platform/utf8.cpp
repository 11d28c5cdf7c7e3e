/** @file UTF-8 text taken apart into its characters. */
#include "platform/utf8.h"

#include <algorithm>

// Cuts text by the length each lead byte announces, without checking the bytes that follow: 0xC3
// 0xA9 forms one piece, and a stray continuation byte stands alone.
std::vector<std::string> Utf8Characters(const std::string& text)
{
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        // A sequence cut off at the end yields a shorter last piece.
        length = std::min(length, text.size() - i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}
