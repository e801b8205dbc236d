/*
 * Checks how a speed-test reply frame is decoded, how its network is named, and how the exchange
 * runs over a live connection. The decoding tests feed hand-written little-endian hex to
 * objectWithData and read the fields back through getters. The last test connects a KQCommunicator
 * to a local MarketDataPeer, sends two requests in turn and decodes the second answer from a
 * recording delegate. The same hex constant serves both sides, which ties the peer's encoder to
 * the decoder.
 */
#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "net/KQCommunicator.h"
#include "peers/MarketDataPeer.h"
#include "support/TestSupport.h"

#include <memory>

namespace {

using kq::Bytes;
using kq::VEZTestSpeed2Response;
using kq::peers::MarketDataPeer;
using kq::test::fromHex;
using kq::test::toHex;

// netType 1, userCount 321, respTime 12, total 88, cpuRate 0.25, memRate 0.5.
constexpr const char* kReplyHex = "1c000000 3b4a 0100 41010000 0c000000 58000000 0000803e 0000003f";

TEST(VEZTestSpeed2Response, ReadsTheRecord) {
    // The head is a four-byte length and a two-byte type: 0x1c is 28, the whole frame with its
    // head, and 0x4a3b is 19003. netType takes two bytes and the other fields four each, so 0x0141
    // gives 321.
    const auto reply = VEZTestSpeed2Response::objectWithData(fromHex(kReplyHex));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 19003);
    EXPECT_EQ(reply->netType(), 1);
    EXPECT_EQ(reply->userCount(), 321);
    EXPECT_EQ(reply->respTime(), 12);
    EXPECT_EQ(reply->total(), 88);
    EXPECT_EQ(reply->cpuRate(), 0.25f);
    EXPECT_EQ(reply->memRate(), 0.5f);
    EXPECT_EQ(reply->description(),
              "用户网络类型:电信, 负载：321, 响应时间：12, 总分：88, CPU使用率：0.250, 内存使用率：0.500");
}

TEST(VEZTestSpeed2Response, ReadsAShortRecordAsZerosAndRefusesOtherTypes) {
    // These ten bytes end halfway through userCount. Its missing high bytes count as zero, so 07
    // 00 still gives 7.
    const auto shortReply = VEZTestSpeed2Response::objectWithData(fromHex("0a000000 3b4a ffff 0700"));
    ASSERT_TRUE(shortReply);
    EXPECT_EQ(shortReply->netType(), -1);
    EXPECT_EQ(shortReply->userCount(), 7);
    EXPECT_EQ(shortReply->respTime(), 0);
    EXPECT_EQ(shortReply->total(), 0);
    EXPECT_EQ(shortReply->cpuRate(), 0.0f);
    EXPECT_EQ(shortReply->memRate(), 0.0f);

    // 0x4a3c is 19004, one above the accepted type. The five-byte input further down stops short
    // of a six-byte head.
    EXPECT_FALSE(VEZTestSpeed2Response::objectWithData(
        fromHex("1c000000 3c4a 0100 41010000 0c000000 58000000 0000803e 0000003f")));
    EXPECT_FALSE(VEZTestSpeed2Response::objectWithData({}));
    EXPECT_FALSE(VEZTestSpeed2Response::objectWithData(fromHex("1c000000 3b")));
    // Bytes beyond the record are not read.
    Bytes longer = fromHex(kReplyHex);
    // memRate is the last field, so these bytes sit directly behind it.
    longer.insert(longer.end(), {0xff, 0xff, 0xff, 0xff});
    EXPECT_EQ(VEZTestSpeed2Response::objectWithData(longer)->memRate(), 0.5f);
}

TEST(VEZTestSpeed2Response, NamesTheNetwork) {
    const std::pair<int16_t, const char*> cases[] = {
        {0, "网通"}, {1, "电信"}, {-1, "其他"}, {7, "不知道什么鬼"}, {-2, "不知道什么鬼"},
    };
    VEZTestSpeed2Response reply;
    EXPECT_EQ(reply.netType(), -1);
    for (const auto& [netType, name] : cases) {
        reply.setNetType(netType);
        // The argument has no effect: the name comes from the stored netType, whatever code is
        // passed.
        EXPECT_EQ(reply.getNetTypeWithCode(12345), name) << netType;
    }
}

// The exchange as the site chooser runs it, against a peer that serves the test.
TEST(VEZTestSpeed2Response, SpeedTestExchangeOverTheCommunicator) {
    MarketDataPeer peer;
    std::string error;
    ASSERT_TRUE(peer.start(&error)) << error;
    const MarketDataPeer::SpeedTestRecord record{1, 321, 12, 88, 0.25f, 0.5f};
    peer.serveSpeedTest(record);
    EXPECT_EQ(toHex(MarketDataPeer::speedTestReply(record)), toHex(fromHex(kReplyHex)));

    auto delegate = std::make_shared<kq::test::RecordingDelegate>();
    kq::KQCommunicator comm("speedTest");
    comm.setDelegate(delegate);
    comm.setEndpoint(peer.host(), peer.port());
    ASSERT_TRUE(comm.connectServerWithTimeOut(3));

    ASSERT_TRUE(comm.sendData(fromHex("06000000 394a"), 19001));
    // Waiting here before the second request keeps the answers at indexes 0 and 1.
    ASSERT_TRUE(delegate->waitForFrames(1));
    EXPECT_EQ(toHex(delegate->frames()[0]), "06000000394a");

    ASSERT_TRUE(comm.sendData(fromHex("0a000000 3a4a 05000000"), 19002));
    ASSERT_TRUE(delegate->waitForFrames(2));
    const auto reply = VEZTestSpeed2Response::objectWithData(delegate->frames()[1]);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->total(), 88);
    ASSERT_EQ(peer.frames(19002).size(), 1u);
    // The peer keeps the body without its head: ten bytes were sent, four remain.
    EXPECT_EQ(toHex(peer.frames(19002)[0].body), "05000000");
}

}  // namespace
