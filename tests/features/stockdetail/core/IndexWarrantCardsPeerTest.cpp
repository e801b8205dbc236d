#include "features/stockdetail/core/ContributionCard.h"
#include "features/stockdetail/core/DetailQuoteFeed.h"
#include "features/stockdetail/core/FoudFlowCard.h"
#include "features/stockdetail/core/RelevantAuthorityCard.h"
#include "features/stockdetail/core/VCM_CASStrip.h"

#include "ManualCardScheduler.h"
#include "SnapshotRowBytes.h"
#include "StockDetailTestSupport.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"

#include <chrono>
#include <cstring>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using peers::FrameBuilder;
using peers::MarketDataPeer;

constexpr auto kCardsWait = 30s;
constexpr int16_t kContributionQuery = 12122;
constexpr int16_t kContributionReply = 12123;
constexpr int16_t kPageQuery = 18001;
constexpr int16_t kChannelRequest = 11005;
// Offsets in a page-snapshot request's body (its frame without the 6-byte head).
constexpr size_t kPageCountAt = 7;
constexpr size_t kPageHeadBody = 80;

std::string textAt(const Bytes& body, size_t at, size_t width) {
    std::string text(reinterpret_cast<const char*>(body.data() + at), width);
    return text.substr(0, text.find('\0'));
}

// The codes a page-snapshot request lists: int32 count after the head, then 9-byte codes.
Strings pageCodes(const Bytes& body) {
    int32_t count = 0;
    std::memcpy(&count, body.data() + kPageHeadBody, 4);
    Strings codes;
    for (int32_t i = 0; i < count; ++i) {
        codes.push_back(textAt(body, kPageHeadBody + 4 + static_cast<size_t>(i) * 9, 9));
    }
    return codes;
}

int16_t pageCount(const Bytes& body) {
    int16_t count = 0;
    std::memcpy(&count, body.data() + kPageCountAt, 2);
    return count;
}

// The reply to a page request: its head echoed with the row count, then the rows.
Bytes pageReply(const Bytes& request, const std::vector<Bytes>& rows) {
    Bytes head(request.begin(), request.begin() + kPageHeadBody);
    const auto count = static_cast<int16_t>(rows.size());
    std::memcpy(head.data() + kPageCountAt, &count, 2);
    FrameBuilder reply(18002);
    reply.bytes(head);
    for (const auto& row : rows)
        reply.bytes(row);
    return reply.build();
}

Bytes contributionReply(const std::string& index, const std::vector<std::pair<std::string, float>>& members) {
    FrameBuilder reply(kContributionReply);
    reply.fixedText(index, 11).i16(static_cast<int16_t>(members.size()));
    for (const auto& [code, points] : members)
        reply.fixedText(code, 11).f32(points).f32(points / 10);
    return reply.build();
}

// The index and warrant cards and the auction strip on the real market-data chain against the market-data
// peer: the frames each step puts on the wire and what the replies change.
class IndexWarrantCardsPeerTest : public StockDetailFixture {
protected:
    void SetUp() override {
        StockDetailFixture::SetUp();
        for (const char* code : {"E00700", "E00005", "E00388"})
            stock(code, 'A', code + 1);
        stock("EHSI", 'I');
        stock("EHSCEI", 'I');
        registerQuoteMessages();
        registerHistoryMessages();
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center, m_tables);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const char* code : {"E00700", "E00005", "E00388", "EHSI", "EHSCEI"}) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, CStock::create());
        }
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart =
            KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("cards"), m_clock);
        auto server = ServerHost::serverWithHost(m_peer.host(), m_peer.port());
        server->setKey("A");
        m_smart->setServerHost(server);
        m_manager->setCommunicator(m_smart);
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        ASSERT_TRUE(m_peer.waitForConnections(1, kCardsWait));
    }
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        StockDetailFixture::TearDown();
    }
    DetailCardFrame::Environment environment() {
        DetailCardFrame::Environment env;
        env.user = &AppUser::defaultUser();
        env.port = m_manager;
        env.scheduler = m_cards;
        env.dataRule = [](const std::string&) { return int64_t{2}; };
        env.channelPermission = [](const std::string&, const std::string&) { return true; };
        return env;
    }
    bool waitFor(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + kCardsWait;
        while (!MainQueue::shared().runUntil(
            [&] {
                m_clock->advance(1s);
                return predicate();
            },
            1ms)) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
        }
        return true;
    }
    bool waitForFrames(int16_t type, size_t count) {
        return waitFor([&] { return m_peer.frames(type).size() >= count; });
    }
    // Everything the peer pushed before now has been handed on, and everything the cards queued since has
    // reached the peer: a marker reply pushed behind the frames arrives after them on the one link, and a
    // marker channel queued once the send queue is empty is written after what it held.
    void settle() {
        const std::string code = "EMARK" + std::to_string(m_markers.size());
        int heard = 0;
        const auto probe = m_manager->subscribe({{code, std::string()}, {kContributionReply}, {}},
                                                [&](const QuoteUpdate&) { ++heard; });
        pushToClient(contributionReply(code, {}));
        ASSERT_TRUE(waitFor([&] { return heard > 0; }));
        ASSERT_TRUE(waitFor([&] { return m_manager->groupManager()->pendingCount() == 0; }));
        const auto marker = std::make_shared<int>(0);
        m_manager->sendRequest(std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(
                                   code, RDSREQUEST_ITEM_CHANNELRequest::kActionOpen, QuoteChannel::kLevel5),
                               code, marker);
        m_markers.push_back(marker);
        ASSERT_TRUE(waitFor([&] { return !channelLog(code).empty(); }));
    }
    Strings channelLog(const std::string& code) const {
        Strings log;
        for (const auto& frame : m_peer.frames(kChannelRequest)) {
            if (textAt(frame.body, 0, 11) == code) {
                int32_t channel = 0;
                std::memcpy(&channel, frame.body.data() + 12, 4);
                log.push_back(std::to_string(frame.body.at(11)) + "/" + std::to_string(channel));
            }
        }
        return log;
    }
    void pushToClient(Bytes frame) { m_peer.pushToAll(std::move(frame)); }

    MarketDataPeer m_peer;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<ManualCardScheduler> m_cards = std::make_shared<ManualCardScheduler>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::vector<std::shared_ptr<int>> m_markers;
};

