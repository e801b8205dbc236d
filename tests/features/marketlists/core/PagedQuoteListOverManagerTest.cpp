#include "ListTestSupport.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/MarketDataPeer.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kq::test::lists {
namespace {

using namespace std::chrono_literals;
using peers::MarketDataPeer;

constexpr auto kWait = 30s;

template <class T>
T readLE(const Bytes& bytes, size_t at) {
    using Raw =
        std::conditional_t<sizeof(T) == 1, uint8_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>>;
    Raw raw = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        raw = static_cast<Raw>(raw | static_cast<Raw>(bytes.at(at + i)) << (8 * i));
    }
    return std::bit_cast<T>(raw);
}

// The server: a page request answered with its own head and the board's rows from its first row on.
std::vector<Bytes> answerPage(const MarketDataPeer::Frame& request, const std::vector<std::string>& board) {
    const Bytes& wire = request.wire;
    Head head;
    head.sortID = readLE<int32_t>(wire, 6);
    head.ascending = readLE<int8_t>(wire, 10) != 0;
    head.pageFirst = readLE<int16_t>(wire, 11);
    head.pageCount = readLE<int16_t>(wire, 13);
    head.byType = readLE<uint8_t>(wire, 15);
    head.groupCode = readLE<uint8_t>(wire, 16);
    head.securityType = readLE<uint8_t>(wire, 17);
    std::vector<Quote> quotes;
    for (int i = head.pageFirst; i < head.pageFirst + head.pageCount && i < static_cast<int>(board.size());
         ++i) {
        Quote quote;
        quote.code = board[static_cast<size_t>(i)];
        quote.prvClose = 20;
        quote.nominal = 20.5f;
        quotes.push_back(quote);
    }
    return {pageReplyFrame(head, quotes)};
}

// Work for the main queue, so that a wait running it looks again at a state changed on another thread.
void wakeMainQueue() {
    MainQueue::shared().async([] {});
}

// The test's clock, waking the main queue whenever a call is scheduled on it: the manager's writer schedules
// its pauses from its own thread, and a wait that runs the main queue moves the clock on only when it looks
// again.
class WakingClock final : public Clock {
public:
    TimePoint now() const override { return m_clock.now(); }
    Id schedule(TimePoint when, std::function<void()> fn) override {
        const Id id = m_clock.schedule(when, std::move(fn));
        wakeMainQueue();
        return id;
    }
    void cancel(Id id) override { m_clock.cancel(id); }
    void advance(Duration by) { m_clock.advance(by); }

private:
    ManualClock m_clock;
};

class PagedQuoteListOverManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerQuoteMessages(); }

    void SetUp() override {
        MainQueue::shared().bindToCurrentThread();
        ASSERT_TRUE(m_peer.start());
        // The peer logs frames on its own thread: the waits for them are woken.
        m_peer.respond(18017, [this](const MarketDataPeer::Frame& frame) {
            wakeMainQueue();
            return answerPage(frame, m_board);
        });
        m_peer.respond(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel, [](const MarketDataPeer::Frame&) {
            wakeMainQueue();
            return std::vector<Bytes>{};
        });
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_socket = std::make_shared<KQCommunicator>("listsService");
        m_smart = KQSmartCommunicator::smartWithCommunicator(m_socket, m_clock);
        m_smart->setServerHost(ServerHost::serverWithHost(m_peer.host(), m_peer.port()));
        m_manager->setCommunicator(m_smart);
        Error error;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &error)) << error.description;
        ASSERT_TRUE(m_peer.waitForConnections(1, kWait));
    }

    void TearDown() override {
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        m_manager.reset();
        m_smart.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
    }

    std::vector<std::string> m_board = codesOf("E", 3000);
    MarketDataPeer m_peer;
    std::shared_ptr<WakingClock> m_clock = std::make_shared<WakingClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQCommunicator> m_socket;
    std::shared_ptr<KQSmartCommunicator> m_smart;
};

TEST_F(PagedQuoteListOverManagerTest, ListOverManagerFillsPageAndOpensChannels) {
    ListFixture fixture;
    PagedQuoteList::Environment environment;
    environment.user = &fixture.user;
    environment.blocks = &fixture.blocks;
    auto list = PagedQuoteList::create(MarketListKind::HongKong, m_manager, environment);
    list->setView(&fixture.view);
    list->viewDidLoad();
    list->viewWillAppear();
    list->AfterDelayRequest();
    fixture.show(0, 20);
    ASSERT_TRUE(MainQueue::shared().runUntil(
        [&] { return !list->rows().empty() && list->rows()[0]->prvClose() == 20.0f; }, kWait));
    EXPECT_EQ(list->rows()[0]->itemCode(), m_board[0]);
    // The channel opens leave with the manager's next grouped send, on its clock.
    ASSERT_TRUE(MainQueue::shared().runUntil(
        [&] {
            m_clock->advance(100ms);
            return !m_peer.frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel).empty();
        },
        kWait));

    // Hidden: the closes go out, then nothing more reaches the list.
    list->viewWillDisappear();
    const float before = list->rows()[0]->prvClose();
    list->rows()[0]->setPrvClose(1);
    m_peer.clearLog();
    // A page sent while unsubscribed is answered, but its reply is not delivered to the list: a witness
    // subscribed to the same replies hears it, after which the list would have.
    size_t witnessed = 0;
    const KQSubscription witness =
        m_manager->subscribe({{std::string()}, {VEZQueryPageSnapShotResponse::kTypeFinanceTicks}, {}},
                             [&](const QuoteUpdate&) { ++witnessed; });
    m_manager->send(list->request(), std::string(), list);
    // A second page of the same list waits out the manager's interval, which runs on the test's clock.
    ASSERT_TRUE(MainQueue::shared().runUntil(
        [&] {
            m_clock->advance(100ms);
            return witnessed > 0;
        },
        kWait));
    EXPECT_EQ(list->rows()[0]->prvClose(), 1.0f);
    EXPECT_EQ(before, 20.0f);
}

TEST_F(PagedQuoteListOverManagerTest, ACodeTheCacheDoesNotHoldIsNeverOpen) {
    EXPECT_FALSE(m_manager->isMarketOpen("EHSI", 0));
    EXPECT_EQ(m_manager->quoteReport("E00700"), nullptr);
}

}  // namespace
}  // namespace kq::test::lists
