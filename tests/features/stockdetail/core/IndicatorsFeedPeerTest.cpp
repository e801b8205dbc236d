#include "features/stockdetail/core/StockDetailOfIndicatorsFeed.h"

#include "StockDetailTestSupport.h"
#include "features/stockdetail/core/IndicatorsQuote.h"
#include "fixturewriters/GroupFileWriter.h"
#include "foundation/AppUser.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/MarketDataPeer.h"
#include "platform/AtomicFile.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using peers::MarketDataPeer;

constexpr auto kFiguresWait = 30s;
constexpr int16_t kFiguresItemsData = 10006;
// The codes of the channels that mark how far the send queue got.
constexpr const char* kMarkerPrefix = "EMARK";

// Last-price pushes (11007, value type 4, 350.5) of E00700 and E00005, written as bytes.
const char* const kFiguresPushE00700 =
    "1f 00 00 00 ff 2a bb d7 34 01 48 6b 01 00 45 30 30 37 30 30 00 00 00 00 00 04 00 00 40 af 43";
const char* const kFiguresPushE00005 =
    "1f 00 00 00 ff 2a bb d7 34 01 48 6b 01 00 45 30 30 30 30 35 00 00 00 00 00 04 00 00 40 af 43";

bool pumpFiguresUntil(const std::function<bool()>& predicate) {
    const auto deadline = std::chrono::steady_clock::now() + kFiguresWait;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
    return true;
}

std::string codeAt(const Bytes& body, size_t offset) {
    const char* start = reinterpret_cast<const char*>(body.data() + offset);
    return std::string(start, strnlen(start, 11));
}

int32_t int32At(const Bytes& body, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, body.data() + offset, sizeof value);
    return value;
}

