#include "app/AppReferenceNames.h"
#include "marketdata/messages/history/KQReferenceNames.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "support/QuietPort.h"

#include <gtest/gtest.h>

#include <memory>

namespace kq {
namespace {

// The broker replies' name columns read the security master through the names the shell makes.
TEST(ReferenceNamesTest, BrokerRepliesNameSecuritiesFromTheSecurityMaster) {
    auto stock = std::make_shared<StockBaseInfor>();
    stock->stockCode = "E98765";
    stock->stockName = "测试名称";
    StockBaseInfroManager securities;
    securities.insertStockBaseInfo(stock);
    const auto port = std::make_shared<test::QuietPort>();
    port->useSecurities(securities);
    KQReferenceNames::install(nullptr);
    EXPECT_FALSE(KQReferenceNames::stockName("E98765"));

    KQReferenceNames::install(makeReferenceNames(port));
    EXPECT_EQ(KQReferenceNames::stockName("E98765"), "测试名称");
    EXPECT_FALSE(KQReferenceNames::stockName("E98766"));
    EXPECT_FALSE(KQReferenceNames::stockName(""));
    KQReferenceNames::install(nullptr);
}

// The main screens are made once a process, a run's tables each run: the names are those of the tables the
// port answers from when the reply comes, never a former run's.
TEST(ReferenceNamesTest, BrokerRepliesNameFromTheTablesOfTheRunAtTheReply) {
    auto stock = std::make_shared<StockBaseInfor>();
    stock->stockCode = "E98765";
    stock->stockName = "前一次";
    auto earlier = std::make_unique<StockBaseInfroManager>();
    earlier->insertStockBaseInfo(stock);
    const auto port = std::make_shared<test::QuietPort>();
    port->useSecurities(*earlier);
    KQReferenceNames::install(makeReferenceNames(port));
    ASSERT_EQ(KQReferenceNames::stockName("E98765"), "前一次");

    auto renamed = std::make_shared<StockBaseInfor>(*stock);
    renamed->stockName = "这一次";
    StockBaseInfroManager later;
    later.insertStockBaseInfo(renamed);
    port->useSecurities(later);
    earlier.reset();
    EXPECT_EQ(KQReferenceNames::stockName("E98765"), "这一次");
    KQReferenceNames::install(nullptr);
}

}  // namespace
}  // namespace kq
