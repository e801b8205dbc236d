/*
 * Serves the local market's web API on two listeners: an HTTPS one that carries the API and a
 * plain HTTP one for pictures and browser pages. start() builds both, binds paths to handlers or
 * lets the desk members add their own routes, and only then listens, so whatever the setters
 * supply has to be in place by then. The log-ins check a request against the demo accounts, make a
 * session id and pass it to the language records and desks before replying. JSON answers share one
 * shape, result, msg and data, and a malformed body reads as one with its fields missing.
 */
#include "localmarket/LocalApiServer.h"

#include "localmarket/AccountDesk.h"
#include "localmarket/AgencyRatings.h"
#include "localmarket/ApiAnswer.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/WebPages.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include "platform/MarketClock.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>

namespace kq::localmarket {

using peers::HttpApiPeer;

LocalApiServer::LocalApiServer(DemoAccounts accounts, std::filesystem::path authorityFolder)
    : m_accounts(std::move(accounts)), m_authorityFolder(std::move(authorityFolder)) {
    // The phone is looked up at each call rather than copied here, so a later change in the
    // settings desk is seen. Capturing `this` holds because the class cannot be copied, and
    // m_accountSettings is declared before m_activities, so it is destroyed after it.
    m_activities.setBoundPhone([this](const std::string& uid) { return m_accountSettings.boundPhone(uid); });
}

LocalApiServer::~LocalApiServer() {
    // Route lambdas hold `this` and reach into the desks, so both listeners are stopped before any
    // member is destroyed.
    stop();
}

// Returns false at the first step that fails: the authority, the HTTPS listener or the plain one.
// When the last fails, the HTTPS listener is already up and stays up until stop() or the
// destructor.
bool LocalApiServer::start(uint16_t port, Bytes siteList, std::string* error) {
    m_authority = peers::TestCertificateAuthority::openOrGenerate(m_authorityFolder, error);
    if (!m_authority) return false;
    m_api = std::make_unique<HttpApiPeer>(*m_authority);
    auto& server = m_api->server();
    server.setLogging(false);
    server.setKeepAliveSeconds(kKeepAliveSeconds);
    server.setWorkerThreads(kWorkerThreads);
    server.route(
        "POST", std::string(HttpApiPeer::kBaseLoginPath),
        messagesInAskedLanguage([this](const HttpApiPeer::Request& request) { return baseLogin(request); }));
    server.route(
        "POST", std::string(kThirdLoginPath),
        messagesInAskedLanguage([this](const HttpApiPeer::Request& request) { return thirdLogin(request); }));
    server.route("POST", std::string(kUserAllPowerPath), [this](const HttpApiPeer::Request& request) {
        noteLanguage(request);
        return userAllPower();
    });
    server.route("POST", std::string(kAnonymousLoginPath), [this](const HttpApiPeer::Request& request) {
        // The request cannot name the session being made for it, so its language is noted under
        // the new id; noteLanguage() would take the id from the query. The tips and activity desks
        // are not told of anonymous sessions.
        const std::string session = newSession();
        noteSession(session, request);
        return HttpApiPeer::json(
            nlohmann::json{{"result", 1}, {"msg", ""}, {"data", {{"session", session}}}}.dump());
    });
    // The terminal asks for these at every start, a kept log-in's too.
    const auto empty = [this](const HttpApiPeer::Request& request) {
        noteLanguage(request);
        return HttpApiPeer::json(R"({"result":1,"msg":"","data":{}})");
    };
    // The upgrade check announces the window set, with its title in the asked language.
    peers::HttpTestServer::Handler checkUpgrade = empty;
    // The handler is chosen once, here, and announceMaintenance() reads m_maintenance without
    // testing it, so the window must be neither set nor cleared after start().
    if (m_maintenance) {
        checkUpgrade = messagesInAskedLanguage(
            [this](const HttpApiPeer::Request& request) { return announceMaintenance(request); });
    }
    for (const char* method : {"GET", "POST"}) {
        server.route(method, std::string(kConfigVersionPath), empty);
        server.route(method, std::string(kCheckUpgradePath), checkUpgrade);
    }
    m_tips.addRoutes(server);
    m_subjects.addRoutes(server);
    m_ipo.addRoutes(server);
    server.route("GET", std::string(kBrokerNotificationsPath),
                 [](const HttpApiPeer::Request& request) { return brokerNotifications(request); });
    server.route("GET", std::string(kStatisticsPath), HttpApiPeer::html("<html><body></body></html>"));
    server.route("POST", std::string(kTradingSignalPath),
                 [this](const HttpApiPeer::Request& request) { return tradingSignals(request); });
    HttpApiPeer::Reply site;
    site.body.assign(siteList.begin(), siteList.end());
    site.contentType = "text/plain";
    server.route("GET", std::string(kSiteListPath), site);
    WebPages::addRoutes(server, m_sessionLanguages);
    AgencyRatings::addRoutes(server);
    if (!m_headPage) {
        m_headPage = std::make_shared<const HeadPageDesk>(LocalMarketSettings::kDefaultSeed,
                                                          std::make_shared<const MarketHours>());
    }
    m_headPage->addRoutes(server);
    // Without rankings the path is not registered at all, unlike the trading signals, whose route
    // exists in any case and then answers an empty list.
    if (m_moneyFlow) m_moneyFlow->addRoutes(server);
    m_accountSettings.addRoutes(server);
    m_activities.addRoutes(server);
    m_accountServices.addRoutes(server);
    if (m_extraRoutes) m_extraRoutes(server);
    // Runs after the other routes of this listener are in, and again below for the plain one, so
    // the function must work when called twice with different servers.
    if (m_pictureRoutes) m_pictureRoutes(server);
    // Listening starts only now, so no request can meet a half-filled route table.
    if (!m_api->start(port, error)) return false;
    KQ_LOG_INFO("HTTPS API listening at {}", m_api->baseUrl());
    m_plain = std::make_unique<peers::HttpTestServer>();
    m_plain->setLogging(false);
    m_plain->route(
        "GET", std::string(AccountSettingsDesk::kHeadImagePath),
        [this](const HttpApiPeer::Request& request) { return m_accountSettings.headImage(request); });
    if (m_pictureRoutes) m_pictureRoutes(*m_plain);
    WebPages::addBrowserRoutes(*m_plain, m_sessionLanguages);
    // No port is passed, so callers learn this listener's address from plainBaseUrl(), not from
    // the port they gave to start().
    if (!m_plain->start(error)) return false;
    KQ_LOG_INFO("plain HTTP pictures and the browser's pages at {}", m_plain->baseUrl());
    return true;
}

void LocalApiServer::stop() {
    // Either pointer is null when start() was not called or gave up early. The objects are kept,
    // not reset, and the destructor calls stop() again after an explicit one, so it has to bear
    // repeating.
    if (m_plain) m_plain->stop();
    if (m_api) m_api->stop();
}

std::string LocalApiServer::baseUrl() const {
    return m_api ? m_api->baseUrl() : std::string();
}

std::string LocalApiServer::plainBaseUrl() const {
    return m_plain ? m_plain->baseUrl() : std::string();
}

std::filesystem::path LocalApiServer::caCertFile() const {
    return m_authority ? m_authority->caCertFile() : std::filesystem::path();
}

void LocalApiServer::noteLanguage(const HttpApiPeer::Request& request) const {
    // A request without "lang" leaves the account's recorded choice as it was; the session record
    // below is told either way.
    if (m_languages && !request.queryValue("lang").empty())
        m_languages->setSessionEnglish(request.queryValue("session"), asksEnglish(request));
    noteSession(request.queryValue("session"), request);
}

void LocalApiServer::noteSession(const std::string& session, const HttpApiPeer::Request& request) const {
    m_sessionLanguages->note(session, request.queryValue("lang"));
}

HttpApiPeer::Reply LocalApiServer::baseLogin(const HttpApiPeer::Request& request) const {
    // With exceptions turned off, unreadable JSON becomes a discarded value, which is no object,
    // so text() gives an empty string for every key. A value that is not a string, such as a
    // number, reads as empty too.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    const auto text = [&](const char* key) {
        return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                                               : std::string();
    };
    const std::string name = text("userName");
    const auto account = m_accounts.find(name);
    // An unknown name and a wrong password get the same answer. The account test has to come
    // first, since the password is read through the optional.
    if (!account || account->password != text("password")) {
        KQ_LOG_INFO("HTTP base log-in of \"{}\": refused", name);
        return HttpApiPeer::json(nlohmann::json{{"result", 0}, {"msg", "用户名或密码错误"}}.dump());
    }
    KQ_LOG_INFO("HTTP base log-in of \"{}\": accepted", name);
    nlohmann::json data = loginData(account->name);
    // The session made by loginData() is the key for all the calls below, which finish before the
    // reply hands it to the client.
    if (m_languages) m_languages->setEnglish(account->name, asksEnglish(request), data["session"]);
    noteSession(data["session"], request);
    m_accountSettings.decorateLogin(data);
    m_tips.rememberSession(data["session"], data["uid"]);
    m_activities.rememberSession(data["session"], data["uid"]);
    return HttpApiPeer::json(nlohmann::json{{"result", 1}, {"msg", ""}, {"data", data}}.dump());
}

