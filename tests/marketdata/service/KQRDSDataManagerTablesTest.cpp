#include <gtest/gtest.h>

#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/KQFreeTextTranslator.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/StockMasterFile.h"
#include "marketdata/reference/TWBaseInfo.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/VEZDownloadFileObj.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"

#include <memory>
#include <stdexcept>

namespace kq {
namespace {

// The reference port answers from the tables the owner handed the service, and lets them go when it is told
// to: the owner frees them in its stop, whatever still holds the service.
TEST(KQRDSDataManagerTablesTest, AnswersFromTheHandedTablesAndLetsThemGo) {
    const auto center = NotificationCenter::create();
    auto first = ReferenceTables::make();
    const std::weak_ptr<ReferenceTables> firstSeen = first;
    const auto manager = KQRDSDataManager::create(nullptr, center, first);
    EXPECT_EQ(&manager->brokerNames(), first->brokerNames.get());
    EXPECT_EQ(&manager->brokerMaster(), first->brokerMaster.get());
    EXPECT_EQ(&manager->referenceTables(), first.get());

    auto second = ReferenceTables::make();
    manager->useReferenceTables(second);
    EXPECT_EQ(&manager->brokerNames(), second->brokerNames.get());
    EXPECT_EQ(&manager->brokerMaster(), second->brokerMaster.get());
    first.reset();
    EXPECT_TRUE(firstSeen.expired());

    const std::weak_ptr<ReferenceTables> secondSeen = second;
    second.reset();
    manager->useReferenceTables(nullptr);
    EXPECT_TRUE(secondSeen.expired());
    // Empty tables of its own answer from then on, never a freed one.
    EXPECT_FALSE(manager->brokerNames().brokerNameOfCode(1));
    EXPECT_FALSE(manager->brokerMaster().StockOfCode("BHP", StockMasterFile::kMarketAustralia));
}

// The quote cache and the start-up list are made over the service's tables and never hold none, so nothing
// they load or translate before a hand-over lands in tables of their own.
TEST(KQRDSDataManagerTablesTest, CacheAndStartUpListAreRefusedWithoutTables) {
    EXPECT_THROW(KQCacheManager{nullptr}, std::invalid_argument);
    EXPECT_THROW(VEZDownloadFileObj{nullptr}, std::invalid_argument);
    const auto tables = ReferenceTables::make();
    KQCacheManager cache(tables);
    EXPECT_EQ(cache.referenceTables(), tables);
    EXPECT_THROW(cache.useReferenceTables(nullptr), std::invalid_argument);
    EXPECT_EQ(cache.referenceTables(), tables);
    VEZDownloadFileObj list(tables);
    EXPECT_THROW(list.useReferenceTables(nullptr), std::invalid_argument);
}

// A service made without tables makes its own: two services never share a broker-number file.
TEST(KQRDSDataManagerTablesTest, ServicesMadeWithoutTablesHaveTheirOwn) {
    const auto center = NotificationCenter::create();
    const auto one = KQRDSDataManager::create(nullptr, center);
    const auto other = KQRDSDataManager::create(nullptr, center);
    EXPECT_NE(&one->brokerNames(), &other->brokerNames());
    EXPECT_NE(&one->brokerMaster(), &other->brokerMaster());
}

// Each run's tables are its own: a security filed in one run's master is not found by the look-ups of a
// service of another run, and the quote cache translates by its own run's phrase table.
TEST(KQRDSDataManagerTablesTest, TwoRunsLookUpInTheirOwnSecurities) {
    const auto center = NotificationCenter::create();
    const auto firstTables = ReferenceTables::make();
    const auto secondTables = ReferenceTables::make();
    EXPECT_NE(firstTables->securities, secondTables->securities);
    EXPECT_NE(firstTables->taiwanInfo, secondTables->taiwanInfo);
    EXPECT_NE(firstTables->freeTextTranslator, secondTables->freeTextTranslator);
    const auto first = KQRDSDataManager::create(nullptr, center, firstTables);
    const auto second = KQRDSDataManager::create(nullptr, center, secondTables);

    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = "E00700";
    row->stockName = "TENCENT";
    firstTables->securities->insertStockBaseInfo(row);
    EXPECT_EQ(&first->securities(), firstTables->securities.get());
    EXPECT_TRUE(first->securities().searchStockByCode("E00700"));
    EXPECT_EQ(first->searchSecurities("00700").size(), 1u);
    EXPECT_FALSE(second->securities().searchStockByCode("E00700"));
    EXPECT_TRUE(second->searchSecurities("00700").empty());

    EXPECT_EQ(first->cacheManager()->referenceTables(), firstTables);
    EXPECT_EQ(second->cacheManager()->referenceTables(), secondTables);
}

}  // namespace
}  // namespace kq
