#include "devconsole/client/VEZOperationTable.h"

#include <algorithm>

namespace kq::devconsole {

using Request = VEZServiceRequests::Request;
using Block = VEZService::Block;

VEZOperationTable::VEZOperationTable(VEZServiceRequests& requests) {
    auto three = [&](std::string name, void (VEZServiceRequests::*operation)(const Request&, Block, Block)) {
        m_entries.emplace(std::move(name),
                          Entry{3, [&requests, operation](const Request& request, Block s, Block f) {
                                    (requests.*operation)(request, std::move(s), std::move(f));
                                }});
    };
    auto one = [&](std::string name, void (VEZServiceRequests::*operation)(const Request&)) {
        m_entries.emplace(std::move(name),
                          Entry{1, [&requests, operation](const Request& request, Block, Block) {
                                    (requests.*operation)(request);
                                }});
    };
    three("logout:successBlock:failedBlock:", &VEZServiceRequests::logout);
    three("login:successBlock:failedBlock:", &VEZServiceRequests::login);
    m_entries.emplace("testSpeedWithSuccessBlock:failedBlock:",
                      Entry{2, [&requests](const Request&, Block s, Block f) { requests.testSpeed(s, f); }});
    three("changePassword:successBlock:failedBlock:", &VEZServiceRequests::changePassword);
    three("requestAccountInfo:successBlock:failedBlock:", &VEZServiceRequests::requestAccountInfo);
    one("requestFileWithReq:", &VEZServiceRequests::requestFileWithReq);
    three("requestFileWithReq:successBlock:failedBlock:", &VEZServiceRequests::requestFileWithReq);
    three("requestGroupData:successBlock:failedBlock:", &VEZServiceRequests::requestGroupData);
    one("requestGroupChannel:", &VEZServiceRequests::requestGroupChannel);
    three("requestItemHistoryData:successBlock:failedBlock:", &VEZServiceRequests::requestItemHistoryData);
    one("requestMonitorChannel:", &VEZServiceRequests::requestMonitorChannel);
    one("requestDelHistoryDataInfo:", &VEZServiceRequests::requestDelHistoryDataInfo);
    one("requestFixHistoryDataDay:", &VEZServiceRequests::requestFixHistoryDataDay);
    one("requestCMDRestart:", &VEZServiceRequests::requestCMDRestart);
    one("requestExportDataPeriod:", &VEZServiceRequests::requestExportDataPeriod);
    one("requestImportDataPeriod:", &VEZServiceRequests::requestImportDataPeriod);
    one("requestImportItemData:", &VEZServiceRequests::requestImportItemData);
    one("requestEnableModule:", &VEZServiceRequests::requestEnableModule);
    one("requestExportTodayData:", &VEZServiceRequests::requestExportTodayData);
    one("requestImportTodayData:", &VEZServiceRequests::requestImportTodayData);
    three("requestRequestItemsData:successBlock:failedBlock:", &VEZServiceRequests::requestRequestItemsData);
    one("requestREQUEST_ITEM_CHANNEL:", &VEZServiceRequests::requestREQUEST_ITEM_CHANNEL);
    three("requestRSSL1:successBlock:failedBlock:", &VEZServiceRequests::requestRSSL1);
    three("requestUNRSSL1:successBlock:failedBlock:", &VEZServiceRequests::requestUNRSSL1);
    three("requestRSSL5:successBlock:failedBlock:", &VEZServiceRequests::requestRSSL5);
    three("requestUNRSSL5:successBlock:failedBlock:", &VEZServiceRequests::requestUNRSSL5);
    three("requestRSSL10:successBlock:failedBlock:", &VEZServiceRequests::requestRSSL10);
    one("requestUNRSSL10:", &VEZServiceRequests::requestUNRSSL10);
    three("requestRSSBROKERSLIST:successBlock:failedBlock:", &VEZServiceRequests::requestRSSBROKERSLIST);
    one("requestUNRSSBROKERSLIST:", &VEZServiceRequests::requestUNRSSBROKERSLIST);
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
    // The argument list of the operation: the testSpeed entry takes its two blocks without a request.
    const size_t count = std::min(entry.arguments, objects.size());
    const bool takesRequest = entry.arguments != 2;
    Request request;
    Block blocks[2];
    size_t next = 0;
    for (size_t i = 0; i < count; ++i) {
        const Argument& object = objects[i];
        if (takesRequest && i == 0) {
            if (const auto* value = std::get_if<Request>(&object)) request = *value;
            continue;
        }
        if (const auto* value = std::get_if<Block>(&object)) blocks[next] = *value;
        ++next;
    }
    // An operation that reads its request is given an empty one rather than none.
    if (takesRequest && !request) request = std::make_shared<VEZBaseRequest>();
    entry.run(request, blocks[0], blocks[1]);
    return true;
}

std::vector<std::string> VEZOperationTable::names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_entries)
        names.push_back(name);
    return names;
}

}  // namespace kq::devconsole
