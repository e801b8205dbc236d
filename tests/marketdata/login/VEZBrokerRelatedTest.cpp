/*
 * Tests the click-quote account service, from the bytes of its count request and reply up to whole
 * clicks over real sockets. The first two tests check the records alone. The others use a fixture
 * in which one peer refuses connections and a second plays a scripted server, so a click has to
 * find the working site, log in, fetch a snapshot and then ask for the remaining count.
 * Completions arrive on the main queue, which the tests pump while they wait. A test that changes
 * the script clears the peer, alters the script's fields, and installs it again before it clicks.
 */
#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "foundation/ServerHost.h"
#include "marketdata/login/VEZBrokerRelated.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZ_MDF_Server_InfoRequest.h"
#include "marketdata/login/VEZ_MDF_Server_InfoResponse.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataLoginScript.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "support/TestSupport.h"

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace kq {
namespace {

using peers::FrameBuilder;
using peers::MarketDataLoginScript;
using peers::MarketDataPeer;
using test::fromHex;
using test::pumpMainUntil;
using test::toHex;
using namespace std::chrono_literals;

constexpr int16_t kSnapshotType = 11037;
constexpr size_t kSnapshotSize = 293;

TEST(VEZ_MDF_Server_InfoTest, RequestRecordIs30Bytes) {
    const auto request = VEZ_MDF_Server_InfoRequest::objectWithReqType(0, "KTH.123");
    EXPECT_EQ(request->responseType(), 32002);
    // The record is the length 1e000000 (30), the type 017d (0x7d01, or 32001), four zero bytes
    // and a 20-byte name. "KTH.123" takes 7 of those bytes, so 13 zero bytes follow, which are the
    // 26 zero digits.
    EXPECT_EQ(toHex(request->toData()), "1e000000"
                                        "017d"
                                        "00000000"
                                        "4b54482e313233" +
                                            std::string(26, '0'));
    // Request type 0 gave frame type 32001 above; 1 and 5 both give 32010, so 5 is not rejected or
    // treated as 0.
    request->setReqType(1);
    EXPECT_EQ(request->type(), 32010);
    request->setReqType(5);
    EXPECT_EQ(request->type(), 32010);
    // Twenty GB 18030 bytes fill the field; a longer name is cut there.
    request->setUserName("张三丰张三丰张三丰张三丰");
    // Skipping 20 hex digits skips the 10 bytes before the name. The twelve characters need 24
    // bytes, two each, so the cut at 20 keeps ten whole characters and ends on d5c5, the first
    // character of the fourth group.
    EXPECT_EQ(toHex(request->toData()).substr(20), "d5c5c8fdb7e1d5c5c8fdb7e1d5c5c8fdb7e1d5c5");
}

TEST(VEZ_MDF_Server_InfoTest, RepliesOf36And40Bytes) {
    // Head, 4 bytes not read, the name in 20 bytes, streaming "1", click report "0", 3 left.
    const Bytes frame36 =
        fromHex("24000000 027d 00000000 4b54482e313233 00000000000000000000000000 31 30 03000000");
    // The sum is 4 length + 2 type + 4 not read + 20 name + 1 + 1 flags + 4 count = 36. The flags
    // are the ASCII digits 31 and 30, not binary 1 and 0.
    ASSERT_EQ(frame36.size(), 36u);
    const auto reply = VEZ_MDF_Server_InfoResponse::objectWithData(frame36);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->userName(), "KTH.123");
    EXPECT_TRUE(reply->Service_Stream());
    EXPECT_FALSE(reply->Service_ClickReport());
    EXPECT_EQ(reply->ClickCount(), 3);
    EXPECT_EQ(reply->totalCount(), 0);

    // The longer reply appends one more integer, 64000000, which is 100. The length byte is raised
    // to 40 as well, so that the head agrees with the real size; the 36-byte form reports a total
    // of 0.
    Bytes frame40(frame36);
    for (const uint8_t byte : fromHex("64000000")) frame40.push_back(byte);
    frame40[0] = 40;
    const auto withTotal = VEZ_MDF_Server_InfoResponse::objectWithData(frame40);
    ASSERT_TRUE(withTotal);
    EXPECT_EQ(withTotal->totalCount(), 100);

    // One byte short of the smaller form while the head still says 36: no object is made, not one
    // with a partial count.
    EXPECT_FALSE(VEZ_MDF_Server_InfoResponse::objectWithData(Bytes(frame36.begin(), frame36.end() - 1)));
    Bytes otherType(frame36);
    // Changes the low byte of the type, turning 32002 into 32003, with the size left valid.
    otherType[4] = 0x03;
    EXPECT_FALSE(VEZ_MDF_Server_InfoResponse::objectWithData(otherType));
}

// Sets up a refusing site, which is both the best real site and the first in the list, and a
// scripted site in second place. A click can therefore succeed only by moving on to the standby.
class VEZBrokerRelatedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_refusing.start());
        // Starting the peer first gives it a port to put in the site list; closing the listener
        // then makes connections to that port fail.
        m_refusing.closeListener();
        ASSERT_TRUE(m_peer.start());
        m_script.install(m_peer);
        // The builder adds the 6-byte head itself, so 287 zero bytes make up the 293-byte
        // snapshot.
        m_peer.reply(10006, FrameBuilder(kSnapshotType).bytes(Bytes(kSnapshotSize - 6, 0)).build());
        m_sites->setBestRealSite(ServerHost::serverWithHost(m_refusing.host(), m_refusing.port()));
        m_sites->setRealSites({ServerHost::serverWithHost(m_refusing.host(), m_refusing.port()),
                               ServerHost::serverWithHost(m_peer.host(), m_peer.port())});
        // Kept short so that a test which waits for a reply that does not come ends well within
        // the 30 s pump.
        m_broker->setReplyWait(0.5);
    }
    // Runs before the fixture's members are destroyed, so the link is closed while the peer is
    // still there.
    void TearDown() override { m_broker->disconnectServer(); }

    struct Click {
        std::shared_ptr<VEZ_MDF_Server_InfoResponse> info;
        std::shared_ptr<ItemReport> report;
        std::string message;
    };
    // Turns the asynchronous request into a plain call: it pumps the main queue until the
    // completion has filled the optional, then returns what it received. If 30 s pass first, the
    // expectation fails and an empty Click is returned.
    Click click(const std::string& account) {
        std::optional<Click> result;
        m_broker->request_MDF_WithStockCode("E00700", account,
                                            [&](auto info, auto report, const std::string& text) {
                                                EXPECT_TRUE(MainQueue::isMainThread());
                                                result = Click{info, report, text};
                                            });
        EXPECT_TRUE(pumpMainUntil([&] { return result.has_value(); }, 30s));
        return result.value_or(Click{});
    }

    MarketDataPeer m_refusing;
    MarketDataPeer m_peer;
    MarketDataLoginScript m_script;
    // Has to be declared before the broker, whose initialiser uses it; members are initialised in
    // declaration order.
    std::shared_ptr<VEZChooseSite> m_sites = VEZChooseSite::create();
    std::shared_ptr<VEZBrokerRelated> m_broker = VEZBrokerRelated::create(m_sites);
};

