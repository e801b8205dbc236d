#include "app/AppReferenceNames.h"
#include "marketdata/messages/history/KQReferenceNames.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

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
    const CBnFile brokers;
    KQReferenceNames::install(nullptr);
    EXPECT_FALSE(KQReferenceNames::stockName("E98765"));

    KQReferenceNames::install(makeReferenceNames(securities, brokers));
    EXPECT_EQ(KQReferenceNames::stockName("E98765"), "测试名称");
    EXPECT_FALSE(KQReferenceNames::stockName("E98766"));
    EXPECT_FALSE(KQReferenceNames::stockName(""));
    KQReferenceNames::install(nullptr);
}

}  // namespace
}  // namespace kq
