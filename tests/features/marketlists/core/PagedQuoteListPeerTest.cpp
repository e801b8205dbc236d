#include "ListTestSupport.h"
#include "net/FramedLink.h"
#include "net/FramedLinkDelegate.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kq::test::lists {
namespace {

using namespace std::chrono_literals;
using peers::MarketDataPeer;

constexpr auto kListPeerWait = 30s;

// The lists' side of the market-data manager over a real link to the peer: requests written as frames, page
// replies parsed and handed to the subscribers of their kind on the main queue, channel opens and closes
// counted per code so that only the first open and the last close are written, and the counts kept across a
// loss of the link, whose next connection opens again every channel still held.
class PeerDataService : public PortLookups,
                        public FramedLinkDelegate,
                        public std::enable_shared_from_this<PeerDataService> {
public:
    ~PeerDataService() override {
        if (m_link) {
            m_link->shutdown();
        }
    }

    bool connect(uint16_t port) {
        if (!m_link) {
            m_link = FramedLink::create("lists-peer-test", weak_from_this());
        }
        const uint64_t attempt = ++m_attempt;
        m_link->post([link = m_link, attempt, port] { link->connect(attempt, "127.0.0.1", port, 3.0); });
        return MainQueue::shared().runUntil([this] { return m_connected.load(); }, kListPeerWait);
    }
    bool waitDisconnected() {
        return MainQueue::shared().runUntil([this] { return !m_connected.load(); }, kListPeerWait);
    }

    // A channel lease is counted per code, as the service counts it: the first holder's open and the last
    // one's close go out.
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        if (!interest.channels.empty()) {
            for (const auto& code : interest.codes) {
                for (const int16_t channel : interest.channels)
                    holdChannel(code, channel, true);
            }
            return KQSubscription(
                [weak = weak_from_this(), codes = interest.codes, channels = interest.channels] {
                    const auto self = weak.lock();
                    if (!self) return;
                    for (const auto& code : codes) {
                        for (const int16_t channel : channels)
                            self->holdChannel(code, channel, false);
                    }
                });
        }
        return m_routes.subscribe(std::move(interest.codes), std::move(interest.kinds), std::move(handler));
    }
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string&, std::weak_ptr<void>) override {
        EXPECT_FALSE(std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(request))
            << "channels are leased, never sent";
        if (m_connected) {
            m_link->send(request->toData());
        }
    }

    size_t replies() const { return m_replies; }
    size_t reopened() const { return m_reopened; }

    void linkDidConnect(uint64_t) override {
        m_link->startReading();
        MainQueue::shared().async([weak = weak_from_this()] {
            if (auto self = weak.lock()) {
                self->reopenHeld();
                self->m_connected = true;
            }
        });
    }
    void linkDidClose(uint64_t, const std::optional<Error>&) override { m_connected = false; }
    void linkDidReceive(const Bytes& frame, const FrameHead& head) override {
        if (head.type != 18018) {
            return;
        }
        std::shared_ptr<VEZBaseResponse> reply = VEZQueryPageSnapShotResponse::objectWithData(frame);
        MainQueue::shared().async([weak = weak_from_this(), reply] {
            if (auto self = weak.lock()) {
                ++self->m_replies;
                self->m_routes.publish(reply);
            }
        });
    }

private:
    void holdChannel(const std::string& code, int16_t channel, bool open) {
        int& holders = m_holders[code];
        holders += open ? 1 : -1;
        if (m_connected && ((open && holders == 1) || (!open && holders == 0))) {
            const RDSREQUEST_ITEM_CHANNELRequest request(code,
                                                         open ? RDSREQUEST_ITEM_CHANNELRequest::kActionOpen
                                                              : RDSREQUEST_ITEM_CHANNELRequest::kActionClose,
                                                         channel);
            m_link->send(request.toData());
        }
        if (holders == 0) {
            m_holders.erase(code);
        }
    }
    // The server forgot every channel with the last connection.
    void reopenHeld() {
        for (const auto& [code, holders] : m_holders) {
            RDSREQUEST_ITEM_CHANNELRequest open(code, RDSREQUEST_ITEM_CHANNELRequest::kActionOpen,
                                                PagedQuoteList::kChannelType);
            m_link->send(open.toData());
            ++m_reopened;
        }
    }

    std::shared_ptr<FramedLink> m_link;
    std::atomic<bool> m_connected{false};
    uint64_t m_attempt = 0;
    QuoteRoutes m_routes;
    std::map<std::string, int> m_holders;
    size_t m_replies = 0;
    size_t m_reopened = 0;
};

template <class T>
T peekLE(const Bytes& bytes, size_t at) {
    using Raw = std::conditional_t<sizeof(T) == 1, uint8_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>>;
    Raw raw = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        raw = static_cast<Raw>(raw | static_cast<Raw>(bytes.at(at + i)) << (8 * i));
    }
    return std::bit_cast<T>(raw);
}