TEST_F(VEZBrokerRelatedTest, AClickLogsInOnAStandbySiteThenQuotesAndCounts) {
    const auto result = click("KTH.1");
    ASSERT_TRUE(result.info);
    EXPECT_EQ(result.info->ClickCount(), 3);
    EXPECT_TRUE(result.report);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(m_broker->account(), "KTH.1");
    // Frames of type 32006 are the log-ins, so their number tells whether a click reused the link
    // or logged in again.
    ASSERT_EQ(m_peer.frames(32006).size(), 1u);
    EXPECT_EQ(m_peer.frames(32006)[0].wire.size(), 64u);
    // The snapshot goes before the count.
    const auto frames = m_peer.frames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[1].type, 10006);
    EXPECT_EQ(frames[2].type, 32001);

    // The same account again: no second log-in.
    click("KTH.1");
    EXPECT_EQ(m_peer.frames(32006).size(), 1u);
    // Another account: the link is closed and the new account logs in.
    click("KTH.2");
    EXPECT_EQ(m_peer.frames(32006).size(), 2u);
    EXPECT_EQ(m_broker->account(), "KTH.2");
    // Three clicks but two connections: one shared by both KTH.1 clicks and one for KTH.2. The
    // attempts on the refusing site do not count here.
    EXPECT_EQ(m_peer.acceptedCount(), 2u);
}

// The last paid quote leaves none: the snapshot is shown; a click that gets no snapshot hears none are left.
TEST_F(VEZBrokerRelatedTest, TheLastPaidQuoteIsShownAndNoneLeftIsSaid) {
    // SetUp has already installed the script with its own count, so the peer is cleared before the
    // script goes in again with 0. Clearing also drops the snapshot reply, which is why it is
    // registered again below.
    m_peer.clearScript();
    m_script.clickCount = 0;
    m_script.install(m_peer);
    m_peer.reply(10006, FrameBuilder(kSnapshotType).bytes(Bytes(kSnapshotSize - 6, 0)).build());
    auto result = click("KTH.1");
    ASSERT_TRUE(result.info);
    EXPECT_TRUE(result.report);
    EXPECT_EQ(result.message, "");

    m_peer.clearScript();
    m_script.install(m_peer);
    // The snapshot request is now answered by a frame of type 10002, so no report results. The
    // script's count is still 0 from above, and this time that count produces the message.
    m_peer.reply(10006, FrameBuilder(10002).i32(0).build());
    result = click("KTH.1");
    ASSERT_TRUE(result.info);
    EXPECT_FALSE(result.report);
    EXPECT_EQ(result.message, "阁下的可用次数已经是0次了");
}

