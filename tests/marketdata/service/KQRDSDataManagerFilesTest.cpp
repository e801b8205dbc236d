/*
 * Checks what the data manager does when told that a file has changed. The grey-market calendar is
 * read again into the loaded markets and then announced, while another file is announced and
 * changes no market. The single test is one sequence, because the same call does nothing before a
 * market group is set and reloads after it. Notices are gathered by an observer and appear once
 * the main queue has been pumped.
 */
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "foundation/FileManager.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kq::KQRDSDataManager;

constexpr int32_t kMarketDate = 20261216;

class KQRDSDataManagerFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_manager = KQRDSDataManager::create(nullptr, m_center);
        m_token = m_center->addObserver(
            std::string(kq::kNotificationFileHasChanged), [this](const kq::Notification& note) {
                m_changed.push_back(note.userInfo.value("fileName", std::string()));
            });
    }

    // Runs what is still queued while the members that the observer writes to are alive.
    void TearDown() override { kq::test::drainMainQueue(); }

    // A Hong Kong market on `kMarketDate` with the index and one listed security.
    std::shared_ptr<kq::CMarket> loadHongKong() {
        auto group = std::make_shared<kq::CMarketGroup>();
        group->addMarketWithType('E', m_home.path().string(), "HK");
        auto market = group->findMarketWithType('E');
        market->addToStockCopyFromStock("EHSI", kq::CStock::create());
        market->addToStockCopyFromStock("E00700", kq::CStock::create());
        market->setDate(kMarketDate);
        m_manager->cacheManager()->setMarketGroup(group);
        return market;
    }

    // The date is the one loadHongKong gives the market, and the item is the security it lists.
    // The venue code goes between the market letter and the number of the copy: E00700 with venue
    // 99 becomes E9900700.
    static void writeCalendar() {
        const fs::path path = fs::path(kq::FileManager::binPath()) / "Darkpool.ini";
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << "[DARKPOOL]\r\nDATE=" << kMarketDate
                                              << "\r\nITEM1=E00700\r\n[MARKET]\r\nCODE1=99\r\nNAME1=A\r\n";
    }

    kq::test::TempDir m_home;
    kq::test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_home.path() / "cache").c_str()};
    std::shared_ptr<kq::NotificationCenter> m_center = kq::NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::vector<std::string> m_changed;
    // Declared last so that it is destroyed first: its observer captures the fixture and appends
    // to m_changed.
    kq::ObserverToken m_token;
};

TEST_F(KQRDSDataManagerFilesTest, NewGreyMarketFileIsReadAgainOnceMarketsLoad) {
    writeCalendar();
    // Before log-in: neither the reload nor the notice.
    m_manager->onReceiveFileChanged("Darkpool.ini");
    kq::test::drainMainQueue();
    EXPECT_TRUE(m_changed.empty());

    const auto market = loadHongKong();
    // Null here shows that loading the markets doesn't file the copy by itself, so finding it
    // further down is the work of the reload.
    EXPECT_EQ(m_manager->cacheManager()->stockOfStockCode("E9900700"), nullptr);
    m_manager->onReceiveFileChanged("Darkpool.ini");
    ASSERT_TRUE(kq::test::pumpUntil([&] { return !m_changed.empty(); }));
    EXPECT_EQ(m_changed, (std::vector<std::string>{"Darkpool.ini"}));
    EXPECT_NE(m_manager->cacheManager()->stockOfStockCode("E9900700"), nullptr) << "the venue's copy";
    EXPECT_TRUE(m_manager->cache()->isAnpanForStockCode("E00700"));
    EXPECT_EQ(m_manager->cache()->darkPoolWithStockCode("E00700"), market->darkPool());

    // Another file is only announced.
    m_manager->onReceiveFileChanged("hkstock.igp");
    ASSERT_TRUE(kq::test::pumpUntil([&] { return m_changed.size() == 2; }));
    // The index, the listed security and the venue's copy make three, and the second announcement
    // has added nothing to them.
    EXPECT_EQ(market->stockArray().size(), 3u);
}

}  // namespace
