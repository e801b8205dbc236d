#pragma once

#include <memory>
#include <string>

#include "devconsole/client/VEZService.h"

namespace kq::devconsole {

// The test client's request operations, one per message, each bound to one of the service's request
// patterns. Each takes the request the caller made and filled and reports only through its two blocks; the
// operations read only the fields their pattern needs, so they accept any request.
class VEZServiceRequests {
public:
    using Request = std::shared_ptr<VEZBaseRequest>;
    using Block = VEZService::Block;

    explicit VEZServiceRequests(VEZService& service) : m_service(service) {}

    // --- log-in ---
    void logout(const Request& request, Block success, Block failed);
    // Starts the service's timers when the server accepts the log-in.
    void login(const Request& request, Block success, Block failed);
    void testSpeed(Block success, Block failed);
    void changePassword(const Request& request, Block success, Block failed);
    void requestAccountInfo(const Request& request, Block success, Block failed);

    // --- files, groups, history ---
    void requestFileWithReq(const Request& request);
    void requestFileWithReq(const Request& request, Block success, Block failed);
    void requestGroupData(const Request& request, Block success, Block failed);
    void requestGroupChannel(const Request& request);
    void requestItemHistoryData(const Request& request, Block success, Block failed);
    void requestRenewItemHistoryData(const Request& request, Block success, Block failed);

    // --- administration: one-way commands ---
    void requestMonitorChannel(const Request& request);
    void requestDelHistoryDataInfo(const Request& request);
    void requestFixHistoryDataDay(const Request& request);
    void requestCMDRestart(const Request& request);
    void requestExportDataPeriod(const Request& request);
    void requestImportDataPeriod(const Request& request);
    void requestImportItemData(const Request& request);
    void requestEnableModule(const Request& request);

    // --- money flow, shareholders, short selling, brokers, index contribution ---
    void requestMF_QueryMarket(const Request& request, Block success, Block failed);
    void requestMF_QueryMarketOL(const Request& request, Block success, Block failed);
    void requestMF_QueryMarketOL_EXT(const Request& request, Block success, Block failed);
    void requestSD_QueryShareOwner(const Request& request, Block success, Block failed);
    void requestSS_QueryShortSelling(const Request& request, Block success, Block failed);
    void requestSD_QueryBroker(const Request& request, Block success, Block failed);
    void requestBrokerTradeToday(const Request& request, Block success, Block failed);
    void requestBrokersTradeStat(const Request& request, Block success, Block failed);
    void requestIndexContribution(const Request& request, Block success, Block failed);
    void requestIndexContribution_Ext(const Request& request, Block success, Block failed);

    // --- custom blocks, account verification, options and combo series ---
    void requestUAP_DownloadCustomBlk(const Request& request, Block success, Block failed);
    void requestUploadCustomBlk_UAP(const Request& request, Block success, Block failed);
    void requestDownloadCustomBlk(const Request& request, Block success, Block failed);
    // Writes the begin frame and one frame per group before the request, which is the end frame.
    void requestUploadCustomBlk(const Request& request, Block success, Block failed);
    void requestUAP_VerifyAccount(const Request& request, Block success, Block failed);
    void requestOptions_QueryItems(const Request& request, Block success, Block failed);
    void requestOptions_QueryItemMonths(const Request& request, Block success, Block failed);
    void requestOptions_QueryItemMonthData(const Request& request, Block success, Block failed);
    void requestComboSeries_QueryItems(const Request& request, Block success, Block failed);

    // --- terminal log-ins, searches, items and trading basics ---
    void requestItemSnapshot(const Request& request, Block success, Block failed);
    void requestNightTrade_Status(const Request& request, Block success, Block failed);
    void requestUserAction(const Request& request, Block success, Block failed);
    void requestOddLotOrder(const Request& request, Block success, Block failed);
    void requestSecurityStatus(const Request& request, Block success, Block failed);
    void QueryXML(const Request& request, Block success, Block failed);
    void requestThirdPartyLogin(const Request& request, Block success, Block failed);
    void requestTerminalRequestLogIn(const Request& request, Block success, Block failed);
    void requestTerminalRequestLogIn_Pass(const Request& request, Block success, Block failed);
    void requestTerminalRequestLogIn_UAP(const Request& request, Block success, Block failed);
    void requestTerminalRequestLogIn_Trading(const Request& request, Block success, Block failed);
    void requestTerminalRequestLogIn_BMP(const Request& request, Block success, Block failed);
    void requestTerminalRequestLogInExt_Proxy(const Request& request, Block success, Block failed);
    void requestRequestLogInExt_BUA(const Request& request, Block success, Block failed);
    void requestSearchItem2(const Request& request, Block success, Block failed);
    void requestSearchItemExt(const Request& request, Block success, Block failed);
    void requestQueryItemData(const Request& request, Block success, Block failed);
    void requestItemBrokersList(const Request& request, Block success, Block failed);
    void requestBrokersName(const Request& request, Block success, Block failed);
    void requestItemTicks2(const Request& request, Block success, Block failed);
    void requestItemHisData(const Request& request, Block success, Block failed);
    void requestSortingInfo(const Request& request, Block success, Block failed);
    void requestChgPassword(const Request& request, Block success, Block failed);
    void requestMultiItemsData(const Request& request, Block success, Block failed);
    void requestBasicData_ForTrading(const Request& request, Block success, Block failed);
    void requestItemsPrice_ForTrading(const Request& request, Block success, Block failed);
    void requestItemsBaseInfo(const Request& request, Block success, Block failed);
    void requestItemsReport_Basic(const Request& request, Block success, Block failed);

