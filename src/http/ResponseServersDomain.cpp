/*
 * Builds base addresses from process-wide host settings and a test flag, and separately reads a
 * server list out of a reply. Most getters go through serverConfig, which picks scheme, host and
 * port for a family; a few put a configured full base first or fall back to the plain main
 * address. Fields read from a reply stay in their object and do not change what the static getters
 * answer. setHosts has to run before the getters can give more than a scheme or a path.
 */
#include "http/ResponseServersDomain.h"

#include "platform/UserDefaults.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

namespace kq {
namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kHttp = "http://";

// Atomic and outside g_mutex, so changing the flag and changing the hosts are two independent
// steps.
std::atomic<bool> g_testEnvironment{false};
std::mutex g_mutex;
ResponseServersDomain::Hosts g_hosts;  // guarded by g_mutex
std::string g_staticMainServer;        // guarded by g_mutex

std::string address(std::string_view scheme, std::string_view host) {
    return std::string(scheme) + std::string(host);
}

std::string address(std::string_view scheme, std::string_view host, int port) {
    return address(scheme, host) + ":" + std::to_string(port);
}

// Text under `key`, or "" when it is missing, null or not text.
std::string textField(const nlohmann::json& data, std::string_view key) {
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) return {};
    return Response::stringValue(*it);
}

// A missing, null or empty value leaves 0.
int32_t integerField(const nlohmann::json& data, std::string_view key) {
    const auto it = data.find(key);
    // The text check has to come before get_ref, which throws on a value of another type. An empty
    // text is answered here and does not reach intValue.
    if (it == data.end() || it->is_null() || (it->is_string() && it->get_ref<const std::string&>().empty())) {
        return 0;
    }
    return Response::intValue(*it);
}

// The host of an http(s) address in lower case; empty for any other address, and for one whose authority
// carries user information, a backslash, a space or a control character (what a reader could take for
// another host than the one a browser goes to).
std::string webHostOf(std::string_view url) {
    std::string lower(url);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 0x7f.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A view into the local copy, shortened step by step; the result is copied into a new string
    // before that copy goes away.
    std::string_view rest(lower);
    if (rest.substr(0, kHttps.size()) == kHttps) {
        rest.remove_prefix(kHttps.size());
    } else if (rest.substr(0, kHttp.size()) == kHttp) {
        rest.remove_prefix(kHttp.size());
    } else {
        return {};
    }
    // The authority ends at the first slash, question mark or hash; with none of them it is the
    // whole rest, since substr accepts npos as a length.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const bool unclear = std::any_of(authority.begin(), authority.end(), [](unsigned char c) {
        return c <= ' ' || c == '@' || c == '\\' || c == 0x7f;
    });
    if (unclear) return {};
    // Cuts off the port: "news.example:89" gives "news.example". Without a colon rfind answers
    // npos and the whole authority is kept.
    return std::string(authority.substr(0, authority.rfind(':')));
}

}  // namespace

// Compares host names only; scheme, port and path play no part in the match.
bool ResponseServersDomain::isOnConfiguredHost(std::string_view url) {
    const std::string host = webHostOf(url);
    // Without this return, an address that has no usable host would equal a configured value that
    // has none either, as both read as empty.
    if (host.empty()) return false;
    const Hosts h = hosts();
    for (const std::string* configured :
         {&h.mainApiHost, &h.mainApiTestHost, &h.newsHost, &h.newsTestServer, &h.gateServer,
          &h.gateTestServer, &h.tradingRingTestServer, &h.webHost, &h.webTestHost, &h.stockNewsBase,
          &h.h5Base, &h.f10Host}) {
        if (configured->empty()) continue;
        // Settings come as bare hosts or as full bases. A bare host gets a scheme in front so that
        // webHostOf can read both forms; which scheme it is does not affect the comparison.
        const bool base = configured->find("://") != std::string::npos;
        if (webHostOf(base ? *configured : std::string(kHttp) + *configured) == host) return true;
    }
    return false;
}

void ResponseServersDomain::setHosts(Hosts hosts) {
    std::lock_guard lock(g_mutex);
    g_hosts = std::move(hosts);
}

ResponseServersDomain::Hosts ResponseServersDomain::hosts() {
    std::lock_guard lock(g_mutex);
    // The copy is made under the lock, so a caller works on one consistent set even if setHosts
    // runs meanwhile.
    return g_hosts;
}

void ResponseServersDomain::setTestEnvironment(bool isTest) {
    g_testEnvironment.store(isTest);
}

bool ResponseServersDomain::isTestEnvironment() {
    return g_testEnvironment.load();
}

