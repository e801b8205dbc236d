/*
 * Reports a user's activity with one GET whose reply matters only for a log line. tongJiRiHuo
 * decides whether a day is due, queryOf gathers the values, address joins them to the host of the
 * chosen environment, and report sends the result. The caller chains these steps, and setHosts has
 * to come first: without a host, address returns an empty string and report does nothing.
 */
#include "app/core/KQDailyStatistics.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "http/Request.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

#include <mutex>

namespace kq {

namespace {

std::mutex g_statisticsMutex;
std::string g_statisticsHost;      // guarded by g_statisticsMutex
std::string g_statisticsTestHost;  // guarded by g_statisticsMutex

}  // namespace

void KQDailyStatistics::setHosts(std::string host, std::string testHost) {
    const std::lock_guard lock(g_statisticsMutex);
    g_statisticsHost = std::move(host);
    g_statisticsTestHost = std::move(testHost);
}

KQDailyStatistics::Query KQDailyStatistics::queryOf(const AppUser& user, uint64_t lang,
                                                    const std::string& version) {
    Query query;
    query.uid = user.UAPID().value_or(std::string());
    query.un = user.getAccountNameForRiHuo();
    query.org =
        user.isLedrinox() ? std::string(Request::kPublicEditionOrg) : user.org().value_or(std::string());
    query.lang = Request::langForSetting(lang);
    query.version = version;
    return query;
}

std::string KQDailyStatistics::address(const Query& query, bool testEnvironment) {
    std::string host;
    {
        // The lock covers only the copy of the host, so the address is built without holding up
        // setHosts.
        const std::lock_guard lock(g_statisticsMutex);
        host = testEnvironment ? g_statisticsTestHost : g_statisticsHost;
    }
    if (host.empty()) {
        return {};
    }
    // Each value is escaped whole: a display name holding "&" or "=" stays one value.
    const HttpClient::Pairs pairs = {{"uid", query.uid},         {"un", query.un},
                                     {"org", query.org},         {"lang", query.lang},
                                     {"version", query.version}, {"source", std::string(kSource)}};
    const std::string base =
        testEnvironment ? "http://" + host + ":" + std::to_string(kTestPort) : "https://" + host;
    return base + std::string(kPath) + "?" + HttpClient::encodePairs(pairs);
}

bool KQDailyStatistics::tongJiRiHuo(int32_t today) {
    // With m_date at 5, a today of 5 or 4 is refused, while 6 is due and stored. The day is used
    // up here, before a request goes out, so a failed report does not make it due again.
    if (m_date >= today) {
        return false;
    }
    m_date = today;
    return true;
}

void KQDailyStatistics::report(const std::string& address) {
    if (address.empty()) {
        return;
    }
    // The job holds its own copy of the address, since it can run after this call has returned.
    DispatchQueue::blocking()->async([address] {
        const auto reply = HttpClient::get(address, {}, {}, kTimeOutSeconds);
        if (!reply.isSuccess()) {
            KQ_LOG_INFO("the daily statistics page did not answer: {}", reply.error.description);
        }
    });
}

}  // namespace kq