// `name` serves as uid, display name and bound ids alike. baseLogin() passes the account's name
// and thirdLogin() the whole "org.account" text, so one demo account has a different uid under
// each log-in.
nlohmann::json LocalApiServer::loginData(const std::string& name) {
    nlohmann::json bound = nlohmann::json::object();
    // These kinds start as null, so their keys are present even without a binding; "simulatetrade"
    // gets its value below.
    for (const char* kind : {"wb", "fb", "txz", "trade", "qq", "wx", "simulatetrade"}) bound[kind] = nullptr;
    bound["hq"] = {{"uid", name}, {"unn", name}};
    // The simulated-trading account is the user's own, under the same id at every log-in: the simulated
    // desk keeps its trades for it across runs, which a session of each log-in would lose.
    bound["simulatetrade"] = {{"uid", name}, {"unn", name}};
    return {{"session", newSession()},
            {"uid", name},
            {"profile", {{"unn", name}, {"head_url", ""}}},
            {"passport",
             {{"un", name},
              {"ph", ""},
              {"mail", ""},
              {"ph_verified", 0},
              {"mail_verified", 0},
              {"has_pass", 1},
              {"_3rd_bind", bound}}}};
}

std::string LocalApiServer::expiryText() {
    const int32_t date = AccountDesk::expiryDate();
    // The date is a yyyymmdd number: 20270629 / 10000 is 2027, 20270629 / 100 % 100 is 6 and
    // 20270629 % 100 is 29, which gives "2027-06-29 23:59:59".
    return fmt::format("{:04}-{:02}-{:02} 23:59:59", date / 10000, date / 100 % 100, date % 100);
}

