#pragma once

#include "platform/Bytes.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

namespace kq {

// What a picture from a server or a broker's configuration may hold: its bytes, and its pixels a side.
struct PictureBounds {
    size_t maxBytes;
    int maxSide;
};

// The one decoder of pictures that came from outside: the bytes are measured before anything is read of
// them; only the formats the servers serve (PNG, JPEG, GIF, BMP and ICO, as their first bytes say) reach a
// reader, that format's alone; the headers are held to what the data would cost (a JPEG's scans, an icon's
// embedded pictures, a GIF's screen and the pixels its codes ask for) and the sides they state to the bounds
// before a pixel is decoded, so that no picture within them asks for more than a few times its pixels; and
// the decoded picture is measured once more. From its first decode on, Qt's own
// allocation limit is held at kAllocationLimitMB, below Qt's default, against a reader whose header would lie
// further. A picture past a bound is a null image. Any thread.
class PictureDecoder {
public:
    // The decode of the largest side any reader admits (4096 × 4096 at four bytes a pixel). The limit is
    // Qt's, not a reader's: every QImageReader of the process holds to it.
    static constexpr int kAllocationLimitMB = 64;
    // More scans than any encoder writes (ten for a progressive picture of libjpeg's, a few more for others):
    // each one costs a pass over the whole picture.
    static constexpr size_t kMaxJpegScans = 64;

    // The pixels a GIF's codes may ask for, all its frames together, in pictures of the largest side: only
    // the first frame is decoded, the rest are counted all the same.
    static constexpr uint64_t kMaxGifScreens = 4;

    // `shown`, when valid, bounds each side of the picture as it is shown: a larger one comes scaled down to
    // it, each side alone, and a reader that can decode straight to that size (JPEG, PNG) never holds the
    // whole picture. Once `stop` is asked, the reader is handed no more bytes and
    // the decode ends with what it has, a null picture.
    static QImage decode(ByteView data, PictureBounds bounds, std::stop_token stop = {}, QSize shown = {});
    // The memory decode() would take for the picture at most: its pixels as read, four bytes each, where
    // a JPEG read to a smaller size passes through one up to twice as large a side. 0 for one refused at
    // once.
    static size_t decodingBytes(ByteView data, PictureBounds bounds, QSize shown = {});
    // The file's bytes when it is a regular file of at most `maxBytes` (PickedFile); nothing otherwise, and
    // nothing waited for.
    static std::optional<Bytes> readFile(const std::string& path, size_t maxBytes);
    // How many pictures were handed to Qt's decoders since the start (each one past its header's check).
    static uint64_t decodes();
};

}  // namespace kq
