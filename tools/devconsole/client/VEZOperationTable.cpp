#include "devconsole/client/VEZOperationTable.h"

#include <algorithm>

namespace kq::devconsole {

using Request = VEZServiceRequests::Request;
using Block = VEZService::Block;

VEZOperationTable::VEZOperationTable(VEZServiceRequests& requests) {
    using R = VEZServiceRequests;
    auto three = [&](std::string name, void (R::*operation)(const Request&, Block, Block)) {
        m_entries.emplace(
            std::move(name),
            Entry{3, First::Request,
                  [&requests, operation](const Request& request, const std::string&, Block s, Block f) {
                      (requests.*operation)(request, std::move(s), std::move(f));
                  }});
    };
    auto one = [&](std::string name, void (R::*operation)(const Request&)) {
        m_entries.emplace(std::move(name),
                          Entry{1, First::Request,
                                [&requests, operation](const Request& request, const std::string&, Block,
                                                       Block) { (requests.*operation)(request); }});
    };
    // Operations that take two blocks are named by their selector: the stem followed by these.
    auto blocks = [&](std::string stem, void (R::*operation)(const Request&, Block, Block)) {
        three(stem + ":successBlock:failedBlock:", operation);
    };

    // --- log-in ---
    blocks("logout", &R::logout);
    blocks("login", &R::login);
    m_entries.emplace(
        "testSpeedWithSuccessBlock:failedBlock:",
        Entry{2, First::None, [&requests](const Request&, const std::string&, Block s, Block f) {
                  requests.testSpeed(s, f);
              }});
    blocks("changePassword", &R::changePassword);
    blocks("requestAccountInfo", &R::requestAccountInfo);

    // --- files, groups, history ---
    one("requestFileWithReq:", &R::requestFileWithReq);
    blocks("requestFileWithReq", &R::requestFileWithReq);
    blocks("requestGroupData", &R::requestGroupData);
    one("requestGroupChannel:", &R::requestGroupChannel);
    blocks("requestItemHistoryData", &R::requestItemHistoryData);
    blocks("requestRenewItemHistoryData", &R::requestRenewItemHistoryData);

    // --- administration ---
    one("requestMonitorChannel:", &R::requestMonitorChannel);
    one("requestDelHistoryDataInfo:", &R::requestDelHistoryDataInfo);
    one("requestFixHistoryDataDay:", &R::requestFixHistoryDataDay);
    one("requestCMDRestart:", &R::requestCMDRestart);
    one("requestExportDataPeriod:", &R::requestExportDataPeriod);
    one("requestImportDataPeriod:", &R::requestImportDataPeriod);
    one("requestImportItemData:", &R::requestImportItemData);
    one("requestEnableModule:", &R::requestEnableModule);
    one("requestExportTodayData:", &R::requestExportTodayData);
    one("requestImportTodayData:", &R::requestImportTodayData);

    // --- money flow, shareholders, short selling, brokers, index contribution ---
    blocks("requestMF_QueryMarket", &R::requestMF_QueryMarket);
    blocks("requestMF_QueryMarketOL", &R::requestMF_QueryMarketOL);
    blocks("requestMF_QueryMarketOL_EXT", &R::requestMF_QueryMarketOL_EXT);
    blocks("requestSD_QueryShareOwner", &R::requestSD_QueryShareOwner);
    blocks("requestSS_QueryShortSelling", &R::requestSS_QueryShortSelling);
    blocks("requestSD_QueryBroker", &R::requestSD_QueryBroker);
    blocks("requestBrokerTradeToday", &R::requestBrokerTradeToday);
    blocks("requestBrokersTradeStat", &R::requestBrokersTradeStat);
    blocks("requestIndexContribution", &R::requestIndexContribution);
    blocks("requestIndexContribution_Ext", &R::requestIndexContribution_Ext);

    // --- custom blocks, account verification, options and combo series ---
    blocks("requestUAP_DownloadCustomBlk", &R::requestUAP_DownloadCustomBlk);
    blocks("requestUploadCustomBlk_UAP", &R::requestUploadCustomBlk_UAP);
    blocks("requestDownloadCustomBlk", &R::requestDownloadCustomBlk);
    blocks("requestUploadCustomBlk", &R::requestUploadCustomBlk);
    blocks("requestUAP_VerifyAccount", &R::requestUAP_VerifyAccount);
    blocks("requestOptions_QueryItems", &R::requestOptions_QueryItems);
    blocks("requestOptions_QueryItemMonths", &R::requestOptions_QueryItemMonths);
    blocks("requestOptions_QueryItemMonthData", &R::requestOptions_QueryItemMonthData);
    blocks("requestComboSeries_QueryItems", &R::requestComboSeries_QueryItems);

    // --- terminal log-ins, searches, items and trading basics ---
    blocks("requestItemSnapshot", &R::requestItemSnapshot);
    blocks("requestNightTrade_Status", &R::requestNightTrade_Status);
    blocks("requestUserAction", &R::requestUserAction);
    blocks("requestOddLotOrder", &R::requestOddLotOrder);
    blocks("requestSecurityStatus", &R::requestSecurityStatus);
    blocks("QueryXML", &R::QueryXML);
    blocks("requestThirdPartyLogin", &R::requestThirdPartyLogin);
    blocks("requestTerminalRequestLogIn", &R::requestTerminalRequestLogIn);
    blocks("requestTerminalRequestLogIn_Pass", &R::requestTerminalRequestLogIn_Pass);
    blocks("requestTerminalRequestLogIn_UAP", &R::requestTerminalRequestLogIn_UAP);
    blocks("requestTerminalRequestLogIn_Trading", &R::requestTerminalRequestLogIn_Trading);
    blocks("requestTerminalRequestLogIn_BMP", &R::requestTerminalRequestLogIn_BMP);
    blocks("requestTerminalRequestLogInExt_Proxy", &R::requestTerminalRequestLogInExt_Proxy);
    blocks("requestRequestLogInExt_BUA", &R::requestRequestLogInExt_BUA);
    blocks("requestSearchItem2", &R::requestSearchItem2);
    blocks("requestSearchItemExt", &R::requestSearchItemExt);
    blocks("requestQueryItemData", &R::requestQueryItemData);
    blocks("requestItemBrokersList", &R::requestItemBrokersList);
    blocks("requestBrokersName", &R::requestBrokersName);
    blocks("requestItemTicks2", &R::requestItemTicks2);
    blocks("requestItemHisData", &R::requestItemHisData);
    blocks("requestSortingInfo", &R::requestSortingInfo);
    blocks("requestChgPassword", &R::requestChgPassword);
    blocks("requestMultiItemsData", &R::requestMultiItemsData);
    blocks("requestBasicData_ForTrading", &R::requestBasicData_ForTrading);
    blocks("requestItemsPrice_ForTrading", &R::requestItemsPrice_ForTrading);
    blocks("requestItemsBaseInfo", &R::requestItemsBaseInfo);
    blocks("requestItemsReport_Basic", &R::requestItemsReport_Basic);

    // --- news, notices, F10, versions and pages ---
    blocks("requestClassifyNews_Page", &R::requestClassifyNews_Page);
    blocks("requestNews_Context", &R::requestNews_Context);
    blocks("requestItemMines_page", &R::requestItemMines_page);
    blocks("requestReportTerminalInfos", &R::requestReportTerminalInfos);
    blocks("requestAppLastVersionInfo", &R::requestAppLastVersionInfo);
    blocks("requestMobileF10_Context", &R::requestMobileF10_Context);
    blocks("requestClassifyNews_PageExt", &R::requestClassifyNews_PageExt);
    blocks("requestItemMines_PageExt", &R::requestItemMines_PageExt);
    blocks("requestHKBlockIndustriesLeve", &R::requestHKBlockIndustriesLeve);
    blocks("requestPageSnapShot", &R::requestPageSnapShot);

    // --- history, ticks, quotes, pages, brokers, money flow and searches ---
    blocks("requestItemHisDataMinute", &R::requestItemHisDataMinute);
    blocks("requestItemHisDataDay", &R::requestItemHisDataDay);
    blocks("requestItemTodayTradeTicks", &R::requestItemTodayTradeTicks);
    blocks("requestQueryPageSnapShot", &R::requestQueryPageSnapShot);
    blocks("requestItemTradeTicks", &R::requestItemTradeTicks);
    blocks("requestItem_FJ", &R::requestItem_FJ);
    blocks("requestItemMinute1", &R::requestItemMinute1);
    blocks("requestItemProps", &R::requestItemProps);
    blocks("requestItemBaseInfo", &R::requestItemBaseInfo);
    blocks("requestPageSnapShotAH", &R::requestPageSnapShotAH);
    blocks("requestQueryPageMarketInfo", &R::requestQueryPageMarketInfo);
    blocks("requestQueryBrokerSearch", &R::requestQueryBrokerSearch);
    blocks("requestQueryMFBlock", &R::requestQueryMFBlock);
    blocks("requestMF_QueryItem_His3Day", &R::requestMF_QueryItem_His3Day);
    blocks("requestSearchItem", &R::requestSearchItem);
    blocks("requestItemData", &R::requestItemData);
    blocks("requestItemTicks", &R::requestItemTicks);

    // --- items data and push subscriptions ---
    blocks("requestRequestItemsData", &R::requestRequestItemsData);
    one("requestREQUEST_ITEM_CHANNEL:", &R::requestREQUEST_ITEM_CHANNEL);
    blocks("requestRSSL1", &R::requestRSSL1);
    blocks("requestUNRSSL1", &R::requestUNRSSL1);
    blocks("requestRSSL5", &R::requestRSSL5);
    blocks("requestUNRSSL5", &R::requestUNRSSL5);
    blocks("requestRSSL10", &R::requestRSSL10);
    one("requestUNRSSL10:", &R::requestUNRSSL10);
    blocks("requestRSSBROKERSLIST", &R::requestRSSBROKERSLIST);
    one("requestUNRSSBROKERSLIST:", &R::requestUNRSSBROKERSLIST);
    m_entries.emplace(
        "removePushHandleWithStockCode:",
        Entry{1, First::Code, [&requests](const Request&, const std::string& code, Block, Block) {
                  requests.removePushHandleWithStockCode(code);
              }});
}

size_t VEZOperationTable::argumentCount(std::string_view name) const {
    const auto it = m_entries.find(std::string(name));
    return it == m_entries.end() ? 0 : it->second.arguments;
}

bool VEZOperationTable::performSelector(std::string_view name, const std::vector<Argument>& objects,
                                        std::string* error) {
    const auto it = m_entries.find(std::string(name));
    if (it == m_entries.end()) {
        if (error) *error = "the test client has no operation " + std::string(name);
        return false;
    }
    const Entry& entry = it->second;
    const size_t count = std::min(entry.arguments, objects.size());
    Request request;
    std::string code;
    Block blocks[2];
    size_t next = 0;
    for (size_t i = 0; i < count; ++i) {
        const Argument& object = objects[i];
        if (i == 0 && entry.first == First::Request) {
            if (const auto* value = std::get_if<Request>(&object)) request = *value;
            continue;
        }
        if (i == 0 && entry.first == First::Code) {
            if (const auto* value = std::get_if<std::string>(&object)) code = *value;
            continue;
        }
        if (const auto* value = std::get_if<Block>(&object)) blocks[next] = *value;
        ++next;
    }
    // An operation that reads its request is given an empty one rather than none.
    if (entry.first == First::Request && !request) request = std::make_shared<VEZBaseRequest>();
    entry.run(request, code, blocks[0], blocks[1]);
    return true;
}

std::vector<std::string> VEZOperationTable::names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_entries)
        names.push_back(name);
    return names;
}

}  // namespace kq::devconsole
