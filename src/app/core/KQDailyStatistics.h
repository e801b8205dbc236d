#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

class AppUser;

// The daily report of an active user: once a day per run the operator's statistics page is requested with
// the user's identity, rights, organisation, language and program version in its query. The page is only
// requested, never shown or run: its reply is dropped. Main thread only; the request runs off it.
class KQDailyStatistics {
public:
    static constexpr std::string_view kPath = "/Statistics.aspx";
    static constexpr std::string_view kSource = "MAC";
    // The test statistics host answers plain HTTP on this port; production HTTPS on the default one.
    static constexpr int kTestPort = 8098;
    static constexpr double kTimeOutSeconds = 22.0;

    struct Query {
        std::string uid;
        std::string un;
        std::string org;
        std::string lang;
        std::string version;
    };

    // Hosts of the statistics page: settings, none until the shell sets them.
    static void setHosts(std::string host, std::string testHost);
    // The query values of the signed-in user: "KTH" as org in the public edition, lang "chs", "cht" or "en".
    static Query queryOf(const AppUser& user, uint64_t lang, const std::string& version);
    // The page's address, every query value percent-escaped as UTF-8; empty when no host is set.
    static std::string address(const Query& query, bool testEnvironment);

    // True when the page is due today (`today` yyyymmdd above the last day of this run), which it becomes.
    bool tongJiRiHuo(int32_t today);
    int32_t date() const { return m_date; }

    // Requests the page in the background and drops its reply; nothing for an empty address.
    static void report(const std::string& address);

private:
    int32_t m_date = 0;
};

}  // namespace kq
