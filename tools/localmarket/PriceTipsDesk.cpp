/*
 * Keeps sessions and each user's alert records in memory and serves them over three HTTP routes.
 * rememberSession() must have stored a session before update(), query() or list() accepts it;
 * these take the mutex, resolve the user through userOf() and only then touch that user's records.
 * Records pass through recordOf() before they are stored, so the readers return them as they are.
 * Result 1 marks success and 0 a refused update.
 */
#include "localmarket/PriceTipsDesk.h"

#include "localmarket/ApiAnswer.h"
#include "peers/HttpApiPeer.h"
#include "platform/Log.h"

namespace kq::localmarket {

using peers::HttpApiPeer;
using peers::HttpTestServer;

namespace {

HttpTestServer::Reply notSignedIn() {
    return apiAnswer(PriceTipsDesk::kResultSessionExpired, "登录已过期，请重新登录",
                     nlohmann::json::object());
}

// A value of the record as the terminal sends it: text, or a number written as text.
std::optional<std::string> textValue(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return found->dump();
    // A value of any other type counts as missing: recordOf() then uses its default, or refuses
    // the record if it is the code.
    return std::nullopt;
}

// The posted record in the form the server keeps and answers, or none when it is not a record.
std::optional<nlohmann::json> recordOf(const nlohmann::json& data) {
    if (!data.is_object()) return std::nullopt;
    const auto code = textValue(data, "code");
    // Codes are a market letter and an exchange code; anything longer is not one.
    if (!code || code->empty() || code->size() > 32) return std::nullopt;
    // The record is built anew from the known keys, so other posted fields are dropped. A price of
    // {"hi": 5} becomes hi "5" with lo and zdf "0.0000".
    nlohmann::json price = nlohmann::json::object();
    if (const auto given = data.find("price"); given != data.end() && given->is_object()) {
        for (const char* key : {"hi", "lo", "zdf"}) {
            price[key] = textValue(*given, key).value_or("0.0000");
        }
    }
    return nlohmann::json{{"code", *code},
                          {"price", price},
                          {"notice", textValue(data, "notice").value_or("0")},
                          {"weixin", textValue(data, "weixin").value_or("0")}};
}

}  // namespace

void PriceTipsDesk::rememberSession(const std::string& session, const std::string& uid) {
    // An empty session is never stored, so a request with an empty one matches no user.
    if (session.empty()) return;
    std::lock_guard lock(m_mutex);
    // A long-running server forgets the oldest sessions rather than grow without end; their users sign in
    // again on the expired-session answer.
    if (m_sessions.size() >= kMaxSessions) m_sessions.erase(m_sessions.begin());
    m_sessions[session] = uid;
}

// The handlers capture this, so the desk must live as long as the server can call them.
void PriceTipsDesk::addRoutes(HttpTestServer& server) {
    server.route(
        "POST", std::string(kUpdatePath),
        messagesInAskedLanguage([this](const HttpTestServer::Request& request) { return update(request); }));
    for (const char* method : {"GET", "POST"}) {
        server.route(method, std::string(kQueryPath),
                     messagesInAskedLanguage(
                         [this](const HttpTestServer::Request& request) { return query(request); }));
        server.route(method, std::string(kListPath),
                     messagesInAskedLanguage(
                         [this](const HttpTestServer::Request& request) { return list(request); }));
    }
}

// Takes no lock itself: the callers hold m_mutex, which is not recursive. A known session with
// another uid is refused like an unknown one.
std::optional<std::string> PriceTipsDesk::userOf(const HttpTestServer::Request& request) const {
    const auto found = m_sessions.find(request.queryValue("session"));
    if (found == m_sessions.end() || found->second != request.queryValue("uid")) return std::nullopt;
    return found->second;
}

HttpTestServer::Reply PriceTipsDesk::update(const HttpTestServer::Request& request) {
    // Parsed without exceptions: a malformed body gives a value that is no object and ends in the
    // parameter error below. Parsing before the lock keeps other requests from waiting for it.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    std::lock_guard lock(m_mutex);
    const auto user = userOf(request);
    if (!user) return notSignedIn();
    const auto data = body.is_object() && body.contains("data") ? body["data"] : nlohmann::json();
    const auto record = recordOf(data);
    if (!record) return apiAnswer(0, "参数错误", nlohmann::json::object());
    auto& tips = m_users[*user];
    const std::string code = (*record)["code"].get<std::string>();
    // The limit applies only to new codes; a user with 100 records can still replace one.
    if (!tips.records.contains(code) && tips.records.size() >= kMaxRecordsPerUser) {
        return apiAnswer(0, "超出上限", nlohmann::json::object());
    }
    tips.records[code] = *record;
    // Counts accepted updates, not records: storing the same code twice gives check code "2".
    ++tips.changes;
    KQ_LOG_INFO("price alert of \"{}\" for {} stored", *user, code);
    return apiAnswer(1, "", {{"chk_code", std::to_string(tips.changes)}});
}

HttpTestServer::Reply PriceTipsDesk::query(const HttpTestServer::Request& request) const {
    std::lock_guard lock(m_mutex);
    const auto user = userOf(request);
    if (!user) return notSignedIn();
    const auto tips = m_users.find(*user);
    // Having stored nothing is no error: the answer is a success with an empty object, as it is
    // for a code without a record.
    if (tips == m_users.end()) return apiAnswer(1, "", nlohmann::json::object());
    const auto found = tips->second.records.find(request.queryValue("code"));
    return apiAnswer(1, "", found == tips->second.records.end() ? nlohmann::json::object() : found->second);
}

HttpTestServer::Reply PriceTipsDesk::list(const HttpTestServer::Request& request) const {
    std::lock_guard lock(m_mutex);
    const auto user = userOf(request);
    if (!user) return notSignedIn();
    nlohmann::json items = nlohmann::json::array();
    uint64_t changes = 0;
    // A user without records gets an empty list and check code "0"; otherwise the records come
    // ordered by code, the map's key.
    if (const auto tips = m_users.find(*user); tips != m_users.end()) {
        for (const auto& [code, record] : tips->second.records)
            items.push_back(record);
        changes = tips->second.changes;
    }
    return apiAnswer(1, "",
                     {{"uid", *user}, {"chk_code", std::to_string(changes)}, {"list", std::move(items)}});
}

// Checks no session, and returns a copy that stays valid after the lock is released.
std::optional<nlohmann::json> PriceTipsDesk::record(const std::string& uid, const std::string& code) const {
    std::lock_guard lock(m_mutex);
    const auto tips = m_users.find(uid);
    if (tips == m_users.end()) return std::nullopt;
    const auto found = tips->second.records.find(code);
    if (found == tips->second.records.end()) return std::nullopt;
    return found->second;
}

}  // namespace kq::localmarket
