#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// The base of every HTTP API request. A subclass names its address (`requestUrl`) and its own parameters
// (`requestParamsDic`); the base adds the common parameters the server expects on every call and builds the
// POST and GET addresses. The common values are captured when the request is made, so a request made before
// the log-in completes carries an empty session however long it lives.
//
// Values are written into the addresses unescaped: RequestManager escapes the whole address.
class Request {
public:
    static constexpr std::string_view kKeyVersion = "version";
    static constexpr std::string_view kKeyVer = "ver";
    static constexpr std::string_view kKeyLang = "lang";
    static constexpr std::string_view kKeyNetwork = "network";
    static constexpr std::string_view kKeySession = "session";
    static constexpr std::string_view kKeyOrg = "org";

    // The API version, not the application's.
    static constexpr std::string_view kApiVersion = "6.0";
    // The server only tells Wi-Fi from cellular; a desktop is always the former.
    static constexpr std::string_view kNetworkWifi = "WIFI";
    static constexpr std::string_view kLangSimplified = "chs";
    static constexpr std::string_view kLangTraditional = "cht";
    static constexpr std::string_view kLangEnglish = "en";
    static constexpr std::string_view kPublicEditionOrg = "KTH";

    // The application's short version, sent as "ver"; the build's version unless the shell sets another.
    static std::string applicationShortVersion();
    static void setApplicationShortVersion(std::string version);

    // Captures the common values from AppUser and AppSetting.
    Request();
    virtual ~Request() = default;
    Request(const Request&) = default;
    Request& operator=(const Request&) = default;

    // The operation's address without a query; empty in the base.
    virtual std::string requestUrl() const;
    // The operation's own parameters (an object); empty in the base.
    virtual nlohmann::json requestParamsDic() const;

    // requestUrl + "?" + the common pairs; the operation's parameters travel as the JSON body.
    virtual std::string postRequestURL() const;
    // requestUrl + "?" + the operation's pairs and the common pairs (a common key wins).
    virtual std::string getRequestURL() const;
    // As getRequestURL() on another base (a web page, the anonymous log-in), without "ver" and, on every
    // subclass, without "uid".
    std::string getRequestURL(std::string_view baseUrl) const;

    const std::string& session() const { return m_common.session; }
    void setSession(std::string value) { m_common.session = std::move(value); }
    const std::string& lang() const { return m_common.lang; }
    void setLang(std::string value) { m_common.lang = std::move(value); }
    const std::string& network() const { return m_common.network; }
    void setNetwork(std::string value) { m_common.network = std::move(value); }
    const std::string& version() const { return m_common.version; }
    void setVersion(std::string value) { m_common.version = std::move(value); }
    const std::string& org() const { return m_common.org; }
    void setOrg(std::string value) { m_common.org = std::move(value); }
    const std::string& ver() const { return m_common.ver; }
    void setVer(std::string value) { m_common.ver = std::move(value); }

    // "chs", "cht" or "en" for an AppSetting language; anything but 2 and 3 is simplified Chinese.
    static std::string langForSetting(uint64_t lang);
    // A parameter value as it is written into a query: text as it stands, numbers and flags as their JSON
    // text, null as the empty text.
    static std::string queryText(const nlohmann::json& value);

protected:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The common pairs in a fixed order, with or without "ver".
    Pairs commonPairs(bool withVer) const;
    // `base` + "?" + the pairs joined by "&"; each pair as name "=" value.
    static std::string joinAddress(std::string_view base, const Pairs& pairs);
    // Sets `name` in `pairs`, replacing an entry of that name (kept in place) or appending.
    static void setPair(Pairs& pairs, std::string_view name, std::string value);

private:
    struct CommonFields {
        std::string session;
        std::string lang;
        std::string network;
        std::string version;
        std::string org;
        std::string ver;
    };
    CommonFields m_common;
};

}  // namespace kq