TEST_F(IndexWarrantCardsPeerTest, ContributionAsksTwoStepsPollsAndMergesByCode) {
    m_peer.reply(kContributionQuery,
                 contributionReply("EHSI", {{"E00700", 12}, {"E00005", -3}, {"E00388", 1}}));
    auto card = ContributionCard::create(environment());
    StockContributionRows shown;
    card->setShowHandler([&](const StockContributionRows& rows) { shown = rows; });
    card->onItemChangeWithStockCode("EHSI");
    card->viewWillAppear();

    // Step one names the index; its reply asks one page of exactly the constituents, in reply order.
    ASSERT_TRUE(waitForFrames(kPageQuery, 1));
    const Bytes contribution = m_peer.frames(kContributionQuery).at(0).body;
    ASSERT_EQ(contribution.size(), 11u);
    EXPECT_EQ(textAt(contribution, 0, 11), "EHSI");
    const Bytes page = m_peer.frames(kPageQuery).at(0).body;
    EXPECT_EQ(pageCodes(page), (Strings{"E00700", "E00005", "E00388"}));
    EXPECT_EQ(pageCount(page), 3);
    EXPECT_EQ(textAt(page, 10, 20), "custom");

    // Rows of another order land on their codes; a reply of two rows changes nothing.
    pushToClient(pageReply(page, {snapshotRowBytes("E00700", 1, 2, 0), snapshotRowBytes("E00005", 1, 1, 0)}));
    settle();
    EXPECT_TRUE(shown.empty());
    pushToClient(
        pageReply(page, {snapshotRowBytes("E00388", 10, 11, 0), snapshotRowBytes("E00700", 400, 410, 0),
                         snapshotRowBytes("E00005", 60, 57, 0)}));
    ASSERT_TRUE(waitFor([&] { return shown.size() == 3; }));
    EXPECT_EQ(shown[0]->Contribution_StockCode, "E00700");
    EXPECT_FLOAT_EQ(shown[0]->Contribution_NowPrice, 410);
    EXPECT_FLOAT_EQ(shown[1]->Contribution_NowPrice, 57);
    EXPECT_NEAR(shown[1]->Contribution_RiseAndFall, -5, 1e-4);
    EXPECT_FLOAT_EQ(shown[2]->Contribution_Contribution, 1);
    EXPECT_EQ(shown[0]->Contribution_StockName, "00700");

    // Another index's reply changes nothing and asks nothing.
    pushToClient(contributionReply("EHSCEI", {{"E00700", 1}}));
    settle();
    EXPECT_EQ(card->dataSoure().size(), 3u);
    EXPECT_EQ(m_peer.frames(kPageQuery).size(), 1u);

    // Polled every 15 s while shown, the first poll 15 s after the start; none while hidden.
    m_cards->advance(14.9);
    settle();
    EXPECT_EQ(m_peer.frames(kContributionQuery).size(), 1u);
    m_cards->advance(0.1);
    ASSERT_TRUE(waitForFrames(kContributionQuery, 2));
    ASSERT_TRUE(waitForFrames(kPageQuery, 2));
    card->_viewWillDisappear();
    m_cards->advance(45);
    settle();
    EXPECT_EQ(m_peer.frames(kContributionQuery).size(), 2u);
}

