#pragma once

#include "peers/HttpTestServer.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The price alerts the terminal mirrors to the API, kept per signed-in user for the life of the server:
// "/kthapp/tips/update" stores what it posts (one record per security, the newest replacing the older),
// "/kthapp/tips/query" answers one security's record and "/kthapp/tips/list" all of the user's. A request is
// served only for the user whose log-in handed out its session; any other gets the expired-session answer.
class PriceTipsDesk {
public:
    static constexpr std::string_view kUpdatePath = "/kthapp/tips/update";
    static constexpr std::string_view kQueryPath = "/kthapp/tips/query";
    static constexpr std::string_view kListPath = "/kthapp/tips/list";
    // The server's answer to a session it did not hand out.
    static constexpr int32_t kResultSessionExpired = -1000;
    // Well above the terminal's own 30, so a well-behaved client never meets it; it bounds the memory a
    // misbehaving one can take.
    static constexpr size_t kMaxRecordsPerUser = 100;
    static constexpr size_t kMaxSessions = 10000;

    // A session the log-in just handed to `uid`.
    void rememberSession(const std::string& session, const std::string& uid);
    void addRoutes(peers::HttpTestServer& server);

    // The stored record of `uid` for `code` (as the query answers it), for tests and the console.
    std::optional<nlohmann::json> record(const std::string& uid, const std::string& code) const;

    peers::HttpTestServer::Reply update(const peers::HttpTestServer::Request& request);
    peers::HttpTestServer::Reply query(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply list(const peers::HttpTestServer::Request& request) const;

private:
    struct UserTips {
        std::map<std::string, nlohmann::json> records;  // by security code
        uint64_t changes = 0;                           // the check code
    };
    // The request's user when its "uid" and "session" match a log-in; guarded by m_mutex.
    std::optional<std::string> userOf(const peers::HttpTestServer::Request& request) const;

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_sessions;  // session → uid; guarded by m_mutex
    std::map<std::string, UserTips> m_users;        // guarded by m_mutex
};

}  // namespace kq::localmarket
