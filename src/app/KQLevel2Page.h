#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class AppUser;

// Where the level-2 quote service is bought: a broker's own purchase page, or the operator's payment page,
// which learns who the user is from an encrypted token in its address. Qt-free; main thread only.
class KQLevel2Page {
public:
    using Clock = std::chrono::system_clock;

    static constexpr std::string_view kPaymentPath = "/w/goods/home";
    static constexpr int kTestPaymentPort = 8823;
    static constexpr std::string_view kFrom = "4";
    static constexpr int kTokenFrom = 4;
    static constexpr std::string_view kJQWOrg = "JQW";
    static constexpr std::string_view kJQWMainlandPath = "/mainland/zh-cn/personalcenter/buy";
    static constexpr std::string_view kJQWHongKongPath = "/hk/zh-hk/personalcenter/buy";
    // The payment server decrypts with the same key; only its first 16 characters take part.
    static constexpr size_t kKeyLength = 16;

    // Settings of the build. The page key is shared with the payment server: it is never logged.
    struct Settings {
        std::string pageKey;
        std::string paymentHost;
        std::string paymentTestHost;
        std::string jqwWebHost;
    };

    // What a broker's edition offers instead, per organisation code. A hook left empty offers nothing.
    struct BrokerDifferences {
        // The broker's trade configuration closes the level-2 store.
        std::function<bool(const std::string& org)> closesLv2Store;
        // Shows the broker's own level-2 message.
        std::function<void(const std::string& org)> openLv2;
        // The broker's own purchase page; empty when it has none.
        std::function<std::string(const std::string& org)> LV2Url;
    };

    enum class Outcome {
        BrokerMessage,  // the broker's own message was shown
        Nothing,        // this user may not buy here
        OpenPage,       // the page is to be opened
    };

    explicit KQLevel2Page(Settings settings, BrokerDifferences broker = {});

    // Step one of opening: a broker that closes its store shows its message (done here), a special store
    // account without open purchases gets nothing, anyone else the page.
    Outcome decide(const AppUser& user) const;
    // The page's address; empty when the payment page is due and no page key or host is set.
    std::string LV2Url(const AppUser& user, uint64_t lang, bool testEnvironment, Clock::time_point now) const;

    // What a message may show of a page's address: its scheme and site. The rest carries the user's id,
    // session and token (the payment page's query, or a broker's token appended to its address).
    static std::string siteOfAddress(std::string_view url);

    // "uid,org,session,4,,yyyy-MM-dd HH:mm" in local time: what the token encrypts.
    static std::string tokenPlainText(std::string_view uid, std::string_view org, std::string_view session,
                                      Clock::time_point now);

    const Settings& settings() const { return m_settings; }

private:
    std::string paymentUrl(const AppUser& user, bool testEnvironment, Clock::time_point now) const;

    Settings m_settings;
    BrokerDifferences m_broker;
};

}  // namespace kq