TEST_F(VEZBrokerRelatedTest, AFrameOfAnotherTypeIsNoReply) {
    m_peer.clearScript();
    m_script.install(m_peer);
    // Only the frame of another type: the script's own answer would otherwise follow it.
    m_peer.on(32001, MarketDataPeer::Reaction{{FrameBuilder(10002).i32(0).build()}});
    std::optional<std::string> message;
    m_broker->request_MDF_Sevice_Info(VEZ_MDF_Server_InfoRequest::objectWithReqType(0, "KTH.1"), "KTH.1",
                                      [&](auto info, const std::string& text) {
                                          EXPECT_FALSE(info);
                                          message = text;
                                      });
    // The 10002 frame neither completes the request nor fails it at once. The completion comes
    // when the 0.5 reply wait runs out, hence the time-out text.
    ASSERT_TRUE(pumpMainUntil([&] { return message.has_value(); }, 30s));
    EXPECT_EQ(*message, "点击报价结余请求超时");
}

TEST_F(VEZBrokerRelatedTest, ARefusedLogInReportsTheServerText) {
    m_peer.clearScript();
    // The peer accepts the connection and answers the log-in with state -3. The click then ends
    // with the text for that state, no count and no account set.
    m_script.clickLoginState = -3;
    m_script.install(m_peer);
    const auto result = click("KTH.1");
    EXPECT_FALSE(result.info);
    EXPECT_EQ(result.message, "帐户或密码错误!");
    EXPECT_FALSE(m_broker->account());
}

TEST_F(VEZBrokerRelatedTest, NoSiteToConnectTo) {
    // The best real site from SetUp stays set, but it refuses connections; with the list empty
    // there is no standby to turn to, and the click ends with the no-server text.
    m_sites->setRealSites({});
    const auto result = click("KTH.1");
    EXPECT_FALSE(result.info);
    EXPECT_EQ(result.message, "没有找到合适服务器");
}

// The fields-only form of the snapshot: what the frame carried, or nothing with the log-in's text or none.
TEST_F(VEZBrokerRelatedTest, TheQuoteReportFormCarriesTheSnapshotOrWhyNot) {
    // Session, date, time, code, the tagged ratio, 26 unread bytes, then the prices and the first bid.
    const Bytes snapshot = FrameBuilder(kSnapshotType)
                               .i32(0)
                               .i32(20260105)
                               .i32(93000)
                               .fixedText("E00700", 11)
                               .u8(0)
                               .u8(0)
                               .f32(0)
                               .bytes(Bytes(26, 0))
                               .f32(380.0f)
                               .f32(381.0f)
                               .f32(386.5f)
                               .f32(379.0f)
                               .f32(385.0f)
                               .f32(1000)
                               .f32(385000)
                               .f32(384.8f)
                               .bytes(Bytes(kSnapshotSize - 93, 0))
                               .build();
    // The fields through the first bid take 93 bytes: 6 head, 12 for three integers, 11 code, 6
    // tagged ratio, 26 unread and 32 for eight floats. The 200 zero bytes after them bring the
    // frame to 293.
    ASSERT_EQ(snapshot.size(), kSnapshotSize);
    // Two cases give no report, and only the error tells them apart: empty when the log-in worked
    // but no snapshot came, the log-in's text when it was refused. The refused case still has a
    // snapshot ready at the peer.
    struct Case {
        const char* name;
        int32_t loginState;
        Bytes reply;
        bool quoted;
        std::string error;
    };
    const Case cases[] = {
        {"quoted", 0, snapshot, true, ""},
        {"no snapshot", 0, FrameBuilder(10002).i32(0).build(), false, ""},
        {"refused", -3, snapshot, false, "帐户或密码错误!"},
    };
    for (const Case& c : cases) {
        // Without this the next case would reuse the link of the same account, and its own log-in
        // state would not be tried.
        m_broker->disconnectServer();
        m_peer.clearScript();
        m_script.clickLoginState = c.loginState;
        m_script.install(m_peer);
        m_peer.reply(10006, c.reply);
        std::string error;
        // Blocking: off the main queue.
        const auto report =
            std::async(std::launch::async, [&] {
                // The main thread waits in get() without pumping its queue, so this form must be
                // able to finish without any work on the main queue.
                return m_broker->request_MDF_QuoteReportWithStockCode("E00700", "KTH.1", &error);
            }).get();
        EXPECT_EQ(report != nullptr, c.quoted) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        if (!report) continue;
        EXPECT_EQ(report->date(), 20260105) << c.name;
        EXPECT_EQ(report->time(), 93000) << c.name;
        EXPECT_FLOAT_EQ(report->prevclose(), 380.0f) << c.name;
        EXPECT_FLOAT_EQ(report->open(), 381.0f) << c.name;
        EXPECT_FLOAT_EQ(report->high(), 386.5f) << c.name;
        EXPECT_FLOAT_EQ(report->low(), 379.0f) << c.name;
        EXPECT_FLOAT_EQ(report->nominal(), 385.0f) << c.name;
        EXPECT_FLOAT_EQ(report->bid_ask().bid[0], 384.8f) << c.name;
    }
}

}  // namespace
}  // namespace kq