// The key-figure grid's feed on the real market-data chain: its frames reach the test peer in order.
class IndicatorsFeedPeerTest : public StockDetailFixture {
protected:
    void SetUp() override {
        StockDetailFixture::SetUp();
        registerQuoteMessages();
        stock("E00700", 'A');
        stock("E00005", 'A');
        stock("E12345", 'W');
        stock("EHSIF4", 'F');
        stock("NAAPL", 'A');
        writeGroupFile();
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center, m_tables);
        m_manager->cacheManager()->loadGroupFile();
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        group->addMarketWithType('N', (m_dir / "us").string(), "US");
        for (const char* code : {"E00700", "E00005", "E12345", "EHSIF4"}) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, CStock::create());
        }
        group->findMarketWithType('N')->addToStockCopyFromStock("NAAPL", CStock::create());
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart =
            KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("figures"), m_clock);
        auto server = ServerHost::serverWithHost(m_peer.host(), m_peer.port());
        server->setKey("A");
        m_smart->setServerHost(server);
        m_manager->setCommunicator(m_smart);
        Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        ASSERT_TRUE(m_peer.waitForConnections(1, kFiguresWait));
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        m_feed = StockDetailOfIndicatorsFeed::create(m_manager, AppUser::defaultUser());
        m_feed->setMarketPermission([](const std::string&) { return true; });
        m_feed->setShowHandler(
            [this](const std::shared_ptr<const IndicatorsQuote>& quote) { m_shown.push_back(quote->code); });
    }
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        m_feed.reset();
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        StockDetailFixture::TearDown();
    }
    // A warrant on 00700 in the group file: the feed finds its underlying there.
    static void writeGroupFile() {
        fixtures::GroupFileWriter writer;
        for (const char* code : {"00005", "00700", "12345"}) {
            fixtures::GroupFileWriter::Item item;
            item.code = code;
            item.securityType = std::string(code) == "12345" ? 2 : 1;
            writer.items.push_back(item);
            fixtures::GroupFileWriter::Fundamental fund;
            fund.lotSize = 1000;
            if (std::string(code) == "12345") {
                fund.corrStockCode = "00700";
                fund.subscripUnit = 100;
                fund.earnPerShare = 300;
            }
            writer.funds.push_back(fund);
        }
        const auto path = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock);
        ASSERT_TRUE(path);
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
        ASSERT_TRUE(AtomicFile::write(*path, writer.bytes()));
    }
    // The channel frames and the night-record requests the peer received, in order.
    std::vector<std::string> sent() const {
        std::vector<std::string> lines;
        for (const auto& frame : m_peer.frames()) {
            if (frame.type == RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel &&
                codeAt(frame.body, 0).starts_with(kMarkerPrefix)) {
                continue;
            }
            if (frame.type == RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel) {
                lines.push_back("channel " + codeAt(frame.body, 0) + " " + std::to_string(frame.body.at(11)) +
                                " " + std::to_string(int32At(frame.body, 12)));
            } else if (frame.type == kFiguresItemsData && int32At(frame.body, 0) == 15) {
                lines.push_back("night " + codeAt(frame.body, 8));
            }
        }
        return lines;
    }
    // Everything the send queue held has reached the peer: a marker channel queued once the queue is empty
    // is written behind it. The markers stay out of sent().
    void settleWrites() {
        ASSERT_TRUE(pumpFiguresUntil([&] {
            m_clock->advance(1s);
            return m_manager->groupManager()->pendingCount() == 0;
        }));
        const std::string code = kMarkerPrefix + std::to_string(m_markers.size());
        const auto marker = std::make_shared<int>(0);
        m_manager->sendRequest(std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(
                                   code, RDSREQUEST_ITEM_CHANNELRequest::kActionOpen, QuoteChannel::kLevel5),
                               code, marker);
        m_markers.push_back(marker);
        ASSERT_TRUE(pumpFiguresUntil([&] {
            m_clock->advance(1s);
            const auto frames = m_peer.frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel);
            return std::any_of(frames.begin(), frames.end(),
                               [&](const auto& frame) { return codeAt(frame.body, 0) == code; });
        }));
    }
    bool waitForSent(size_t count) {
        return pumpFiguresUntil([&] {
            m_clock->advance(1s);
            return sent().size() >= count;
        });
    }

    MarketDataPeer m_peer;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::shared_ptr<StockDetailOfIndicatorsFeed> m_feed;
    std::vector<std::string> m_shown;
    std::vector<std::shared_ptr<int>> m_markers;
};