HttpApiPeer::Reply LocalApiServer::thirdLogin(const HttpApiPeer::Request& request) const {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    const auto text = [&](const char* key) {
        return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                                               : std::string();
    };
    // Only a broker account of a demo account is known here: "org.account", its token the MD5 of the
    // organisation in lower case, "." and the account. Every outside provider's user is new to this server.
    const std::string uid = text("_3rd_uid");
    // The split is at the first dot, so an account name may contain dots itself: "ABC.100.5" is
    // organisation "ABC" and account "100.5". Without a dot there is no account and the log-in is
    // refused.
    const auto dot = uid.find('.');
    const auto account = dot == std::string::npos ? std::nullopt : m_accounts.find(uid.substr(dot + 1));
    std::string org = dot == std::string::npos ? std::string() : uid.substr(0, dot);
    for (char& c : org) {
        // Only A to Z change, whatever the locale. The lowered copy serves the token alone; the
        // uid in the reply keeps the case it was sent in.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const std::string token = account ? Crypto::md5Hex(asBytes(org + "." + account->name)) : std::string();
    // The account test matters beside the token's: without an account the expected token is empty,
    // and a request that sends none would equal it.
    if (text("_3rd_type") != "trade" || !account || text("_3rd_token") != token) {
        KQ_LOG_INFO("HTTP outside log-in of type \"{}\": new user", text("_3rd_type"));
        return HttpApiPeer::json(nlohmann::json{{"result", 0}, {"msg", "用户不存在"}}.dump());
    }
    nlohmann::json data = loginData(uid);
    nlohmann::json packages = nlohmann::json::array();
    // The flag is true only when the request asks for neither English nor Traditional Chinese.
    const std::string expiry = AccountDesk::expiryText(!asksEnglish(request) && !asksTraditional(request));
    for (const int32_t id : AccountDesk::kPackages)
        packages.push_back({{"id", id}, {"date", expiry}});
    data["PkgData"] = {{"pkg", packages}};
    // Unlike baseLogin(), this path calls neither setEnglish() nor decorateLogin(); here the
    // language is recorded for the session only.
    noteSession(data["session"], request);
    m_tips.rememberSession(data["session"], uid);
    m_activities.rememberSession(data["session"], uid);
    KQ_LOG_INFO("HTTP outside log-in of \"{}\": accepted", uid);
    return HttpApiPeer::json(nlohmann::json{{"result", 1}, {"msg", ""}, {"data", data}}.dump());
}

HttpApiPeer::Reply LocalApiServer::userAllPower() {
    // The real-time packages every demo account holds, as the package list shows them.
    const std::pair<int32_t, const char*> names[] = {
        {30000, "港股实时行情"}, {30700, "美股实时行情"}, {30500, "沪深实时行情"}, {30220, "港股暗盘行情"}};
    // The request is not passed in, so the list is the same for every caller. Codes go out as
    // text, 30000 as "30000".
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, name] : names) {
        list.push_back({{"ChinaUser", ""}, {"PackageCode", std::to_string(id)}, {"PackageName", name},
                        {"ExpiryDate", expiryText()}, {"ActivityDays", AccountDesk::kPackageDays}});
    }
    return HttpApiPeer::json(nlohmann::json{{"result", 1}, {"msg", ""}, {"data", {{"list", list}}}}.dump());
}

