#include <gtest/gtest.h>

#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "devconsole/client/VEZService.h"
#include "peers/FrameBuilder.h"

namespace kq::test {
namespace {

using devconsole::VEZService;
using peers::FrameBuilder;

Bytes compressed(const Bytes& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

Bytes package(const Bytes& inner) {
    return FrameBuilder::frame(100, compressed(inner));
}

class VEZServiceFramesTest : public ServiceFixture {};

struct CutCase {
    std::string name;
    std::vector<Bytes> frames;
    std::vector<size_t> cuts;
};

TEST_F(VEZServiceFramesTest, CutsSplitAndMergedReadsIntoWholeFrames) {
    const Bytes a = FrameBuilder(12001).i32(1).build();
    const Bytes b = FrameBuilder(12001).i32(2).i32(22).build();
    const Bytes c = FrameBuilder(12001).i32(3).build();
    const std::vector<CutCase> cases = {
        {"split inside the head", {a}, {3}},
        {"split after the head", {a}, {6}},
        {"one byte at a time", {a}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"three frames in one read", {a, b, c}, {}},
        {"three frames, cut across their heads", {a, b, c}, {12, 14, 20, 28}},
    };
    for (const CutCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto catcher = std::make_shared<Catcher>();
        catchType(12001, catcher);
        pushToClient(joined(testCase.frames), testCase.cuts);
        ASSERT_TRUE(runUntil([&] { return catcher->frames.size() == testCase.frames.size(); }));
        EXPECT_EQ(catcher->frames, testCase.frames);
        EXPECT_EQ(service.bufferedBytes(), 0u);
        EXPECT_EQ(service.discardCount(), 0u);
        reconnect();
    }
}

TEST_F(VEZServiceFramesTest, DiscardsTheWholeBufferBehindAHeadOutOfBounds) {
    const Bytes good = FrameBuilder(12001).i32(9).build();
    struct BadHead {
        std::string name;
        int32_t length;
        int16_t type;
    };
    const std::vector<BadHead> heads = {
        {"length 0", 0, 12001},
        {"length 5, inside the head", 5, 12001},
        {"length 1048577", 1048577, 12001},
        {"type 0", 10, 0},
        {"type 32001", 10, 32001},
        {"negative type", 10, -2},
    };
    uint64_t discards = 0;
    for (const BadHead& head : heads) {
        SCOPED_TRACE(head.name);
        auto catcher = std::make_shared<Catcher>();
        catchType(12001, catcher);
        // The good frame behind the bad head goes with it; the one after the discard is handled.
        pushToClient(joined({FrameBuilder::withLength(head.length, head.type, Bytes(4, 0)), good}));
        ASSERT_TRUE(runUntil([&] { return service.discardCount() == discards + 1; }));
        discards = service.discardCount();
        EXPECT_EQ(discardLines(), discards);
        EXPECT_EQ(service.bufferedBytes(), 0u);
        pushToClient(good);
        ASSERT_TRUE(runUntil([&] { return catcher->frames.size() == 1; }));
        passALaterPush();
        EXPECT_EQ(catcher->frames.size(), 1u);
        reconnect();
    }
}

TEST_F(VEZServiceFramesTest, AcceptsTheBoundsThemselves) {
    auto largest = std::make_shared<Catcher>();
    auto lowest = std::make_shared<Catcher>();
    auto highest = std::make_shared<Catcher>();
    catchType(12001, largest);
    catchType(1, lowest);
    catchType(32000, highest);
    pushToClient(joined({FrameBuilder::frame(12001, Bytes(VEZService::kMaxFrameLength - 6, 7)),
                         FrameBuilder::frame(1, {}), FrameBuilder::frame(32000, {})}));
    ASSERT_TRUE(runUntil([&] { return highest->frames.size() == 1; }));
    EXPECT_EQ(largest->frames.size(), 1u);
    EXPECT_EQ(lowest->frames.size(), 1u);
    EXPECT_EQ(service.discardCount(), 0u);
}

TEST_F(VEZServiceFramesTest, SwallowsTheKeepAliveReplyAndInflatesPackages) {
    auto caught = std::make_shared<Catcher>();
    auto keepAlive = std::make_shared<Catcher>();
    catchType(12001, caught);
    catchType(10013, keepAlive);
    const Bytes inner = FrameBuilder(12001).i32(42).build();
    pushToClient(joined({FrameBuilder(10013).i32(0).build(), package(inner)}));
    ASSERT_TRUE(runUntil([&] { return caught->frames.size() == 1; }));
    EXPECT_EQ(caught->frames.front(), inner);
    EXPECT_TRUE(keepAlive->frames.empty());
}

TEST_F(VEZServiceFramesTest, FoldsTheFileAndSplitTypesToTheirReplyKey) {
    auto file = std::make_shared<Catcher>();
    auto split = std::make_shared<Catcher>();
    catchType(10015, file);
    catchType(30071, split);
    pushToClient(joined({FrameBuilder(10016).i32(1).build(), FrameBuilder(10017).i32(2).build(),
                         FrameBuilder(30072).i32(3).build()}));
    ASSERT_TRUE(runUntil([&] { return file->frames.size() == 2 && split->frames.size() == 1; }));
}

TEST_F(VEZServiceFramesTest, DropsAPackageThatWouldInflatePastTheFrameCap) {
    auto caught = std::make_shared<Catcher>();
    catchType(12001, caught);
    // A few kilobytes that inflate to 16 MB: the reader stops at the cap and logs the discard.
    Bytes bomb = FrameBuilder(12001).build();
    bomb.resize(16u << 20, 0);
    const Bytes frame = package(bomb);
    ASSERT_LT(frame.size(), 64u * 1024);
    pushToClient(frame);
    ASSERT_TRUE(runUntil([&] { return service.discardCount() == 1; }));
    EXPECT_EQ(discardLines(), 1u);
    EXPECT_NE(loggedSinceSetUp().find(std::to_string(frame.size()) + " bytes discarded"), std::string::npos);
    EXPECT_TRUE(caught->frames.empty());
    const Bytes next = FrameBuilder(12001).i32(1).build();
    pushToClient(package(next));
    ASSERT_TRUE(runUntil([&] { return caught->frames.size() == 1; }));
}

TEST_F(VEZServiceFramesTest, DropsAPackageThatDoesNotInflate) {
    auto caught = std::make_shared<Catcher>();
    catchType(12001, caught);
    pushToClient(joined({FrameBuilder::frame(100, Bytes{1, 2, 3, 4, 5}), FrameBuilder(12001).build()}));
    ASSERT_TRUE(runUntil([&] { return caught->frames.size() == 1; }));
    EXPECT_EQ(service.discardCount(), 1u);
    EXPECT_EQ(discardLines(), 1u);
}

}  // namespace
}  // namespace kq::test
