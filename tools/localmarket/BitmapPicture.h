#pragma once

#include <cstdint>
#include <string>

namespace kq::localmarket {

// A 24-bit picture the server draws itself, answered as an uncompressed BMP (every reader decodes it, and the
// server needs no image library).
class BitmapPicture {
public:
    BitmapPicture(int width, int height, uint32_t background);
    // 0xRRGGBB; a point outside the picture is left out.
    void put(int x, int y, uint32_t rgb);
    void fill(int x, int y, int width, int height, uint32_t rgb);
    int width() const { return m_width; }
    int height() const { return m_height; }
    std::string bmp() const;

private:
    int m_width;
    int m_height;
    int m_rowBytes;
    std::string m_pixels;  // bottom row first, each row padded to four bytes
};

}  // namespace kq::localmarket