TEST_F(IndicatorsFeedPeerTest, StockChangesGiveTheChannelAndNightFrames) {
    struct Step {
        const char* code;  // "" : the page disappears
        std::vector<std::string> added;
    };
    const Step steps[] = {
        {"E00700", {"channel E00700 1 1"}},
        // A warrant: its own channel, then its underlying's; the old one closed first.
        {"E12345", {"channel E00700 0 1", "channel E12345 1 1", "channel E00700 1 1"}},
        // The same code again sends nothing.
        {"E12345", {}},
        // A future: the night record request and its channel; the warrant's two channels closed in order.
        {"EHSIF4", {"channel E12345 0 1", "channel E00700 0 1", "night EHSIF4", "channel EHSIF4 1 1"}},
        // A US security for a basic-quote user: the requests only, no channel.
        {"NAAPL", {"channel EHSIF4 0 1"}},
        {"E00005", {"channel E00005 1 1"}},
        {"", {"channel E00005 0 1"}},
    };
    AppUser::defaultUser().setUSBMP(true);
    m_feed->appear();
    // The send queue paces each code's requests on its own, so frames of different codes may pass each
    // other on the wire: each step's frames are compared as a set, and the order where one code is involved.
    size_t before = 0;
    for (const Step& step : steps) {
        if (std::string(step.code).empty()) {
            m_feed->disappear();
        } else {
            m_feed->onItemChangeWithStockCode(step.code);
        }
        ASSERT_TRUE(waitForSent(before + step.added.size())) << step.code;
        settleWrites();
        const auto all = sent();
        std::vector<std::string> added(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        std::vector<std::string> wanted = step.added;
        std::sort(added.begin(), added.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(added, wanted) << step.code;
        before = all.size();
    }
    // The warrant opened its own channel and its underlying's. The send queue paces each code on its own, so
    // the wire does not keep the order of the two.
    const auto all = sent();
    EXPECT_NE(std::find(all.begin(), all.end(), "channel E12345 1 1"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "channel E00700 1 1"), all.end());
    // The US security was still requested: its full report's items data went out.
    bool usRequested = false;
    for (const auto& frame : m_peer.frames(kFiguresItemsData)) {
        usRequested = usRequested || codeAt(frame.body, 8) == "NAAPL";
    }
    EXPECT_TRUE(usRequested);
}

TEST_F(IndicatorsFeedPeerTest, OnlyTheShownCodeAndItsUnderlyingReachTheGrid) {
    m_feed->appear();
    m_feed->onItemChangeWithStockCode("E12345");
    ASSERT_TRUE(waitForSent(2));
    m_shown.clear();
    // Pushes of another code and of the underlying's last price change nothing.
    m_peer.pushToAll(fromHex(kFiguresPushE00005));
    m_peer.pushToAll(fromHex(kFiguresPushE00700));
    ASSERT_TRUE(
        pumpFiguresUntil([&] { return m_manager->itemReportOfStockCode("E00700")->nominal() > 350; }));
    // A later push of E00005 handed on shows that the feed has heard both before it.
    int heard = 0;
    const auto probe =
        m_manager->subscribe({{"E00005"}, quotePushTypes(), {}}, [&](const QuoteUpdate&) { ++heard; });
    m_peer.pushToAll(fromHex(kFiguresPushE00005));
    ASSERT_TRUE(pumpFiguresUntil([&] { return heard > 0; }));
    EXPECT_TRUE(m_shown.empty());
    // A full snapshot of the underlying re-shows the warrant's own report with fresh analytics.
    auto snapshot = std::make_shared<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>();
    snapshot->setType(RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType);
    snapshot->setItemCode("E00700");
    m_feed->onReceiveResponse(snapshot);
    EXPECT_EQ(m_shown, (std::vector<std::string>{"E12345"}));
    const auto info = m_manager->cache()->warrantInfoOfStockCode("E12345")->getWarrantInfo();
    EXPECT_FLOAT_EQ(info->hkFund.m_fSubscripPrice, 300);
    EXPECT_FLOAT_EQ(info->fHGBL, 10);
    snapshot->setItemCode("E00005");
    m_feed->onReceiveResponse(snapshot);
    EXPECT_EQ(m_shown.size(), 1u);

    // A night record of another code leaves the stored one alone.
    m_feed->onItemChangeWithStockCode("EHSIF4");
    auto night = std::make_shared<RDSTTFRAME_DATA_NIGHTTRADEResponse>();
    night->setType(RDSTTFRAME_DATA_NIGHTTRADEResponse::kType);
    night->setItemCode("EHSIF5");
    m_feed->onReceiveResponse(night);
    EXPECT_EQ(m_feed->nightRecord(), nullptr);
    night->setItemCode("EHSIF4");
    std::vector<const RDSTTFRAME_DATA_NIGHTTRADEResponse*> nights;
    m_feed->setNightHandler([&](const RDSTTFRAME_DATA_NIGHTTRADEResponse* record,
                                const std::shared_ptr<const IndicatorsQuote>&) { nights.push_back(record); });
    m_feed->changQiHuoRigh(true);
    m_feed->onReceiveResponse(night);
    EXPECT_EQ(m_feed->nightRecord(), night);
    ASSERT_FALSE(nights.empty());
    EXPECT_EQ(nights.back(), night.get());
    // A new security starts in the day view.
    m_feed->onItemChangeWithStockCode("E00700");
    EXPECT_FALSE(m_feed->isShowRight());
}

}  // namespace
}  // namespace kq::test
