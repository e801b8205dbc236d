#pragma once

#include "platform/Bytes.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

// A busy quote session as it arrives, the same bytes on every run: 69 % combo-series pushes (19034), 20 %
// ten-level order books (11041), 10 % trade ticks (11040) and 1 % zlib bundles (100) holding an order
// book. Written from the byte tables, not with the client's packers, so that a packer's mistake cannot hide
// a parser's.
namespace kq::bench {

class RealisticStream {
public:
    explicit RealisticStream(uint32_t seed = 20240601) : m_random(seed) {}

    // Whole frames up to at least `bytes` bytes.
    Bytes make(size_t bytes) {
        Bytes stream;
        while (stream.size() < bytes) {
            append(stream, next());
        }
        return stream;
    }

    // A zlib bundle holding one frame of `bytes` bytes (at least 6), of the type the parser skips, so that
    // what it costs is the bundle's: its body is the mix's frames, cut where the size is reached.
    Bytes bundleOf(size_t bytes) {
        Bytes body;
        while (body.size() + 6 < bytes) {
            append(body, next());
        }
        body.resize(bytes - 6);
        return bundle(frame(10013, body));
    }

    // One frame of the mix.
    Bytes next() {
        const uint32_t pick = m_random() % 100;
        if (pick < 69) {
            return push19034();
        }
        if (pick < 89) {
            return orderBook11041();
        }
        if (pick < 99) {
            return tick11040();
        }
        return bundle(orderBook11041());
    }

private:
    static void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

    static void put32(Bytes& out, uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
    static void put16(Bytes& out, uint16_t value) {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }
    static void putFloat(Bytes& out, float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        put32(out, bits);
    }
    // The head (int32 total length, int16 type) written last, once the length is known.
    static Bytes frame(int16_t type, const Bytes& body) {
        Bytes out;
        put32(out, static_cast<uint32_t>(body.size() + 6));
        put16(out, static_cast<uint16_t>(type));
        append(out, body);
        return out;
    }

    std::string code() {
        std::string text = std::to_string(10000 + m_random() % 90000);
        return text.substr(0, 5);
    }
    float price() { return static_cast<float>(1 + m_random() % 4000) / 8.0f; }

    // Code length with its terminator, the code, five flag bytes, then ask, bid, ask and bid quantity, last,
    // last quantity and turnover: 46 bytes with the head.
    Bytes push19034() {
        Bytes body;
        const std::string text = code();
        body.push_back(static_cast<uint8_t>(text.size() + 1));
        body.insert(body.end(), text.begin(), text.end());
        body.push_back(0);
        const uint8_t flags[5] = {0x00, 0x1e, 0x07, 0x00, 0x00};
        body.insert(body.end(), flags, flags + 5);
        putFloat(body, price());
        putFloat(body, price());
        put32(body, m_random() % 100000);
        put32(body, m_random() % 100000);
        putFloat(body, price());
        put32(body, m_random() % 10000);
        put32(body, m_random() % 1000000);
        return frame(19034, body);
    }

    // Date, time, an 11-byte code, ten bid prices and quantities, ten ask prices and quantities (floats),
    // ten bid and ten ask broker counts (int16): 225 bytes with the head.
    Bytes orderBook11041() {
        Bytes body;
        put32(body, 20240315);
        put32(body, 93000 + m_random() % 60000);
        std::string text = code();
        text.resize(11, '\0');
        body.insert(body.end(), text.begin(), text.end());
        const float bid = price();
        for (int side = 0; side < 2; ++side) {
            for (int level = 0; level < 10; ++level) {
                putFloat(body, bid + (side == 0 ? -0.125f : 0.125f) * static_cast<float>(level));
            }
            for (int level = 0; level < 10; ++level) {
                putFloat(body, static_cast<float>(1000 * (1 + m_random() % 50)));
            }
        }
        for (int i = 0; i < 20; ++i) {
            put16(body, static_cast<uint16_t>(m_random() % 20));
        }
        return frame(11041, body);
    }

    // Date, frame time, an 11-byte code, tick type, price, quantity, turnover, tick id, side and broker:
    // 41 bytes with the head.
    Bytes tick11040() {
        Bytes body;
        put32(body, 20240315);
        put16(body, static_cast<uint16_t>(17100 + m_random() % 5000));
        std::string text = code();
        text.resize(11, '\0');
        body.insert(body.end(), text.begin(), text.end());
        body.push_back(1);
        putFloat(body, price());
        put32(body, m_random() % 100000);
        putFloat(body, static_cast<float>(m_random() % 1000000));
        put16(body, static_cast<uint16_t>(m_random()));
        body.push_back(static_cast<uint8_t>(m_random() % 3) - 1);
        put16(body, static_cast<uint16_t>(m_random()));
        return frame(11040, body);
    }

    static Bytes bundle(const Bytes& inner) {
        uLongf size = compressBound(static_cast<uLong>(inner.size()));
        Bytes packed(size);
        compress(packed.data(), &size, inner.data(), static_cast<uLong>(inner.size()));
        packed.resize(size);
        return frame(100, packed);
    }

    std::mt19937 m_random;
};

}  // namespace kq::bench
