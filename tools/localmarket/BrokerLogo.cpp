/*
 * Draws a broker's logo in memory and returns it as the bytes of a complete BMP file. picture
 * fills a pixel buffer with the background, stamps up to four letters from the bitmap font over
 * it, then puts a 54-byte header in front. The header's sizes, row order and colour depth must
 * agree with how the buffer was filled, so the two halves of picture change together.
 */
#include "localmarket/BrokerLogo.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kq::localmarket {

namespace {

// Capitals of a 5 × 7 font: a row a byte, the left column in bit 4.
constexpr std::array<std::array<uint8_t, 7>, 26> kCapitals{{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},
}};

// Lowest byte first, as BMP fields need on any host: the file size 12342 (0x3036) in four bytes
// becomes 36 30 00 00. At most 4 bytes may be asked for, since shifting a 32-bit value by 32 is
// undefined.
void appendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string BrokerLogo::path(std::string_view org) {
    return "/qel_mac/" + std::string(org) + "/Image/" + std::string(org) + ".png";
}

std::string BrokerLogo::picture(std::string_view org) {
    // BMP pads each row to four bytes; 64 * 3 = 192 needs no filler, which holds only while kSide
    // is a multiple of four.
    constexpr int kRowBytes = kSide * 3;  // a multiple of four
    std::string pixels(static_cast<size_t>(kRowBytes * kSide), '\0');
    // Coordinates count from the top left and are not range-checked, so x and y must stay within 0
    // to kSide - 1.
    const auto paint = [&pixels](int x, int y, uint8_t red, uint8_t green, uint8_t blue) {
        // BMP rows run from the bottom up, each pixel blue, green, red.
        const size_t at = static_cast<size_t>((kSide - 1 - y) * kRowBytes + x * 3);
        pixels[at] = static_cast<char>(blue);
        pixels[at + 1] = static_cast<char>(green);
        pixels[at + 2] = static_cast<char>(red);
    };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            paint(x, y, 0x2F, 0x6F, 0xE0);
    }
    // Digits and signs are dropped and lower case is raised, which keeps the index into kCapitals
    // within 0 to 25. A code without letters leaves a plain square.
    std::string letters;
    for (const char c : org) {
        if (c >= 'A' && c <= 'Z') letters += c;
        if (c >= 'a' && c <= 'z') letters += static_cast<char>(c - 'a' + 'A');
    }
    letters = letters.substr(0, 4);
    if (!letters.empty()) {
        // A letter takes five columns and a blank one, with no blank after the last. Four letters
        // make 23 cells, so the scale is 56 / 23 = 2, left is (64 - 46) / 2 = 9 and top is 25; a
        // single letter would reach 11 and is held at 4.
        const int cells = static_cast<int>(letters.size()) * 6 - 1;
        const int scale = std::clamp((kSide - 8) / cells, 1, 4);
        const int left = (kSide - cells * scale) / 2;
        const int top = (kSide - 7 * scale) / 2;
        for (size_t i = 0; i < letters.size(); ++i) {
            const auto& glyph = kCapitals[static_cast<size_t>(letters[i] - 'A')];
            for (int row = 0; row < 7; ++row) {
                for (int column = 0; column < 5; ++column) {
                    if (!(glyph[static_cast<size_t>(row)] & (0x10 >> column))) continue;
                    for (int dy = 0; dy < scale; ++dy) {
                        for (int dx = 0; dx < scale; ++dx) {
                            paint(left + (static_cast<int>(i) * 6 + column) * scale + dx,
                                  top + row * scale + dy, 0xFF, 0xFF, 0xFF);
                        }
                    }
                }
            }
        }
    }
    std::string bmp = "BM";
    appendLittleEndian(bmp, static_cast<uint32_t>(54 + pixels.size()), 4);
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, 54, 4);
    appendLittleEndian(bmp, 40, 4);
    appendLittleEndian(bmp, kSide, 4);
    // A positive height declares the rows bottom up, as paint stores them.
    appendLittleEndian(bmp, kSide, 4);
    appendLittleEndian(bmp, 1, 2);
    appendLittleEndian(bmp, 24, 2);
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, static_cast<uint32_t>(pixels.size()), 4);
    appendLittleEndian(bmp, 2835, 4);
    appendLittleEndian(bmp, 2835, 4);
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, 0, 4);
    return bmp + pixels;
}

}  // namespace kq::localmarket
