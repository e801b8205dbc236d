#include "ScreenTest.h"
#include "features/chart/core/KlineItemMultipleFS.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQHistoryServices.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/AtomicFile.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/TestSupport.h"

#include <QApplication>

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
};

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
