/*
 * Sends the console's operations by name to a local market on loopback and checks how each call
 * ends. A table row holds the operation's name, a function that makes its request and the end
 * expected of it. One test holds the table against the list of operations, one performs the rows
 * in order on a single connection, and one looks into the replies to items-data requests. A call
 * goes from the operation table through the requests object to the service, and its end comes back
 * through one of two blocks while the test runs the main queue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devconsole/client/VEZOperationTable.h"
#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "marketdata/login/VEZChangePasswordRequest.h"
#include "marketdata/login/VEZPlaceholderMessages.h"
#include "marketdata/messages/history/CustomBlk.h"
#include "marketdata/messages/history/HistoryPlaceholderMessages.h"
#include "marketdata/messages/history/RDSMF_QueryItem_His3DayRequest.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOLRequest.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOL_EXTRequest.h"
#include "marketdata/messages/history/RDSMF_QueryMarketRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerRequest.h"
#include "marketdata/messages/history/RDSSD_QueryShareOwnerRequest.h"
#include "marketdata/messages/history/RDSSS_QueryShortSellingRequest.h"
#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayRequest.h"
#include "marketdata/messages/history/VEZBrokersNameRequest.h"
#include "marketdata/messages/history/VEZBrokersTradeStatRequest.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZIndexContributionRequest.h"
#include "marketdata/messages/history/VEZIndexContribution_ExtRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemHisDataDayRequest.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteRequest.h"
#include "marketdata/messages/history/VEZItemHistoryDataRequest.h"
#include "marketdata/messages/history/VEZItemMinute1Request.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchRequest.h"
#include "marketdata/messages/history/VEZQueryItemTradeTicksRequest.h"
#include "marketdata/messages/history/VEZQueryItem_FJ_Request.h"
#include "marketdata/messages/history/VEZQueryMFBlockRequest.h"
#include "marketdata/messages/history/VEZUploadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZ_RequestRenewItemHistoryData_Request.h"
#include "marketdata/messages/quote/QuotePlaceholderMessages.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"
#include "marketdata/messages/quote/RDSrequestRSSBROKERSLISTRequest.h"
#include "marketdata/messages/quote/RDSrequestRSSL10Request.h"
#include "marketdata/messages/quote/RDSrequestRSSL1Request.h"
#include "marketdata/messages/quote/RDSrequestRSSL5Request.h"
#include "marketdata/messages/quote/VEZGroupDataRequest.h"
#include "marketdata/messages/quote/VEZItemBaseInfoRequest.h"
#include "marketdata/messages/quote/VEZQueryItemDataRequest.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/messages/quote/VEZSearchItemRequest.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

namespace kq::test {
namespace {

using devconsole::VEZOperationTable;
using devconsole::VEZService;
using devconsole::VEZServiceRequests;
using Reply = std::shared_ptr<VEZBaseResponse>;
using Request = std::shared_ptr<VEZBaseRequest>;
using namespace std::chrono_literals;

// The market has to know this code: rows such as requestItemHistoryData expect a reply for it.
constexpr const char* kRowCode = "E00700";

// What became of one call: its success block, its failure block with a reply the server sent, with no
// reply, or with the time-out's error reply.
enum class CallEnd { Reply, Refused, Nothing, NoAnswer };

// Ends are compared by these names so that a failed check prints words instead of numbers. The
// switch has no default label, which lets a compiler warn when a new end is not named here; the
// return behind it covers a value outside the enum.
const char* callEndName(CallEnd outcome) {
    switch (outcome) {
    case CallEnd::Reply:
        return "reply";
    case CallEnd::Refused:
        return "refused";
    case CallEnd::Nothing:
        return "failure without a reply";
    case CallEnd::NoAnswer:
        return "no answer";
    }
    return "?";
}

// Takes the concrete request type, because setItemCode is called on it, and returns the same
// object, so that a table row can make and fill its request in one expression.
template <class T>
std::shared_ptr<T> withRowCode(std::shared_ptr<T> request) {
    request->setItemCode(kRowCode);
    return request;
}

// One call to perform. `stem` is a bare name that rowSelector completes, or a full selector with
// its colons. `make` runs when the row is performed, so each run gets a fresh request; it gives
// null for an operation that takes no request.
struct OperationCallRow {
    std::string stem;
    std::function<Request()> make;
    // It also picks the time-out of the call: 0.1 seconds for NoAnswer and 5 seconds for the other
    // ends.
    CallEnd expected;
};

// Used by the first table row and by the items-data test, which has a connection of its own and so
// has to log in again.
std::shared_ptr<VEZLoginRequest> demoLoginRequest() {
    auto request = std::make_shared<VEZLoginRequest>();
    request->setUserType("NDSHFP");
    request->setUserName("demo");
    request->setUserPassword("demo1234");
    return request;
}

// Two upload rows use this, each with a request of its own. The row that downloads the watchlist
// stands between them, so by then one upload for the same account has been made.
std::shared_ptr<VEZUploadCustomBlkRequest> watchlistUpload() {
    auto request = std::make_shared<VEZUploadCustomBlkRequest>();
    request->setUserPassport("demo");
    // One group with two codes.
    request->setZxgGroups(
        {std::make_shared<CustomBlk>("自选", std::vector<std::string>{kRowCode, "E00005"})});
    return request;
}

// One row per operation with blocks, each with a request filled as a console fills it.
std::vector<OperationCallRow> operationCallRows() {
    using E = CallEnd;
    // The order of the rows matters: login comes first, and the rows behind it run on the same
    // connection with that account logged in. Each lambda returns its own request type, which the
    // row's function type converts to the base pointer.
    return {
        {"login", [] { return demoLoginRequest(); }, E::Reply},
        {"testSpeedWithSuccessBlock:failedBlock:", [] { return Request(); }, E::Reply},
        {"changePassword",
         [] {
             // The old password is not the account's. With the right one, a market that carried
             // out the change would leave requestUAP_VerifyAccount further down with a password
             // that no longer fits.
             auto r = std::make_shared<VEZChangePasswordRequest>();
             r->setUserName("demo");
             r->setOldPassword("not-the-password");
             r->setNewpassword("demo5678");
             return r;
         },
         E::NoAnswer},
        {"requestAccountInfo",
         [] {
             auto r = std::make_shared<VEZAccountInfoRequest>();
             r->setUserPassport("demo");
             return r;
         },
         E::Reply},
        {"requestFileWithReq", [] { return std::make_shared<VEZFileWithTimeRequest>("class.ini"); },
         E::Reply},
        {"requestGroupData",
         [] {
             auto r = std::make_shared<VEZGroupDataRequest>();
             r->setGroupCode("HK");
             return r;
         },
         E::NoAnswer},
        {"requestItemHistoryData", [] { return withRowCode(std::make_shared<VEZItemHistoryDataRequest>()); },
         E::Reply},
        {"requestRenewItemHistoryData",
         [] { return withRowCode(std::make_shared<VEZ_RequestRenewItemHistoryData_Request>()); },
         E::NoAnswer},
        {"requestMF_QueryMarket", [] { return std::make_shared<RDSMF_QueryMarketRequest>(); }, E::NoAnswer},
        {"requestMF_QueryMarketOL", [] { return std::make_shared<RDSMF_QueryMarketOLRequest>(); },
         E::NoAnswer},
        {"requestMF_QueryMarketOL_EXT",
         [] {
             // This request takes a list of codes, so withRowCode, which sets a single one, does
             // not fit it.
             auto r = std::make_shared<RDSMF_QueryMarketOL_EXTRequest>();
             r->setItemCodes({kRowCode});
             return r;
         },
         E::NoAnswer},
        {"requestSD_QueryShareOwner",
         [] { return withRowCode(std::make_shared<RDSSD_QueryShareOwnerRequest>()); }, E::NoAnswer},
        {"requestSS_QueryShortSelling",
         [] { return withRowCode(std::make_shared<RDSSS_QueryShortSellingRequest>()); }, E::NoAnswer},
        {"requestSD_QueryBroker", [] { return withRowCode(std::make_shared<RDSSD_QueryBrokerRequest>(0)); },
         E::NoAnswer},
        {"requestBrokerTradeToday", [] { return std::make_shared<VEZBrokerTradeTodayRequest>(0, "1234"); },
         E::NoAnswer},
        {"requestBrokersTradeStat", [] { return std::make_shared<VEZBrokersTradeStatRequest>(); },
         E::NoAnswer},
        {"requestIndexContribution", [] { return std::make_shared<VEZIndexContributionRequest>(); },
         E::NoAnswer},
        {"requestIndexContribution_Ext", [] { return std::make_shared<VEZIndexContribution_ExtRequest>(); },
         E::NoAnswer},
        {"requestUAP_DownloadCustomBlk",
         [] {
             // The account and its password are the ones the log-in uses, so the missing answer
             // expected here is not down to wrong credentials.
             auto r = std::make_shared<RDSUAP_DownloadCustomBlkRequest>();
             r->setUserPassport("demo");
             r->setUserPassword("demo1234");
             return r;
         },
         E::NoAnswer},
        {"requestUploadCustomBlk_UAP", [] { return watchlistUpload(); }, E::Reply},
        {"requestDownloadCustomBlk",
         [] {
             // Asks under the passport that the upload in the row before used.
             auto r = std::make_shared<VEZDownloadCustomBlkRequest>();
             r->setUserPassport("demo");
             return r;
         },
         E::Reply},
        {"requestUploadCustomBlk", [] { return watchlistUpload(); }, E::Reply},
        {"requestUAP_VerifyAccount",
         [] {
             // Relies on the demo password being unchanged by the changePassword row above.
             auto r = std::make_shared<RDSUAP_VerifyAccountRequest>();
             r->setUserPassport("demo");
             r->setUserPassword("demo1234");
             return r;
         },
         E::Reply},
        {"requestOptions_QueryItems", [] { return std::make_shared<VEZOptions_QueryItemsRequest>(); },
         E::NoAnswer},
        {"requestOptions_QueryItemMonths",
         [] { return std::make_shared<VEZOptions_QueryItemMonthsRequest>(); }, E::NoAnswer},
        {"requestOptions_QueryItemMonthData",
         [] { return std::make_shared<VEZOptions_QueryItemMonthDataRequest>(); }, E::NoAnswer},
        {"requestComboSeries_QueryItems", [] { return std::make_shared<VEZComboSeries_QueryItemsRequest>(); },
         E::NoAnswer},
        {"requestItemSnapshot", [] { return std::make_shared<VEZItemSnapshotRequest>(); }, E::NoAnswer},
        {"requestNightTrade_Status", [] { return std::make_shared<VEZNightTrade_StatusRequest>(); },
         E::NoAnswer},
        {"requestUserAction", [] { return std::make_shared<VEZUserActionRequest>(); }, E::NoAnswer},
        {"requestOddLotOrder", [] { return std::make_shared<VEZOddLotOrderRequest>(); }, E::NoAnswer},
        {"requestSecurityStatus", [] { return std::make_shared<VEZItemTicksRequest>(); }, E::NoAnswer},
        {"QueryXML", [] { return std::make_shared<VEZQueryXMLRequest>(); }, E::NoAnswer},
        {"requestThirdPartyLogin", [] { return std::make_shared<VEZThirdPartyLoginRequest>(); }, E::NoAnswer},
        {"requestTerminalRequestLogIn", [] { return std::make_shared<VEZTerminalRequestLogInRequest>(); },
         E::NoAnswer},
        {"requestTerminalRequestLogIn_Pass",
         [] { return std::make_shared<VEZTerminalRequestLogIn_PassRequest>(); }, E::NoAnswer},
        {"requestTerminalRequestLogIn_UAP",
         [] { return std::make_shared<VEZTerminalRequestLogIn_UAPRequest>(); }, E::NoAnswer},
        {"requestTerminalRequestLogIn_Trading",
         [] { return std::make_shared<VEZTerminalRequestLogIn_TradingRequest>(); }, E::NoAnswer},
        {"requestTerminalRequestLogIn_BMP",
         [] { return std::make_shared<VEZTerminalRequestLogIn_BMPRequest>(); }, E::NoAnswer},
        {"requestTerminalRequestLogInExt_Proxy",
         [] { return std::make_shared<VEZTerminalRequestLogInExt_ProxyRequest>(); }, E::NoAnswer},
        {"requestRequestLogInExt_BUA", [] { return std::make_shared<VEZRequestLogInExt_BUARequest>(); },
         E::NoAnswer},
        {"requestSearchItem2", [] { return std::make_shared<VEZSearchItemRequest>(); }, E::NoAnswer},
        {"requestSearchItemExt", [] { return std::make_shared<VEZSearchItemExtRequest>(); }, E::NoAnswer},
        {"requestQueryItemData", [] { return std::make_shared<VEZItemDataRequest>(); }, E::NoAnswer},
        {"requestItemBrokersList", [] { return withRowCode(std::make_shared<VEZItemBrokersListRequest>()); },
         E::Reply},
        {"requestBrokersName", [] { return std::make_shared<VEZBrokersNameRequest>(); }, E::NoAnswer},
        {"requestItemTicks2", [] { return std::make_shared<VEZItemTicksRequest>(); }, E::NoAnswer},
        {"requestItemHisData", [] { return std::make_shared<VEZItemHisDataRequest>(); }, E::NoAnswer},
        {"requestSortingInfo", [] { return std::make_shared<VEZSortingInfoRequest>(); }, E::NoAnswer},
        {"requestChgPassword", [] { return std::make_shared<VEZChgPasswordRequest>(); }, E::NoAnswer},
        {"requestMultiItemsData", [] { return std::make_shared<VEZMultiItemsDataRequest>(); }, E::NoAnswer},
        {"requestBasicData_ForTrading", [] { return std::make_shared<VEZBasicData_ForTradingRequest>(); },
         E::NoAnswer},
        {"requestItemsPrice_ForTrading", [] { return std::make_shared<VEZItemsPrice_ForTradingRequest>(); },
         E::NoAnswer},
        {"requestItemsBaseInfo", [] { return std::make_shared<VEZItemsBaseInfoRequest>(); }, E::NoAnswer},
        {"requestItemsReport_Basic", [] { return std::make_shared<VEZItemsReport_BasicRequest>(); },
         E::NoAnswer},
        {"requestClassifyNews_Page", [] { return std::make_shared<VEZClassifyNews_PageRequest>(); },
         E::NoAnswer},
        {"requestNews_Context", [] { return std::make_shared<VEZNews_ContextRequest>(); }, E::NoAnswer},
        {"requestItemMines_page", [] { return std::make_shared<VEZItemMines_pageRequest>(); }, E::NoAnswer},
        {"requestReportTerminalInfos", [] { return std::make_shared<VEZReportTerminalInfosRequest>(); },
         E::NoAnswer},
        {"requestAppLastVersionInfo", [] { return std::make_shared<VEZAppLastVersionInfoRequest>(); },
         E::NoAnswer},
        {"requestMobileF10_Context", [] { return std::make_shared<VEZMobileF10_ContextRequest>(); },
         E::NoAnswer},
        {"requestClassifyNews_PageExt", [] { return std::make_shared<VEZClassifyNews_PageExtRequest>(); },
         E::NoAnswer},
        {"requestItemMines_PageExt", [] { return std::make_shared<VEZItemMines_PageExtRequest>(); },
         E::NoAnswer},
        {"requestHKBlockIndustriesLeve", [] { return std::make_shared<RDSHKBlockIndustriesLeveRequest>(); },
         E::NoAnswer},
        {"requestPageSnapShot", [] { return std::make_shared<VEZPageSnapShot>(); }, E::NoAnswer},
        {"requestItemHisDataMinute",
         [] { return withRowCode(std::make_shared<VEZItemHisDataMinuteRequest>()); }, E::Reply},
        {"requestItemHisDataDay", [] { return withRowCode(std::make_shared<VEZItemHisDataDayRequest>()); },
         E::Reply},
        {"requestItemTodayTradeTicks",
         [] { return withRowCode(std::make_shared<VEZItemTodayTradeTicksExtRequest>()); }, E::Reply},
        {"requestQueryPageSnapShot", [] { return std::make_shared<VEZQueryPageSnapShotRequest>(); },
         E::Reply},
        {"requestItemTradeTicks",
         [] { return withRowCode(std::make_shared<VEZQueryItemTradeTicksRequest>()); }, E::NoAnswer},
        {"requestItem_FJ", [] { return withRowCode(std::make_shared<VEZQueryItem_FJ_Request>()); },
         E::NoAnswer},
        {"requestItemMinute1", [] { return withRowCode(std::make_shared<VEZItemMinute1Request>()); },
         E::NoAnswer},
        {"requestItemProps", [] { return withRowCode(std::make_shared<VEZ_ITEM_PROPS_Request>()); },
         E::Reply},
        {"requestItemBaseInfo", [] { return withRowCode(std::make_shared<VEZItemBaseInfoRequest>()); },
         E::NoAnswer},
        {"requestPageSnapShotAH", [] { return std::make_shared<VEZQueryPageSnapShotAHNewRequest>(); },
         E::Reply},
        {"requestQueryPageMarketInfo", [] { return std::make_shared<VEZQueryPageMarketStateRequest>(); },
         E::Reply},
        {"requestQueryBrokerSearch", [] { return std::make_shared<VEZQueryBrokerSearchRequest>(1234); },
         E::Reply},
        {"requestQueryMFBlock", [] { return std::make_shared<VEZQueryMFBlockRequest>(); }, E::NoAnswer},
        {"requestSearchItem",
         [] {
             // The same request class serves requestSearchItem2 with nothing set and
             // requestItemTicks with only the code; this row sets the search type as well.
             auto r = withRowCode(std::make_shared<VEZSearchItemRequest>());
             r->setSearchType(VEZSearchItemRequest::kSearchBaseInfo);
             return r;
         },
         E::NoAnswer},
        {"requestItemData",
         [] {
             auto r = withRowCode(std::make_shared<VEZQueryItemDataRequest>());
             return r;
         },
         E::NoAnswer},
        {"requestItemTicks", [] { return withRowCode(std::make_shared<VEZSearchItemRequest>()); },
         E::NoAnswer},
        {"requestRequestItemsData",
         [] {
             // The argument is the data type asked for, and type 11 is answered in an 11037 frame,
             // as the last test checks. itemcodes() gives access to the request's own list, so the
             // code is added in place.
             auto r = std::make_shared<RDSREQUESTITEMSDATAHEADRequest>(11);
             r->itemcodes().push_back("E00001");
             return r;
         },
         E::Reply},
        // The broker queue's items data comes in the frame of its push.
        {"requestRequestItemsData",
         [] {
             // The same operation as the row before with another data type: 4 is answered in an
             // 11018 frame. The two rows count as one name in the coverage test but are both
             // performed.
             auto r = std::make_shared<RDSREQUESTITEMSDATAHEADRequest>(4);
             r->itemcodes().push_back("E00001");
             return r;
         },
         E::Reply},
        // The three-day money-flow ranking is answered from the local market's flows.
        {"requestMF_QueryItem_His3Day",
         [] {
             auto r = std::make_shared<RDSMF_QueryItem_His3DayRequest>();
             r->setSortID(-1);
             r->setCSort(49);
             r->setSTotal(1);
             r->setPageCount(10);
             return r;
         },
         E::Reply},
    };
}

// The operations that report nothing by design: one-way commands, channel requests, the log-out, the
// subscriptions (their blocks hear pushes) and their cancellations.
const std::set<std::string> kUnreportedOperations = {"logout:successBlock:failedBlock:",
                                                     "requestFileWithReq:",
                                                     "requestGroupChannel:",
                                                     "requestMonitorChannel:",
                                                     "requestDelHistoryDataInfo:",
                                                     "requestFixHistoryDataDay:",
                                                     "requestCMDRestart:",
                                                     "requestExportDataPeriod:",
                                                     "requestImportDataPeriod:",
                                                     "requestImportItemData:",
                                                     "requestEnableModule:",
                                                     "requestExportTodayData:",
                                                     "requestImportTodayData:",
                                                     "requestREQUEST_ITEM_CHANNEL:",
                                                     "requestRSSL1:successBlock:failedBlock:",
                                                     "requestUNRSSL1:successBlock:failedBlock:",
                                                     "requestRSSL5:successBlock:failedBlock:",
                                                     "requestUNRSSL5:successBlock:failedBlock:",
                                                     "requestRSSL10:successBlock:failedBlock:",
                                                     "requestUNRSSL10:",
                                                     "requestRSSBROKERSLIST:successBlock:failedBlock:",
                                                     "requestUNRSSBROKERSLIST:",
                                                     "removePushHandleWithStockCode:"};

// Gives the full selector of a row. "login" becomes "login:successBlock:failedBlock:", while
// "testSpeedWithSuccessBlock:failedBlock:" has colons already and is used as it stands.
std::string rowSelector(const OperationCallRow& row) {
    return row.stem.find(':') == std::string::npos ? row.stem + ":successBlock:failedBlock:" : row.stem;
}

// Holds the table and the operations against each other in both directions: a row has to name an
// operation that exists, and an operation has to have a row or be listed as unreported. A new
// operation fails here until it is put in one of the two. Nothing is sent, so the service is never
// connected.
TEST(VEZOperationsLocalMarket, EveryOperationWithBlocksHasARow) {
    VEZService service;
    VEZServiceRequests requests(service);
    VEZOperationTable operations(requests);
    // Starts as a copy of the unreported names, to which the loop adds the selector of each row.
    std::set<std::string> covered(kUnreportedOperations);
    for (const OperationCallRow& row : operationCallRows()) {
        EXPECT_TRUE(operations.has(rowSelector(row))) << row.stem;
        covered.insert(rowSelector(row));
    }
    for (const std::string& name : operations.names())
        EXPECT_TRUE(covered.contains(name)) << name << " has no row";
}

// Every operation is sent by name to the local market, the demo account logged in by the first row, and
// ends exactly once as its row says: the local market answers what the terminal asks of it, and the rest
// ends in "no answer" at its time-out.
TEST(VEZOperationsLocalMarket, EveryOperationEndsOnceAsItsRowSays) {
    // Declared first, so it is destroyed last, after the market that was given this folder for its
    // data.
    TempDir dir;
    std::string error;
    auto settings = localmarket::LocalMarketSettings::fromCommandLine(
        {"--data-dir", dir.path().string(), "--rate", "20"}, &error);
    // A failed start has to end the test here, since the settings are moved from the optional just
    // below.
    ASSERT_TRUE(settings) << error;
    localmarket::LocalMarket market(std::move(*settings));
    ASSERT_TRUE(market.start(&error)) << error;

    // Each of these three is built on the one before and is destroyed in the opposite order. All
    // of them come after the market, so the client side is gone before the server is.
    VEZService service;
    VEZServiceRequests requests(service);
    VEZOperationTable operations(requests);
    // The market's port can be asked for only once it has started.
    service.setServer("127.0.0.1", market.marketDataPort());
    // A call that is past its time-out ends only when a sweep finds it, so the sweeps have to be
    // close together compared with the 0.1 seconds of the unanswered rows. At 20 ms such a row
    // ends after roughly 0.12 seconds.
    service.setSweepInterval(20ms);
    ASSERT_TRUE(service.connectSocket());
    // A true result from connectSocket is not yet a connection; that is reported while the main
    // queue runs.
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return service.isConnected(); }, 10s));

    // One row at a time: the next call is made only after the last one has ended, so an end cannot
    // be taken for that of another row.
    for (const OperationCallRow& row : operationCallRows()) {
        SCOPED_TRACE(row.stem);
        // A list and not a flag, so that a call that ends twice is seen as two entries.
        std::vector<CallEnd> outcomes;
        std::string message;
        // Both blocks write to variables of this pass of the loop by reference, so a call must
        // have ended before its pass does.
        VEZService::Block success = [&](Reply) { outcomes.push_back(CallEnd::Reply); };
        VEZService::Block failure = [&](Reply reply) {
            // A failure can come without a reply, so this is checked before the message is read
            // from it.
            if (!reply) {
                outcomes.push_back(CallEnd::Nothing);
                return;
            }
            message = reply->msg();
            // A time-out also arrives as a reply object, made on the client's side. Only the
            // time-out domain in its message tells it from a refusal sent by the server.
            outcomes.push_back(message.find(VEZService::kTimeOutDomain) != std::string::npos
                                   ? CallEnd::NoAnswer
                                   : CallEnd::Refused);
        };
        // A row that gets no answer waits briefly; one that is answered is given time to be.
        const double timeOut = row.expected == CallEnd::NoAnswer ? 0.1 : 5.0;
        // Set on the service as well as on the request below, because the speed test has no
        // request to carry it.
        service.setDelegateTimeout(timeOut);
        Request request = row.make();
        std::vector<VEZOperationTable::Argument> arguments;
        // The arguments follow the colons of the selector. With a request there are three:
        // request, success, failure. The speed test's make gives null, and its selector has two
        // colons, so it gets the two blocks alone.
        if (request) {
            request->setTimeOut(timeOut);
            arguments.emplace_back(request);
        }
        // The blocks have the same type, so the compiler would not notice them swapped, and
        // replies would then be recorded as failures.
        arguments.emplace_back(success);
        arguments.emplace_back(failure);
        ASSERT_TRUE(operations.performSelector(rowSelector(row), arguments, &error)) << error;
        // The limit is longer than the longest time-out of 5 seconds, so an answer that never
        // comes is recorded as NoAnswer and does not run into "no end".
        ASSERT_TRUE(MainQueue::shared().runUntil([&] { return !outcomes.empty(); }, 10s)) << "no end";
        // A second end could only come from a delegate still waiting: none is left for a sweep to end.
        drainMainQueue();
        EXPECT_EQ(service.pendingCount(), 0u);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(callEndName(outcomes.front()), std::string(callEndName(row.expected))) << message;
        // The later rows need this link. Checked here, a request that makes the market hang up is
        // reported under its own row and not under the next one.
        EXPECT_TRUE(service.isConnected());
    }
}

// The first console's items-data rows for the broker queue and the ten-level snapshot of 00001: each is
// answered, named by the type of the frame that answered it, and holds the security's record.
TEST(VEZOperationsLocalMarket, TheQueueAndSnapshotItemsDataAreAnswered) {
    TempDir dir;
    std::string error;
    auto settings = localmarket::LocalMarketSettings::fromCommandLine(
        {"--data-dir", dir.path().string(), "--rate", "20"}, &error);
    ASSERT_TRUE(settings) << error;
    localmarket::LocalMarket market(std::move(*settings));
    ASSERT_TRUE(market.start(&error)) << error;
    // The delegate time-out is left at the service's own value in this test; only the sweep
    // interval is shortened.
    VEZService service;
    VEZServiceRequests requests(service);
    VEZOperationTable operations(requests);
    service.setServer("127.0.0.1", market.marketDataPort());
    service.setSweepInterval(20ms);
    ASSERT_TRUE(service.connectSocket());
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return service.isConnected(); }, 10s));
    // Both blocks set this, so it says that the log-in call has ended, whichever way. A refusal
    // therefore ends the wait at once.
    bool loggedIn = false;
    requests.login(
        demoLoginRequest(), [&](Reply) { loggedIn = true; }, [&](Reply) { loggedIn = true; });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return loggedIn; }, 10s));
    // The data type asked for and the type of the frame that answers are different numbers. Types
    // 4 and 5 both come back as 11018, so the frame type alone does not tell which of them was
    // asked for; 11 comes back as 11037.
    const struct {
        int32_t dataType;
        int16_t replyType;
    } cases[] = {{4, 11018}, {5, 11018}, {11, 11037}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataType);
        auto request = std::make_shared<RDSREQUESTITEMSDATAHEADRequest>(c.dataType);
        request->itemcodes().push_back("E00001");
        // Stays null when the failure block runs, while `ended` is set by either block. A failed
        // call therefore ends the wait and is caught by the check on the cast.
        Reply answered;
        bool ended = false;
        VEZService::Block success = [&](Reply reply) {
            answered = reply;
            ended = true;
        };
        VEZService::Block failure = [&](Reply) { ended = true; };
        ASSERT_TRUE(operations.performSelector(
            "requestRequestItemsData:successBlock:failedBlock:", {request, success, failure}, &error))
            << error;
        ASSERT_TRUE(MainQueue::shared().runUntil([&] { return ended; }, 10s));
        // The cast gives null both for a missing reply and for a reply of another class, so one
        // check covers the two.
        const auto items = std::dynamic_pointer_cast<VEZRequestItemsDataResponse>(answered);
        ASSERT_TRUE(items);
        EXPECT_EQ(items->type(), c.replyType);
        // The reply type decides which record of the response is read: the ten-level snapshot for
        // 11037 and the broker list for 11018. The record is asserted before its code is read
        // through the pointer.
        if (c.replyType == 11037) {
            ASSERT_TRUE(items->mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response());
            // itemCode() is compared as an optional, so a record without a code fails the check
            // and nothing has to be unwrapped first.
            EXPECT_EQ(items->mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response()->itemCode(),
                      std::optional<std::string>("E00001"));
        } else {
            ASSERT_TRUE(items->mRDSTTFRAME_DATA_BROKERSLISTResponse());
            EXPECT_EQ(items->mRDSTTFRAME_DATA_BROKERSLISTResponse()->itemCode(),
                      std::optional<std::string>("E00001"));
        }
    }
}

}  // namespace
}  // namespace kq::test
