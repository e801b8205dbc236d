// The frame cutter fed the stream in chunks of every size: whatever the chunking, the frames before the
// first bad head are the frames a single read would have given, each as long as its head says, whether they
// are copied out one by one or cut in place.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "net/FrameCutter.h"
#include "net/MarketDataFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace kq;

namespace {

size_t nextChunk(uint32_t& state, uint32_t seed, size_t left) {
    // A small xorshift picks chunk lengths from 1 byte up to a few frames' worth.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return std::min<size_t>(left, 1 + state % ((seed & 0x80) ? 7 : 300));
}

// The frames up to the first discard, cut in place.
std::vector<Bytes> cutInPlace(ByteView stream, uint32_t seed, bool* discarded) {
    FrameCutter cutter;
    std::vector<Bytes> frames;
    size_t offset = 0;
    uint32_t state = seed | 1;
    while (offset < stream.size()) {
        const size_t chunk = nextChunk(state, seed, stream.size() - offset);
        const ByteView read = stream.subspan(offset, chunk);
        offset += chunk;
        const auto result = cutter.cut(read, [&](ByteView frame, const FrameHead& head) {
            KQ_FUZZ_CHECK(MarketDataFrame::isAcceptableHead(head));
            KQ_FUZZ_CHECK(frame.size() == static_cast<size_t>(head.length));
            frames.emplace_back(frame.begin(), frame.end());
        });
        if (result == FrameCutter::Result::Discarded) {
            KQ_FUZZ_CHECK(cutter.size() == 0);
            *discarded = true;
            return frames;
        }
        // Never more held than one incomplete frame.
        KQ_FUZZ_CHECK(cutter.size() < kFrameHeadSize ||
                      cutter.size() <
                          static_cast<size_t>(MarketDataFrame::headAt(cutter.view().data()).length));
    }
    return frames;
}

// The frames up to the first discard.
std::vector<Bytes> cutInChunks(ByteView stream, uint32_t seed, bool* discarded) {
    FrameCutter cutter;
    std::vector<Bytes> frames;
    Bytes frame;
    FrameHead head;
    size_t offset = 0;
    uint32_t state = seed | 1;
    while (offset < stream.size()) {
        const size_t chunk = nextChunk(state, seed, stream.size() - offset);
        cutter.append(stream.subspan(offset, chunk));
        offset += chunk;
        for (;;) {
            const auto result = cutter.next(frame, &head);
            if (result == FrameCutter::Result::NeedMore) {
                break;
            }
            if (result == FrameCutter::Result::Discarded) {
                KQ_FUZZ_CHECK(cutter.size() == 0);
                *discarded = true;
                return frames;
            }
            KQ_FUZZ_CHECK(MarketDataFrame::isAcceptableHead(head));
            KQ_FUZZ_CHECK(frame.size() == static_cast<size_t>(head.length));
            frames.push_back(frame);
        }
    }
    return frames;
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(FrameCutter) {
    if (size == 0) {
        return 0;
    }
    // The last byte chooses the chunking; the rest is the stream.
    const ByteView stream(data, size - 1);
    const uint32_t seed = data[size - 1] * 2654435761u;

    FrameCutter once;
    once.append(stream);
    bool onceDiscarded = false;
    std::vector<Bytes> single;
    Bytes frame;
    for (;;) {
        const auto result = once.next(frame);
        if (result == FrameCutter::Result::Frame) {
            single.push_back(frame);
            continue;
        }
        onceDiscarded = result == FrameCutter::Result::Discarded;
        break;
    }

    bool chunkedDiscarded = false;
    const auto chunked = cutInChunks(stream, seed, &chunkedDiscarded);
    KQ_FUZZ_CHECK(chunked == single);
    KQ_FUZZ_CHECK(chunkedDiscarded == onceDiscarded);

    bool inPlaceDiscarded = false;
    const auto inPlace = cutInPlace(stream, seed, &inPlaceDiscarded);
    KQ_FUZZ_CHECK(inPlace == single);
    KQ_FUZZ_CHECK(inPlaceDiscarded == onceDiscarded);
    return 0;
}