std::string LocalApiServer::newSession() {
    Error error;
    const auto bytes = Crypto::randomBytes(16, &error);
    if (!bytes) {
        // A session nobody can guess or none: a log-in without one fails on the terminal's side.
        KQ_LOG_ERROR("no secure random bytes for a session: {}", error.description);
        return {};
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string session;
    for (const uint8_t byte : *bytes) {
        // High half first, two digits a byte: 0xA7 gives 'a' (10) and then '7', so 16 bytes make a
        // 32-character id.
        session += kDigits[byte >> 4];
        session += kDigits[byte & 15];
    }
    return session;
}

HttpApiPeer::Reply LocalApiServer::brokerNotifications(const HttpApiPeer::Request& request) {
    // "org_<org in lower case>_mob": the notice is for that organisation, written back in upper case.
    std::string org = request.queryValue("org");
    static constexpr std::string_view kPrefix = "org_";
    static constexpr std::string_view kSuffix = "_mob";
    // The size test keeps prefix and suffix from overlapping: "org_mob" passes both text tests,
    // but its 7 characters less 8 would wrap round to a huge length. "org_abc_mob" gives "abc"; a
    // name in another form is kept whole.
    if (org.size() > kPrefix.size() + kSuffix.size() && org.starts_with(kPrefix) && org.ends_with(kSuffix)) {
        org = org.substr(kPrefix.size(), org.size() - kPrefix.size() - kSuffix.size());
    }
    // The parameter is unsigned char because toupper() is undefined for negative values, which a
    // plain char outside ASCII may be.
    std::transform(org.begin(), org.end(), org.begin(), [](unsigned char c) { return std::toupper(c); });
    // The notice's days are China's, as the terminal reads them.
    const auto now = MarketClock::now();
    // Cuts a time down to midnight of its day, so the notice is already valid at whatever hour it
    // is asked for. The end is 365 days on, not the same calendar date when a leap day lies
    // between: 2027-03-01 leads to 2028-02-29.
    const auto day = [](MarketClock::WallTime at) {
        const int32_t date = MarketClock::today(at);
        return fmt::format("{:04}-{:02}-{:02} 00:00:00", date / 10000, date / 100 % 100, date % 100);
    };
    // Written in the language the request names, as the operator's server writes its notices.
    const bool english = asksEnglish(request);
    // The doubled backslashes in the content put the four characters \r\n into the text itself,
    // not a line break.
    const nlohmann::json notice = {
        {"id", 1},
        {"title", english ? "Local market: the demo accounts' quotes and trades are simulated"
                          : "本地行情：演示账户的行情与交易均为模拟数据"},
        {"brokerOrg", org},
        {"device", "PC,MAC,WEB"},
        {"validateDateStart", day(now)},
        {"validateDateEnd", day(now + std::chrono::hours(24 * 365))},
        {"state", true},
        {"content",
         english ? "The local market is made for development and demonstration:\\r\\n"
                   "quotes, trades and accounts are simulated on this computer "
                   "and stand for no real market."
                 : "本地行情为开发与演示而设：\\r\\n报价、成交与账户均由本机模拟生成，不代表任何真实市场。"}};
    // The braces around `notice` make "data" an array with one element.
    return HttpApiPeer::json(nlohmann::json{{"result", 1}, {"msg", ""}, {"data", {notice}}}.dump());
}

HttpApiPeer::Reply LocalApiServer::announceMaintenance(const HttpApiPeer::Request& request) const {
    // This handler takes the place of the empty one, which notes the language, so it has to do so
    // itself.
    noteLanguage(request);
    // The message is the notice's title; the description is shown as the setting writes it.
    return apiAnswer(kResultMaintenanceAnnounced, kMaintenanceTitle,
                     {{"start", m_maintenance->start},
                      {"end", m_maintenance->end},
                      {"description", m_maintenance->description}});
}

HttpApiPeer::Reply LocalApiServer::tradingSignals(const HttpApiPeer::Request& request) const {
    // The body names the code and the range as text: {"code": "E00700", "begin": "20150101", "end": "…"}.
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    const auto text = [&body](const char* key) {
        return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                                               : std::string();
    };
    const std::string code = text("code");
    if (code.empty()) {
        return HttpApiPeer::json(R"({"result":0,"msg":"code missing","data":[]})");
    }
    const auto date = [](const std::string& value) {
        // Text without leading digits gives 0, so a missing "begin" lies before every yyyymmdd
        // date and leaves the range open at its start.
        return static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
    };
    // An absent "end" needs its own case: read as a number it would be 0, before every date,
    // instead of an open end.
    const int32_t end = text("end").empty() ? INT32_MAX : date(text("end"));
    // An unset function has to be tested for, since calling an empty std::function throws.
    nlohmann::json list = m_signals ? m_signals(code, date(text("begin")), end) : nlohmann::json::array();
    return HttpApiPeer::json(nlohmann::json{{"result", 1}, {"msg", ""}, {"data", std::move(list)}}.dump());
}

}  // namespace kq::localmarket
