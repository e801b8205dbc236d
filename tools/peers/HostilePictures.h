#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kq::peers {

// Pictures within every bound of bytes and sides that a server could still serve to hurt a decoder, written
// byte by byte from the formats' tables (no encoder of ours or of Qt writes them), for the tests and for the
// local market's hostile pictures (tools/peers/hostilepictures).
class HostilePictures {
public:
    // A progressive greyscale JPEG of `side` × `side` black pixels: its DC scan and its first AC scan, then
    // the AC refinement scan `refinements` times over. A few refinements make an ordinary progressive
    // picture; tens of thousands, some thirteen bytes each, cost the decoder a pass over every block each.
    static Bytes progressiveJpeg(uint32_t side, size_t refinements);
    // The most refinements of a `side` progressive JPEG within `maxBytes`.
    static size_t refinementsWithin(uint32_t side, size_t maxBytes);
    // A PNG of `width` × `height` grey pixels, all black: a few kilobytes that decode to width × height bytes
    // and more. The rows are deflated one at a time, so the picture is never held whole.
    static Bytes hugeSidedPng(uint32_t width, uint32_t height);
    // An icon of one image, `picture` (a PNG, or a BMP without its file header), whose directory states it
    // `statedSide` pixels a side (1 to 256) whatever the picture's own header says.
    static Bytes icoHolding(ByteView picture, uint32_t statedSide);

    // A GIF of a `side` × `side` screen and one frame as large, within `maxBytes`: its LZW codes build one
    // chain, each code the last one and a pixel more, until the table is full, then repeat the longest code,
    // some 3,800 pixels each, to the end: billions of pixels asked of a picture of a few million.
    static Bytes lzwBombGif(uint32_t side, size_t maxBytes);

    // One frame of an ordinary GIF: its place on the screen and its pixels, indices into the 256-colour table
    // (index i is the grey i), row by row.
    struct GifFrame {
        uint32_t left = 0;
        uint32_t top = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint8_t> pixels;
        bool interlaced = false;
    };
    // A GIF of these frames on a `width` × `height` screen, each frame's pixels written as literal codes, a
    // clear code before the table would widen them, as a simple encoder writes them.
    static Bytes gifOf(uint32_t width, uint32_t height, const std::vector<GifFrame>& frames);
};

}  // namespace kq::peers
