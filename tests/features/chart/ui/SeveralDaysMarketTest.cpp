#include "ScreenTest.h"
#include "features/chart/core/KQHisOLDayPager.h"
#include "features/chart/core/KlineItemMultipleFS.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KQHisOLKlineViewController.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "localmarket/ChartHistoryFiles.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/FileDesk.h"
#include "localmarket/HistoryDesk.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/WireCodes.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQHistoryServices.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "peers/FrameBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "platform/TextCodec.h"
#include "support/MarketDataLogin.h"
#include "support/TestSupport.h"

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kSeveralDaysWait = 20s;

// The history engine is the process's, made once with the services of its first install: these follow the
// manager of the test that runs.
class SeveralDaysHistoryServices : public HistoryServices {
public:
    static std::weak_ptr<KQRDSDataManager>& manager() {
        static std::weak_ptr<KQRDSDataManager> current;
        return current;
    }
    std::vector<DayBarDiao> requestItemHisDataDayWithStockCode(const std::string& code,
                                                               const void* sender) override {
        return KQHistoryServices(manager()).requestItemHisDataDayWithStockCode(code, sender);
    }
    std::vector<DayBarDiao> storedItemHisDataDayWithStockCode(const std::string& code) override {
        return KQHistoryServices(manager()).storedItemHisDataDayWithStockCode(code);
    }
    std::vector<DayBarDiao> requestItemHisDataMinuteWithStockCode(const std::string& code, const void* sender,
                                                                  int32_t periodArg) override {
        return KQHistoryServices(manager()).requestItemHisDataMinuteWithStockCode(code, sender, periodArg);
    }
    std::vector<VQMinutesTime> getStockHisOpenTime_TotalMinutes_WithStockCode(const std::string& code,
                                                                              int32_t date) override {
        return KQHistoryServices(manager()).getStockHisOpenTime_TotalMinutes_WithStockCode(code, date);
    }
    std::optional<std::string> securityTypeOfStockCode(const std::string& code) override {
        return KQHistoryServices(manager()).securityTypeOfStockCode(code);
    }
};

