#pragma once

#include <memory>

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

    // --- administration: one-way commands ---
    void requestMonitorChannel(const Request& request);
    void requestDelHistoryDataInfo(const Request& request);
    void requestFixHistoryDataDay(const Request& request);
    void requestCMDRestart(const Request& request);
    void requestExportDataPeriod(const Request& request);
    void requestImportDataPeriod(const Request& request);
    void requestImportItemData(const Request& request);
    void requestEnableModule(const Request& request);
    void requestExportTodayData(const Request& request);
    void requestImportTodayData(const Request& request);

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

private:
    void subscribe(const Request& request, int32_t channel, int32_t handlerType, Block success, Block failed);
    void cancel(const Request& request, int32_t channel);
    void cancelAndRemove(const Request& request, int32_t channel);

    VEZService& m_service;
};

}  // namespace kq::devconsole