TEST_F(IndexWarrantCardsPeerTest, RelatedWarrantsAskRowsInViewDropOtherLengths) {
    auto card = RelevantAuthorityCard::create(environment());
    std::vector<RelevantAuthorityCardModel> shown;
    card->setShowHandler([&](const std::vector<RelevantAuthorityCardModel>& rows) { shown = rows; });
    // The table reports the first range during the change of security: hidden, nothing goes out.
    card->setCodeHandler([&](const std::string&) {
        card->changeShowTableView_itemCodes(Strings{"E00700", "E00005"});
    });
    card->onItemChangeWithStockCode("E12345");
    card->viewWillAppear();
    ASSERT_TRUE(waitForFrames(kPageQuery, 1));
    const Bytes first = m_peer.frames(kPageQuery).at(0).body;
    EXPECT_EQ(pageCodes(first), (Strings{"E00700", "E00005"}));
    EXPECT_EQ(pageCount(first), 2);
    EXPECT_EQ(textAt(first, 10, 20), "custom");

    // A scroll settles on three other rows: one request of exactly those.
    card->changeShowTableView_itemCodes(Strings{"E00388", "E00005", "E00700"});
    ASSERT_TRUE(waitForFrames(kPageQuery, 2));
    const Bytes second = m_peer.frames(kPageQuery).at(1).body;
    EXPECT_EQ(pageCodes(second), (Strings{"E00388", "E00005", "E00700"}));
    EXPECT_EQ(pageCount(second), 3);

    // The earlier page's length is dropped; a page of the right length keeps only requested codes.
    pushToClient(
        pageReply(first, {snapshotRowBytes("E00700", 1, 2, 5), snapshotRowBytes("E00005", 1, 2, 5)}));
    settle();
    EXPECT_TRUE(shown.empty());
    pushToClient(
        pageReply(second, {snapshotRowBytes("E00005", 10, 11, 7), snapshotRowBytes("E09999", 1, 1, 1),
                           snapshotRowBytes("E00700", 10, 9, 3)}));
    ASSERT_TRUE(waitFor([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown[0].stockCode, "E00005");
    EXPECT_NEAR(shown[0].stockZhangFu, 10, 1e-4);
    EXPECT_FLOAT_EQ(shown[0].stockChengJiaoE, 7);
    EXPECT_EQ(shown[1].stockCode, "E00700");

    // No polling: 60 s of watching asks nothing.
    m_cards->advance(60);
    settle();
    EXPECT_EQ(m_peer.frames(kPageQuery).size(), 2u);
    card->_viewWillDisappear();
}

TEST_F(IndexWarrantCardsPeerTest, StripStopLeavesTheHeaderAndTickCardChannelOpen) {
    auto header = DetailQuoteFeed::create(QuoteReportDepth::kIndex, m_manager);
    header->changeStockCode("E00700");
    header->appear();
    auto flow = FoudFlowCard::create(environment());
    flow->onItemChangeWithStockCode("E00700");
    flow->viewWillAppear();
    ASSERT_TRUE(waitFor([&] { return channelLog("E00700") == Strings{"1/8"}; }));

    VCM_CASStrip::Environment env;
    env.port = m_manager;
    env.user = &AppUser::defaultUser();
    auto strip = VCM_CASStrip::create(env);
    strip->onItemChangeWithStockCode("E00700");
    strip->viewWillAppear();
    strip->viewWillDisappear();
    // A later request proves the strip's close was dealt with before it: the service kept it off the wire.
    auto contribution = ContributionCard::create(environment());
    contribution->onItemChangeWithStockCode("EHSI");
    contribution->viewWillAppear();
    ASSERT_TRUE(waitForFrames(kContributionQuery, 1));
    EXPECT_EQ(channelLog("E00700"), Strings{"1/8"});
    EXPECT_FALSE(strip->isSubscribed());

    // The channel closes when its last holder lets go.
    header->disappear();
    settle();
    EXPECT_EQ(channelLog("E00700"), Strings{"1/8"});
    flow->_viewWillDisappear();
    ASSERT_TRUE(waitFor([&] { return channelLog("E00700") == (Strings{"1/8", "0/8"}); }));
    contribution->_viewWillDisappear();
}

}  // namespace
}  // namespace kq::test