// The several-days chart against the local market's history desk: a stock, the Hang Seng index and a stock
// viewed before it each chart as many days as asked, one date a day.
class SeveralDaysMarketTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        registerQuoteMessages();
        registerHistoryMessages();
        CHistoryFile::install(std::make_shared<SeveralDaysHistoryServices>());
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        localmarket::KeyFigureSecurities::addTo(*m_universe);
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        // The terminal's copy of the group file, as its start-up download leaves it.
        const auto groupPath = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock);
        ASSERT_TRUE(groupPath);
        std::filesystem::create_directories(std::filesystem::path(*groupPath).parent_path());
        ASSERT_TRUE(AtomicFile::write(*groupPath, localmarket::DataRootWriter::groupFile(*m_universe)));
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 0.0, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        SeveralDaysHistoryServices::manager() = m_manager;
        m_manager->cacheManager()->loadGroupFile();
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const auto& security : m_universe->securities()) {
            if (security.exchange == localmarket::SecurityUniverse::Exchange::HongKong) {
                group->findMarketWithType('E')->addToStockCopyFromStock(security.code, CStock::create());
            }
        }
        m_manager->cacheManager()->setMarketGroup(group);
        m_group = group;
        m_today = hours->today(localmarket::SecurityUniverse::Exchange::HongKong);
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "days", [this](const auto& p) { return pumpUntil(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void TearDown() override {
        m_chart.reset();
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        MainQueue::shared().runUntil([] { return false; }, 10ms);
        if (m_server) m_server->stop();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    bool pumpUntil(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + kSeveralDaysWait;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil([] { return false; }, 1ms);
            m_clock->advance(100ms);  // the send queue paces keyed requests on it
        }
        return true;
    }
    // The minute history this test serves in place of the desk's: `days` dates with their bar times, each
    // bar at 10.0 + its minute's share of a tenth; `claimedDays` and a cut at `cutAt` bytes of the body make
    // it hostile.
    struct Served {
        std::vector<std::pair<int32_t, std::vector<uint16_t>>> days;
        std::optional<int32_t> claimedDays;
        std::optional<size_t> cutAt;
        std::optional<std::string> code;  // the code the reply names, when not the one asked for
    };
    void serveMinutes(Served served) {
        peers::MarketDataPeer::Reaction reaction;
        reaction.merge = true;
        reaction.responder = [this, served](const peers::MarketDataPeer::Frame& frame) {
            const std::string code(reinterpret_cast<const char*>(frame.body.data()),
                                   strnlen(reinterpret_cast<const char*>(frame.body.data()),
                                           std::min(frame.body.size(), localmarket::kCodeWidth)));
            peers::FrameBuilder body(localmarket::HistoryDesk::kTypeMinuteReply);
            body.i32(served.claimedDays.value_or(static_cast<int32_t>(served.days.size())));
            for (const auto& [date, times] : served.days) {
                body.i32(date).i32(static_cast<int32_t>(times.size()));
                for (const uint16_t time : times) {
                    const float price = 10.0f + static_cast<float>(time % 100) / 1000;
                    body.u16(time).f32(price).f32(price).f32(price).f32(price).i32(100).f32(price * 100);
                }
            }
            Bytes days = body.build();
            days.erase(days.begin(), days.begin() + peers::FrameBuilder::kHeadSize);
            if (served.cutAt && *served.cutAt < days.size()) days.resize(*served.cutAt);
            peers::FrameBuilder reply(localmarket::HistoryDesk::kTypeMinuteReply);
            reply.fixedText(served.code.value_or(code), localmarket::kCodeWidth)
                .i32(localmarket::HistoryDesk::kPriceType)
                .i32(1)
                .bytes(Bytes(17, 0))
                .u32(0)
                .u8(1)
                .bytes(days);
            ++m_minuteReplies;
            return std::vector<Bytes>{reply.build()};
        };
        m_server->peer().on(localmarket::HistoryDesk::kTypeMinuteRequest, std::move(reaction));
    }
    // The dates the chart shows, once it shows `days` of them (or what it shows at the deadline).
    std::set<int32_t> datesCharted(const std::string& code, int days) {
        m_chart->setStock(code);
        std::set<int32_t> dates;
        const auto read = [&] {
            dates.clear();
            const auto* several = dynamic_cast<const KlineItemMultipleFS*>(m_chart->item().get());
            if (!several || !several->fsDatas()) return false;
            if (several->timeObjects().size() != several->fsDatas()->size()) return false;
            for (const auto& day : *several->fsDatas()) {
                if (!day.empty()) dates.insert(day.front().date());
            }
            return dates.size() >= static_cast<size_t>(days);
        };
        pumpUntil(read);
        return dates;
    }
    TempDir m_dir;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::unique_ptr<TimeSharingViewController> m_chart;
    std::atomic<int> m_minuteReplies{0};
    std::shared_ptr<CMarketGroup> m_group;
    int32_t m_today = 0;
};

// A chart off screen reads nothing each second; shown again, it reads at once and then each second.
TEST_F(SeveralDaysMarketTest, ReadsLiveOnlyWhileOnScreen) {
    m_chart = std::make_unique<TimeSharingViewController>(m_manager);
    m_chart->view()->resize(900, 500);
    m_chart->setStock("E00700");
    EXPECT_FALSE(m_chart->isReadingLive()) << "never shown";
    m_chart->view()->show();
    EXPECT_TRUE(m_chart->isReadingLive());
    m_chart->view()->hide();
    EXPECT_FALSE(m_chart->isReadingLive());
    m_chart->view()->show();
    EXPECT_TRUE(m_chart->isReadingLive());
}

TEST_F(SeveralDaysMarketTest, FiveDaysOfAStockTheIndexAndAStockSeenBefore) {
    m_chart = std::make_unique<TimeSharingViewController>(m_manager);
    m_chart->setDayCount(5);
    m_chart->view()->resize(900, 500);
    m_chart->view()->show();
    for (const char* code : {"E00700", "E00001", "EHSI", "E00700"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(datesCharted(code, 5).size(), 5u);
    }
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

std::vector<uint16_t> sessionMinutes(bool reversed = false) {
    std::vector<uint16_t> times;
    for (int t = 9 * 60 + 30; t <= 16 * 60; ++t) {
        if (t > 12 * 60 && t < 13 * 60) continue;
        times.push_back(static_cast<uint16_t>(t / 60 * 100 + t % 60));
    }
    if (reversed) std::reverse(times.begin(), times.end());
    return times;
}

// Replies that are cut, that claim more days or bars than they carry, that list their days and minutes out
// of order, or that name another code: the chart never shows a part of a day, a day out of its place or
// another security's days, and the link serves the next security whole.
TEST_F(SeveralDaysMarketTest, HostileMinuteRepliesChartOnlyWholeDaysInOrder) {
    m_chart = std::make_unique<TimeSharingViewController>(m_manager);
    m_chart->setDayCount(5);
    m_chart->view()->resize(900, 500);
    m_chart->view()->show();
    const auto ordered = [] {
        std::vector<std::pair<int32_t, std::vector<uint16_t>>> days;
        for (const int32_t date : {20261214, 20261215, 20261216, 20261217, 20261218})
            days.push_back({date, sessionMinutes()});
        return days;
    }();
    struct Case {
        const char* name;
        const char* code;
        Served served;
        size_t days;  // charted in the end
    };
    auto shuffled = ordered;
    std::swap(shuffled[0], shuffled[3]);
    std::swap(shuffled[1], shuffled[4]);
    for (auto& [date, times] : shuffled)
        times = sessionMinutes(date % 2 == 0);
    const std::vector<Case> cases = {
        {"cut inside the third day",
         "E00001",
         {ordered, std::nullopt, 4 + 2 * (8 + 332 * 26) + 8 + 100 * 26, std::nullopt},
         0},
        {"more days claimed than carried", "E00005", {ordered, 0x7fffffff, std::nullopt, std::nullopt}, 0},
        {"a day claiming more bars than the reply",
         "E00002",
         {{{20261218, sessionMinutes()}}, 1, 4 + 4, std::nullopt},
         0},
        {"days and minutes out of order", "E00003", {shuffled, std::nullopt, std::nullopt, std::nullopt}, 5},
        {"a reply naming another code", "E00004", {ordered, std::nullopt, std::nullopt, "E00006"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveMinutes(c.served);
        const int before = m_minuteReplies;
        m_chart->setStock(c.code);
        ASSERT_TRUE(pumpUntil([&] { return m_minuteReplies > before; }));
        // Two further reads of the cache after the reply was out.
        int reads = 0;
        const auto connection = QObject::connect(m_chart.get(), &TimeSharingViewController::dayLoaded,
                                                 [&reads](int) { ++reads; });
        pumpUntil([&] {
            const auto* several = dynamic_cast<const KlineItemMultipleFS*>(m_chart->item().get());
            const size_t charted = several && several->fsDatas() ? several->fsDatas()->size() : 0;
            return reads >= 2 && charted >= c.days;
        });
        QObject::disconnect(connection);
        const auto* several = dynamic_cast<const KlineItemMultipleFS*>(m_chart->item().get());
        ASSERT_NE(several, nullptr);
        const size_t charted = several->fsDatas() ? several->fsDatas()->size() : 0;
        EXPECT_EQ(charted, c.days);
        int32_t previousDate = 0;
        for (size_t d = 0; d < charted; ++d) {
            const auto& day = (*several->fsDatas())[d];
            ASSERT_EQ(day.size(), sessionMinutes().size()) << "a whole day";
            EXPECT_GT(day.front().date(), previousDate) << "days in date order";
            previousDate = day.front().date();
            EXPECT_TRUE(std::is_sorted(day.begin(), day.end(), [](const auto& a, const auto& b) {
                return a.time() < b.time();
            })) << "minutes in time order";
        }
        if (charted > 0) {
            EXPECT_EQ(several->timeObjects().size(), charted) << "each day has its sessions";
        }
    }
    // The desk's own history again: the link took no harm.
    m_server->peer().on(localmarket::HistoryDesk::kTypeMinuteRequest, [this] {
        peers::MarketDataPeer::Reaction reaction;
        reaction.merge = true;
        reaction.responder = [this](const peers::MarketDataPeer::Frame& frame) {
            return m_quotes->history().answer(frame.type, frame.wire);
        };
        return reaction;
    }());
    EXPECT_EQ(datesCharted("E00700", 5).size(), 5u);
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// The local market's grey-market day of 08017, through the terminal's copy of its grey-market settings:
// before the venue opens, the full chart screen shows the grey-market caption with the venue's hours; a
// security without a grey-market day today shows none.
TEST_F(SeveralDaysMarketTest, TheGreyMarketDayOf08017ShowsItsSignOnTheChart) {
    const auto path = FileManager::getFilePathWithFileName(kDataFileDarkpool);
    ASSERT_TRUE(path);
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
    const auto ini =
        TextCodec::encode(localmarket::ChartHistoryFiles::darkPoolIni(m_today), TextEncoding::GB18030);
    ASSERT_TRUE(ini);
    ASSERT_TRUE(AtomicFile::write(*path, *ini));
    const auto market = m_group->findMarketWithType('E');
    ASSERT_NE(market, nullptr);
    market->loadDarkPool();
    const std::string code(localmarket::ChartHistoryFiles::kGreyMarketCode);
    const auto pool = m_manager->cache()->darkPoolWithStockCode(code);
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->isDarkPoolToday(code, m_manager->cache()->marketDateWithStockCode(code)));
    EXPECT_EQ(pool->getStringOpenTime(code), "16:15-18:30");

    ChartViewController bars(nullptr);
    TimeSharingViewController minutes(nullptr);
    KlineViewController screen(m_manager, bars, minutes);
    screen.view()->resize(900, 600);
    screen.view()->show();
    screen.setStock(code);
    ASSERT_NE(screen.currentKlineView(), nullptr);
    EXPECT_TRUE(pumpUntil([&] { return screen.currentKlineView()->isAnPanShown(); }));
    screen.setStock("E00700");
    EXPECT_FALSE(screen.currentKlineView()->isAnPanShown()) << "a change of security takes the sign away";
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// The day viewer's tick files as the real download path brings them from the local market: a whole file
// charts its day; a file with another tag, one cut between its records, and a reply that brings another
// code's file in place of the one asked for all end in the viewer's empty-day notice, with no failure
// prompt and nothing charted.
TEST_F(SeveralDaysMarketTest, HostileTickFilesEndInTheDayViewersEmptyNotice) {
    const int32_t day = localmarket::DataRootWriter::weekdaysBefore(m_today, 2);
    const auto serverFile = [&](const std::string& code) {
        return m_dir / "root" / localmarket::ChartHistoryFiles::tickFilePath(*m_universe->find(code), day);
    };
    const auto wholeFile = [] {
        return localmarket::ChartHistoryFiles::tickFile(0, 10.0f, 10.6f, 9.8f, 10.2f, 120000);
    };
    struct Case {
        const char* name;
        const char* code;
        std::function<Bytes()> file;  // what the server holds for the code
        const char* servedInstead;    // the code whose file the server sends instead, or null
        bool charted;
    };
    const std::vector<Case> cases = {
        {"a whole file", "E00700", wholeFile, nullptr, true},
        {"another tag", "E00005",
         [&] {
             Bytes bytes = wholeFile();
             bytes[0] = 'T' + 1;
             return bytes;
         },
         nullptr, false},
        {"cut between its records", "E00001",
         [&] {
             Bytes bytes = wholeFile();
             bytes.resize(bytes.size() - 11);
             return bytes;
         },
         nullptr, false},
        {"another code's file", "E00002", wholeFile, "E00003", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(serverFile(c.code).parent_path());
        ASSERT_TRUE(AtomicFile::write(serverFile(c.code), c.file()));
        if (c.servedInstead) {
            std::filesystem::create_directories(serverFile(c.servedInstead).parent_path());
            ASSERT_TRUE(AtomicFile::write(serverFile(c.servedInstead), wholeFile()));
            const std::string asked =
                localmarket::ChartHistoryFiles::tickFilePath(*m_universe->find(c.code), day)
                    .filename()
                    .string();
            const std::string instead =
                localmarket::ChartHistoryFiles::tickFilePath(*m_universe->find(c.servedInstead), day)
                    .string();
            peers::MarketDataPeer::Reaction reaction;
            reaction.merge = true;
            reaction.responder = [this, asked, instead](const peers::MarketDataPeer::Frame& frame) {
                const std::string wire(frame.wire.begin(), frame.wire.end());
                if (wire.find(asked) == std::string::npos) return m_server->fileDesk().answer(frame.wire);
                std::string name = instead;
                std::replace(name.begin(), name.end(), '/', '\\');
                return m_server->fileDesk().answer(VEZFileWithTimeRequest(name).toData());
            };
            m_server->peer().on(localmarket::FileDesk::kTypeRequest, std::move(reaction));
        }
        auto pager = KQHisOLDayPager::open({{day, 10.2f, 10.0f}}, 0);
        ASSERT_TRUE(pager);
        KQHisOLKlineViewController viewer(*pager, c.code, m_manager);
        viewer.setToday([this] { return m_today; });
        viewer.view()->resize(760, 480);
        ASSERT_TRUE(pumpUntil([&] { return !viewer.isLoading(); }));
        EXPECT_FALSE(viewer.failureShown());
        EXPECT_EQ(viewer.minuteCount() > 0, c.charted);
        EXPECT_EQ(viewer.emptyNotice()->isHidden(), c.charted);
        if (!c.charted) {
            EXPECT_EQ(viewer.emptyNotice()->text().toStdString(), "暂无数据");
        }
    }
}

}  // namespace
}  // namespace kq::test