    // --- news, notices, F10, versions and pages ---
    void requestClassifyNews_Page(const Request& request, Block success, Block failed);
    void requestNews_Context(const Request& request, Block success, Block failed);
    void requestItemMines_page(const Request& request, Block success, Block failed);
    void requestReportTerminalInfos(const Request& request, Block success, Block failed);
    void requestAppLastVersionInfo(const Request& request, Block success, Block failed);
    void requestMobileF10_Context(const Request& request, Block success, Block failed);
    void requestClassifyNews_PageExt(const Request& request, Block success, Block failed);
    void requestItemMines_PageExt(const Request& request, Block success, Block failed);
    void requestHKBlockIndustriesLeve(const Request& request, Block success, Block failed);
    void requestPageSnapShot(const Request& request, Block success, Block failed);
    void requestExportTodayData(const Request& request);
    void requestImportTodayData(const Request& request);

    // --- history, ticks, quotes, pages, brokers, money flow and searches ---
    void requestItemHisDataMinute(const Request& request, Block success, Block failed);
    void requestItemHisDataDay(const Request& request, Block success, Block failed);
    void requestItemTodayTradeTicks(const Request& request, Block success, Block failed);
    void requestQueryPageSnapShot(const Request& request, Block success, Block failed);
    void requestItemTradeTicks(const Request& request, Block success, Block failed);
    void requestItem_FJ(const Request& request, Block success, Block failed);
    void requestItemMinute1(const Request& request, Block success, Block failed);
    void requestItemProps(const Request& request, Block success, Block failed);
    // A success only while the reply has no message: the reply names a code the server does not hold.
    void requestItemBaseInfo(const Request& request, Block success, Block failed);
    void requestPageSnapShotAH(const Request& request, Block success, Block failed);
    void requestQueryPageMarketInfo(const Request& request, Block success, Block failed);
    void requestQueryBrokerSearch(const Request& request, Block success, Block failed);
    void requestQueryMFBlock(const Request& request, Block success, Block failed);
    // The first console's 3-day money-flow ranking (an RDSMF_QueryItem_His3DayRequest): the money-flow
    // block query of the 3-day kind with its sort and paging, answered and read as that one is.
    void requestMF_QueryItem_His3Day(const Request& request, Block success, Block failed);
    void requestSearchItem(const Request& request, Block success, Block failed);
    void requestItemData(const Request& request, Block success, Block failed);
    void requestItemTicks(const Request& request, Block success, Block failed);

    // --- items data and push subscriptions ---
    void requestRequestItemsData(const Request& request, Block success, Block failed);
    void requestREQUEST_ITEM_CHANNEL(const Request& request);
    void requestRSSL1(const Request& request, Block success, Block failed);
    void requestUNRSSL1(const Request& request, Block success, Block failed);
    void requestRSSL5(const Request& request, Block success, Block failed);
    void requestUNRSSL5(const Request& request, Block success, Block failed);
    void requestRSSL10(const Request& request, Block success, Block failed);
    void requestUNRSSL10(const Request& request);
    void requestRSSBROKERSLIST(const Request& request, Block success, Block failed);
    void requestUNRSSBROKERSLIST(const Request& request);
    void removePushHandleWithStockCode(const std::string& code);

private:
    void subscribe(const Request& request, int32_t channel, int32_t handlerType, Block success, Block failed);
    void cancel(const Request& request, int32_t channel);
    void cancelAndRemove(const Request& request, int32_t channel);

    VEZService& m_service;
};

}  // namespace kq::devconsole
