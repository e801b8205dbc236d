#include <gtest/gtest.h>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/KQQuoteRequestFactory.h"

#include <string_view>

namespace kq {
namespace {

// The reply class of every type the connection routes, as the message catalogue names them.
struct Route {
    int16_t type;
    std::string_view className;
};

constexpr Route kDirect[] = {
    {10000, "VEZGroupDataResponse"},
    {10004, "VEZGroupDataResponse"},
    {11029, "VEZQueryItem_FJ_Response"},
    {12001, "VEZQueryMFBlockResponse"},
    {12003, "VEZQueryMFBlockResponse"},
    {12005, "VEZQueryMFBlockResponse"},
    {12007, "VEZQueryMFBlockResponse"},
    {12009, "VEZQueryMFBlockResponse"},
    {12011, "VEZQueryMFBlockResponse"},
    {12013, "VEZQueryMFBlockResponse"},
    {12020, "VEZQueryMFBlockResponse"},
    {12022, "VEZQueryMFBlockResponse"},
    {12024, "VEZQueryMFBlockResponse"},
    {15005, "VEZSearchItemBaseInfoResponse"},
    {15038, "VEZSearchItemBaseInfoResponse"},
    {15007, "VEZQueryItemDataResponse"},
    {15008, "VEZQueryItemDataResponse"},
    {15064, "VEZQueryItemDataResponse"},
    {15071, "VEZQueryItemDataResponse"},
    {15072, "VEZQueryItemDataResponse"},
    {31014, "VEZItemBaseInfoResponse"},
    {10020, "KQClassifyNews_TodayResponse"},
    {10049, "VEZ_NightTrade_Status_Response"},
    {10095, "VEZ_SnapshotAfterHourTradeInfoResponse"},
    {11073, "VEZ_SnapshotAfterHourTradeInfoResponse"},
    {11007, "VEZ_TTFRAME_DATA_FLOAT_Response"},
    {11008, "VEZ_TTFRAME_DATA_DOUBLE_Response"},
    {11009, "RDSTTFRAME_DATA_BID_ASK_1Response"},
    {11012, "RDSTTFRAME_DATA_BID_ASK_1Response"},
    {11021, "RDSTTFRAME_DATA_BID_ASK_1Response"},
    {11010, "VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response"},
    {11011, "VEZ_TTFRAME_DATA_LASTSNAPSHOT"},
    {11015, "VEZItemTodayTradeTicksExtResponse"},
    {11040, "VEZItemTodayTradeTicksExtResponse"},
    {11018, "VEZItemBrokersListResponse"},
    {15050, "VEZItemBrokersListResponse"},
    {11022, "RDSTTFRAME_DATA_BID_ASK_5_EXTResponse"},
    {11023, "VEZ_TTFRAME_DATA_INT_Response"},
    {11024, "RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse"},
    {11025, "RDSEXTDATA_IN_TELETEXTResponse"},
    {11033, "VEZ_ITEM_PROPS_Response"},
    {11037, "RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response"},
    {11041, "RDSTTFRAME_DATA_BID_ASK_10Response"},
    {11042, "RDSTTFRAME_DATA_NIGHTTRADEResponse"},
    {11047, "RDSTTFRAME_DATA_ZQXXResponse"},
    {11048, "RDSTTFRAME_DATA_CASResponse"},
    {11049, "RDSTTFRAME_DATA_VCMResponse"},
    {11060, "RDSTTFRAME_DATA_IEPVResponse"},
    {11074, "RDSTTFRAME_DATA_POSResponse"},
    {12030, "VEZ_MF_QueryMarketOL_Ext_Response"},
    {12032, "VEZ_QueryMarketMF_SUMResponse"},
    {12103, "RDSSD_QueryBrokerResponse"},
    {12105, "RDSSD_QueryBrokerResponse"},
    {12107, "RDSSD_QueryBrokerResponse"},
    {12119, "RDSSD_QueryBrokerResponse"},
    {12109, "VEZBrokerTradeTodayResponse"},
    {12113, "VEZBrokerTradeTodayResponse"},
    {12117, "VEZBrokerTradeTodayResponse"},
    {12111, "RDSSD_QueryBrokerAllItemsResponse"},
    {12123, "VEZ_QueryIndexContribution_Ext_Response"},
    {12130, "RDSMONEYFLOW_ITEM_HISTORYResponse"},
    {13002, "RESPONSEIndexDataExt"},
    {13003, "RESPONSEIndexDataExt"},
    {13005, "RESPONSEIndexDataExt"},
    {13006, "RESPONSEIndexDataExt"},
    {18002, "VEZQueryPageSnapShotResponse"},
    {18016, "VEZQueryPageSnapShotResponse"},
    {18018, "VEZQueryPageSnapShotResponse"},
    {18020, "VEZQueryPageSnapShotResponse"},
    {19006, "VEZQueryPageSnapShotResponse"},
    {18006, "VEZRankingResponse"},
    {18008, "VEZ_WarrantSearch_Response"},
    {19008, "VEZQueryPageMarketStateResponse"},
    {19012, "VEZQueryBrokerSearchResponse"},
    {19031, "VEZ_ComboSeries_QueryItems_Response"},
    {19033, "VEZ_ComboSeries_QueryItemSnapshot_Response"},
    {19034, "VEZ_VAZFrame_PushItemData"},
    {19036, "VEZQueryPageSnapShotAHNewResponse"},
    {30076, "VEZUploadCustomBlkResponse"},
    {30085, "VEZ_RelationSetting_Response"},
};

constexpr Route kPackaged[] = {
    {10009, "VEZItemHistoryDataResponse"},
    {10025, "KQClassifyNews_TodayResponse"},
    {11001, "VEZItemHisDataMinuteResponse"},
    {11003, "VEZItemHisDataDayResponse"},
    {11036, "VEZItemTodayTradeTicksExtResponse"},
    {30071, "VEZDownloadCustomBlkResponse"},
    {30072, "VEZDownloadCustomBlkResponse"},
};

constexpr Route kSession[] = {
    {10009, "VEZItemHisDataDayResponse"},
    {11003, "VEZItemHisDataDayResponse"},
    {11001, "VEZItemHisDataMinuteResponse"},
    {11036, "VEZItemTodayTradeTicksExtResponse"},
    {30071, "VEZDownloadCustomBlkResponse"},
    {30072, "VEZDownloadCustomBlkResponse"},
};

class StandardTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerQuoteMessages();
        registerHistoryMessages();
        registerHistoryMessages();  // a second call changes nothing
    }
};

