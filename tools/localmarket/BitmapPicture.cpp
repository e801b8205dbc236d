/*
 * Draws into a pixel buffer that already has the BMP file's layout, so that bmp() only has to put
 * the header in front of it.
 */
#include "localmarket/BitmapPicture.h"

namespace kq::localmarket {
namespace {

// Writes the low byte first whatever the machine's own byte order: 1078 (0x0436) in four bytes
// becomes 36 04 00 00.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Rows are rounded up to a multiple of four bytes: a width of 5 needs 15 bytes and takes (15 + 3)
// / 4 * 4 = 16.
BitmapPicture::BitmapPicture(int width, int height, uint32_t background)
    : m_width(width),
      m_height(height),
      m_rowBytes((width * 3 + 3) / 4 * 4),
      m_pixels(static_cast<size_t>(m_rowBytes * height), '\0') {
    fill(0, 0, width, height, background);
}

void BitmapPicture::put(int x, int y, uint32_t rgb) {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) return;
    // y counts from the top while the rows are stored from the bottom: in a picture 10 high, y = 0
    // lands in row 9. The colour bytes follow as blue, green, red.
    const size_t at = static_cast<size_t>((m_height - 1 - y) * m_rowBytes + x * 3);
    m_pixels[at] = static_cast<char>(rgb & 0xFF);
    m_pixels[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
    m_pixels[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
}

void BitmapPicture::fill(int x, int y, int width, int height, uint32_t rgb) {
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column)
            put(column, row, rgb);
    }
}

std::string BitmapPicture::bmp() const {
    std::string out = "BM";
    // The pixels start after 14 bytes of file header and 40 of picture header, hence 54.
    putLittleEndian(out, static_cast<uint32_t>(54 + m_pixels.size()), 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 54, 4);
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, static_cast<uint32_t>(m_width), 4);
    // A positive height declares the rows bottom-up, which is how put() stores them.
    putLittleEndian(out, static_cast<uint32_t>(m_height), 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 24, 2);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, static_cast<uint32_t>(m_pixels.size()), 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    return out + m_pixels;
}

}  // namespace kq::localmarket
