/*
 * Feeds streams of length-prefixed frames to a FrameCutter in differently split reads and checks
 * that the same frames come out whatever the split. Tests join frames from frameOf into one
 * stream, and cutRead hands pieces of it to the cutter while a Cut gathers what the callback is
 * given. The pieces must reach one cutter in stream order, since it holds an unfinished tail until
 * a later read completes it. The last test plants an impossible length and checks that nothing
 * behind it is delivered or kept.
 */
#include "net/FrameCutter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kq {
namespace {

// Frames written byte by byte: int32 length (head included) and int16 type, little-endian, then the body.
Bytes frameOf(uint16_t type, size_t bodySize, uint8_t fill) {
    // The six head bytes count too: a 219-byte body gives length 225, written e1 00 00 00.
    const auto length = static_cast<uint32_t>(6 + bodySize);
    Bytes frame = {static_cast<uint8_t>(length),       static_cast<uint8_t>(length >> 8),
                   static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24),
                   static_cast<uint8_t>(type),         static_cast<uint8_t>(type >> 8)};
    frame.insert(frame.end(), bodySize, fill);
    return frame;
}

Bytes joined(const std::vector<Bytes>& frames) {
    Bytes stream;
    for (const Bytes& frame : frames) {
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

// Grows over several cutRead calls on one cutter. The three vectors grow in step, so one index
// means the same frame in each, while last holds the latest call's result only.
struct Cut {
    std::vector<Bytes> frames;  // copied out during the call, as a view lives no longer
    std::vector<FrameHead> heads;
    std::vector<bool> inRead;  // whether each view pointed into the read it came with
    FrameCutter::Result last = FrameCutter::Result::NeedMore;
};

void cutRead(FrameCutter& cutter, ByteView read, Cut& out, FrameHead* bad = nullptr) {
    out.last = cutter.cut(
        read,
        [&](ByteView frame, const FrameHead& head) {
            out.frames.emplace_back(frame.begin(), frame.end());
            out.heads.push_back(head);
            // A frame put together in the cutter's own buffer lies outside this range, so the flag
            // tells a view in place from a buffered one.
            out.inRead.push_back(frame.data() >= read.data() &&
                                 frame.data() + frame.size() <= read.data() + read.size());
        },
        bad);
}

// Frames of 225, 46 and 6 bytes, 277 together. The last is a bare head, the smallest length a
// frame can have.
const std::vector<Bytes> kThreeFrames = {frameOf(11041, 219, 0xA1), frameOf(19034, 40, 0xB2),
                                         frameOf(200, 0, 0)};

TEST(FrameCutterTest, StreamSplitAtEveryPointGivesTheSameFrames) {
    const Bytes stream = joined(kThreeFrames);
    for (size_t first = 0; first <= stream.size(); ++first) {
        // The middle read is empty, half of the rest, or all of it. With first = 3, inside the
        // first head, second is 3, 140 or 277.
        for (const size_t second : {first, first + (stream.size() - first) / 2, stream.size()}) {
            FrameCutter cutter;
            Cut cut;
            const ByteView all(stream);
            cutRead(cutter, all.first(first), cut);
            cutRead(cutter, all.subspan(first, second - first), cut);
            cutRead(cutter, all.subspan(second), cut);
            // Fatal, because heads[0] and heads[1] below may be indexed only if the frames
            // arrived.
            ASSERT_EQ(cut.frames, kThreeFrames) << "split at " << first << " and " << second;
            EXPECT_EQ(cut.heads[0].type, 11041);
            EXPECT_EQ(cut.heads[1].length, 46);
            EXPECT_EQ(cutter.size(), 0u);
            EXPECT_EQ(cut.last, FrameCutter::Result::NeedMore);
        }
    }
}

TEST(FrameCutterTest, FramesWholeInAReadAreViewsIntoItAndOnlyTheTailIsKept) {
    const Bytes stream = joined(kThreeFrames);
    // Byte 235: the second frame's head and four bytes of its body arrive, so its length is known
    // but the frame is not whole.
    const size_t splitInSecond = kThreeFrames[0].size() + 10;
    FrameCutter cutter;
    Cut cut;
    cutRead(cutter, ByteView(stream).first(splitInSecond), cut);
    ASSERT_EQ(cut.frames.size(), 1u);
    EXPECT_TRUE(cut.inRead[0]);
    EXPECT_EQ(cutter.size(), 10u);

    // The frame begun in the first read is completed in the buffer; the one after it is read in place.
    cutRead(cutter, ByteView(stream).subspan(splitInSecond), cut);
    ASSERT_EQ(cut.frames, kThreeFrames);
    EXPECT_FALSE(cut.inRead[1]);
    EXPECT_TRUE(cut.inRead[2]);
    EXPECT_EQ(cutter.size(), 0u);
}

TEST(FrameCutterTest, FramesAppendedBeforeAreCutFirst) {
    const Bytes stream = joined(kThreeFrames);
    FrameCutter cutter;
    // Holds 228 bytes: the whole first frame and three bytes of the second head. The callback gets
    // both in order once cut runs.
    cutter.append(ByteView(stream).first(kThreeFrames[0].size() + 3));
    Cut cut;
    cutRead(cutter, ByteView(stream).subspan(kThreeFrames[0].size() + 3), cut);
    EXPECT_EQ(cut.frames, kThreeFrames);
    EXPECT_EQ(cutter.size(), 0u);
}

TEST(FrameCutterTest, BadHeadDropsTheBufferAndTheRestOfTheRead) {
    const Bytes bad = {0x05, 0, 0, 0, 0x10, 0x27};  // a length below the head's own six bytes
    struct Case {
        const char* name;
        size_t heldBefore;  // bytes of the bad head sent in an earlier read
    };
    // The bad head starts at byte 225, so the splits fall at 225, 228 and 231. Only the last gives
    // the first read a complete bad head.
    for (const Case& c : {Case{"in the read", 0}, Case{"begun before", 3}, Case{"held whole", 6}}) {
        Bytes stream = joined({kThreeFrames[0]});
        stream.insert(stream.end(), bad.begin(), bad.end());
        const Bytes after = kThreeFrames[1];
        stream.insert(stream.end(), after.begin(), after.end());
        const size_t split = kThreeFrames[0].size() + c.heldBefore;
        FrameCutter cutter;
        Cut cut;
        FrameHead head;
        cutRead(cutter, ByteView(stream).first(split), cut, &head);
        // When the first read already ended in a discard, the rest belongs to the dropped stream
        // and is not fed in.
        if (cut.last != FrameCutter::Result::Discarded) {
            cutRead(cutter, ByteView(stream).subspan(split), cut, &head);
        }
        EXPECT_EQ(cut.last, FrameCutter::Result::Discarded) << c.name;
        EXPECT_EQ(cut.frames, std::vector<Bytes>{kThreeFrames[0]}) << c.name;
        EXPECT_EQ(head.length, 5) << c.name;
        EXPECT_EQ(cutter.size(), 0u) << c.name;
    }
}

}  // namespace
}  // namespace kq