// The server's side: a page request is answered with its own head echoed and the board's records from its
// first row on, laid out from the byte table.
std::vector<Bytes> replyPages(const MarketDataPeer::Frame& request, const std::vector<std::string>& board) {
    const Bytes& wire = request.wire;
    Head head;
    head.sortID = peekLE<int32_t>(wire, 6);
    head.ascending = peekLE<int8_t>(wire, 10) != 0;
    head.pageFirst = peekLE<int16_t>(wire, 11);
    head.byType = peekLE<uint8_t>(wire, 15);
    head.groupCode = peekLE<uint8_t>(wire, 16);
    head.securityType = peekLE<uint8_t>(wire, 17);
    const int count = peekLE<int16_t>(wire, 13);
    std::vector<Quote> quotes;
    for (int i = head.pageFirst; i < head.pageFirst + count && i < static_cast<int>(board.size()); ++i) {
        Quote quote;
        quote.code = board[static_cast<size_t>(i)];
        quote.prvClose = 20;
        quote.nominal = 20.5f;
        quotes.push_back(quote);
    }
    return {pageReplyFrame(head, quotes)};
}

// Channels the peer's log shows open: per code, opens minus closes, on the connection given.
std::map<std::string, int> channelsOnLog(const MarketDataPeer& peer, MarketDataPeer::ConnectionId connection) {
    std::map<std::string, int> open;
    for (const auto& frame : peer.frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
        if (frame.connection != connection) {
            continue;
        }
        // Body: code char[11] 0, action int8 11, channel int32 12.
        std::string code(frame.body.begin(), frame.body.begin() + 11);
        code.resize(code.find('\0') == std::string::npos ? code.size() : code.find('\0'));
        open[code] += frame.body.at(11) == 1 ? 1 : -1;
        EXPECT_EQ(peekLE<int32_t>(frame.body, 12), 8);
    }
    std::erase_if(open, [](const auto& entry) { return entry.second == 0; });
    return open;
}

std::map<std::string, int> expectedOpen(const std::vector<std::string>& board, int first, int count) {
    std::map<std::string, int> open;
    for (int i = first; i < first + count; ++i) {
        open[board[static_cast<size_t>(i)]] = 1;
    }
    return open;
}

TEST(PagedQuoteListPeerTest, PeerLogsChannelsFollowScrollHidingDropAndReLogin) {
    MainQueue::shared().bindToCurrentThread();
    ListFixture fixture;
    const auto board = codesOf("E", 3000);
    MarketDataPeer peer;
    ASSERT_TRUE(peer.start());
    peer.respond(18017, [&](const MarketDataPeer::Frame& frame) { return replyPages(frame, board); });
    auto service = std::make_shared<PeerDataService>();
    ASSERT_TRUE(service->connect(peer.port()));
    ASSERT_TRUE(peer.waitForConnections(1, kListPeerWait));
    auto connection = peer.openConnections().back();

    PagedQuoteList::Environment environment;
    environment.user = &fixture.user;
    environment.blocks = &fixture.blocks;
    auto list = PagedQuoteList::create(MarketListKind::HongKong, service, environment);
    list->setView(&fixture.view);
    list->viewDidLoad();
    list->viewWillAppear();
    list->AfterDelayRequest();  // "主板": 25 rows from row 0 for a 725-point window
    fixture.show(0, 20);
    size_t replies = 1;
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return service->replies() >= replies; }, kListPeerWait));
    // The first page request went out byte for byte as the head table gives it.
    const auto pages = peer.frames(18017);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(hex(pages[0].wire).substr(0, 40), "5a00000061461000000000000019000145410000");
    EXPECT_EQ(list->rows()[0]->itemCode(), "E00001");
    ASSERT_TRUE(peer.waitForFrames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel, 20, kListPeerWait));
    EXPECT_EQ(channelsOnLog(peer, connection), expectedOpen(board, 0, 20));

    // Scrolling on by ten rows: ten closes and ten opens.
    fixture.show(10, 20);
    list->p_startRequest();
    ++replies;
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return service->replies() >= replies; }, kListPeerWait));
    ASSERT_TRUE(peer.waitForFrames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel, 40, kListPeerWait));
    EXPECT_EQ(channelsOnLog(peer, connection), expectedOpen(board, 10, 20));
    EXPECT_EQ(list->rows()[29]->itemCode(), "E00030");

    // Hidden: every channel closed. Shown again: the rows in view opened after the next reply.
    list->viewWillDisappear();
    ASSERT_TRUE(peer.waitForFrames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel, 60, kListPeerWait));
    EXPECT_TRUE(channelsOnLog(peer, connection).empty());
    list->viewWillAppear();
    list->AfterDelayRequest();
    ++replies;
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return service->replies() >= replies; }, kListPeerWait));
    ASSERT_TRUE(peer.waitForFrames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel, 80, kListPeerWait));
    EXPECT_EQ(channelsOnLog(peer, connection), expectedOpen(board, 10, 20));

    // The link drops; the server's channels go with it, and the service opens the held ones again on the new
    // connection. The page asked for again after the re-login changes none of them.
    peer.dropAllConnections();
    ASSERT_TRUE(service->waitDisconnected());
    ASSERT_TRUE(service->connect(peer.port()));
    ASSERT_TRUE(peer.waitForConnections(2, kListPeerWait));
    connection = peer.openConnections().back();
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return service->reopened() == 20; }, kListPeerWait));
    list->serverDidReLogin();
    ++replies;
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return service->replies() >= replies; }, kListPeerWait));
    ASSERT_TRUE(peer.waitForFrames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel, 100, kListPeerWait));
    EXPECT_EQ(channelsOnLog(peer, connection), expectedOpen(board, 10, 20));

    list->viewWillDisappear();
    ASSERT_TRUE(peer.waitForFrames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel, 120, kListPeerWait));
    EXPECT_TRUE(channelsOnLog(peer, connection).empty());
    list->setView(nullptr);
}

}  // namespace
}  // namespace kq::test::lists