std::optional<std::string> ResponseServersDomain::serverConfig(int family) {
    const Hosts h = hosts();
    const bool test = isTestEnvironment();
    // Refers into the local copy h, so it stays valid for the rest of this call.
    const std::string& plain = h.mainApiPlainHost.empty() ? h.mainApiHost : h.mainApiPlainHost;
    switch (family) {
    case kFamilyMarketDataList:
        return address(kHttp, plain);
    case kFamilyNews:
        return test ? address(kHttp, h.newsTestServer, kNewsTestPort) : address(kHttp, h.newsHost);
    case kFamilyF10:
        return h.f10Host.empty() ? std::nullopt : std::optional(address(kHttps, h.f10Host));
    case kFamilyGate: return address(kHttp, test ? h.gateTestServer : h.gateServer, kGatePort);
    case kFamilyMainSecure: return getMainServers();
    case kFamilyMainPlain:
        // The environments differ in scheme as well as host: HTTPS to the test host, plain HTTP to
        // the production one.
        return test ? address(kHttps, h.mainApiTestHost) : address(kHttp, plain);
    case kFamilyTradingRing:
        return test ? address(kHttp, h.tradingRingTestServer, kTradingRingTestPort)
                    : address(kHttp, h.newsHost);
    default: return std::string();
    }
}

std::string ResponseServersDomain::getMainServers() {
    const Hosts h = hosts();
    return address(kHttps, isTestEnvironment() ? h.mainApiTestHost : h.mainApiHost);
}

std::string ResponseServersDomain::getPriceServers() {
    const auto secure = serverConfig(kFamilyMainSecure);
    return secure && !secure->empty() ? *secure : serverConfig(kFamilyMainPlain).value_or("");
}

std::string ResponseServersDomain::getF10Servers() {
    const auto f10 = serverConfig(kFamilyF10);
    return f10 && !f10->empty() ? *f10 : serverConfig(kFamilyMainPlain).value_or("");
}

std::string ResponseServersDomain::getNewsServers() {
    return serverConfig(kFamilyNews).value_or("");
}

std::string ResponseServersDomain::getGGNewsServers() {
    // The base is moved or copied out of the temporary settings into a local that lives until the
    // return. A configured base wins over the family address in both environments.
    if (std::string base = hosts().stockNewsBase; !base.empty()) return base;
    return serverConfig(kFamilyMainPlain).value_or("");
}

std::string ResponseServersDomain::getSearchChannelServers() {
    return serverConfig(kFamilyNews).value_or("");
}

std::string ResponseServersDomain::getH5Servers() {
    const Hosts h = hosts();
    if (!h.h5Base.empty()) return h.h5Base + std::string(kH5NewsPath);
    const bool test = isTestEnvironment();
    return address(test ? kHttps : kHttp, test ? h.webTestHost : h.webHost) + std::string(kH5NewsPath);
}

std::string ResponseServersDomain::getTradingRingServers() {
    return serverConfig(kFamilyTradingRing).value_or("");
}

std::string ResponseServersDomain::getVEZServers() {
    return serverConfig(kFamilyMarketDataList).value_or("");
}

std::string ResponseServersDomain::getGateServers() {
    return serverConfig(kFamilyGate).value_or("");
}

void ResponseServersDomain::setStaticMainServer(std::string server) {
    {
        // The lock covers the variable only and is released before the defaults are written, so
        // readers of staticMainServer do not wait for storage. The text is copied here because it
        // is moved into the defaults below.
        std::lock_guard lock(g_mutex);
        g_staticMainServer = server;
    }
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setString(std::move(server), kMainServerDefaultsKey);
    defaults.synchronize();
}

std::string ResponseServersDomain::staticMainServer() {
    std::lock_guard lock(g_mutex);
    return g_staticMainServer;
}

void ResponseServersDomain::reinit() {
    Response::reinit();
    m_fields = Fields{};
}

void ResponseServersDomain::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    if (!dic.is_object()) return;
    const auto data = dic.find(kKeyData);
    // An empty object counts as no data. Past this line each text field is set, to "" when its key
    // is missing, so an unset text tells that no usable data has been read since construction or
    // the last reinit.
    if (data == dic.end() || !data->is_object() || data->empty()) return;
    m_fields.priceServers = textField(*data, "price_server");
    m_fields.newsServers = textField(*data, "news_server");
    m_fields.f10Servers = textField(*data, "f10_server");
    m_fields.jyqServers = textField(*data, "jyq_server");
    m_fields.gateServers = textField(*data, "gate_server");
    m_fields.vezServers = textField(*data, "vez_server");
    m_fields.ggt = integerField(*data, "ggt");
    m_fields.gameServers = textField(*data, "games_server");
    m_fields.showloginPage = integerField(*data, "showloginPage");
    m_fields.mainServers = textField(*data, "mainsvr");
}

}  // namespace kq