TEST_F(StandardTablesTest, EveryRoutedTypeHasItsReplyClass) {
    const KQProtocolParser parser;
    const auto tables = KQProtocolParser::Tables::standard();
    EXPECT_EQ(tables.direct.size(), std::size(kDirect));
    for (const auto& route : kDirect) {
        const auto responseClass = parser.directResponseClassOfType(route.type);
        ASSERT_TRUE(responseClass) << route.type;
        EXPECT_EQ(responseClass->name, route.className) << route.type;
    }
    EXPECT_EQ(tables.packaged.size(), std::size(kPackaged));
    for (const auto& route : kPackaged) {
        const auto responseClass = parser.responseClassOfType(route.type);
        ASSERT_TRUE(responseClass) << route.type;
        EXPECT_EQ(responseClass->name, route.className) << route.type;
    }
}

TEST_F(StandardTablesTest, TheLegacySessionJoinsWithItsOwnClasses) {
    for (const auto& route : kSession) {
        bool package = false;
        VEZResponseClass responseClass;
        VEZBaseResponse::responseType2RightType(route.type, &package, &responseClass);
        EXPECT_TRUE(package) << route.type;
        EXPECT_EQ(responseClass.name, route.className) << route.type;
        ASSERT_TRUE(responseClass.create) << route.type;
        EXPECT_TRUE(responseClass.create()) << route.type;
    }
}

TEST_F(StandardTablesTest, TheTransportShortcutsGetRealRequests) {
    const auto makers = KQQuoteRequestFactory::installed();
    ASSERT_TRUE(makers.itemsData && makers.lightPageSnapShot && makers.indexDataEx && makers.itemProps);
    struct Made {
        std::shared_ptr<VEZBaseRequest> request;
        int16_t type;
        int16_t responseType;
    };
    const Made made[] = {
        {makers.itemsData(11, "E00700"), 10006, 11037},
        {makers.itemsData(17, "E00700"), 10006, 11047},
        {makers.lightPageSnapShot("E00700"), 18001, 18002},
        {makers.indexDataEx(0, "EHSI"), 13001, 13002},
        {makers.indexDataEx(1, "EHSI"), 13004, 13005},
        {makers.itemProps("E00700"), 11032, 11033},
    };
    for (const auto& m : made) {
        ASSERT_TRUE(m.request);
        EXPECT_EQ(m.request->type(), m.type);
        EXPECT_EQ(m.request->responseType(), m.responseType) << m.type;
        const Bytes frame = m.request->toData();
        ASSERT_GE(frame.size(), 6u) << m.type;
        EXPECT_EQ(frame[4] | (frame[5] << 8), static_cast<uint16_t>(m.type));
    }
}

}  // namespace
}  // namespace kq
