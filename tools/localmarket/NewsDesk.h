#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "localmarket/MarketHours.h"
#include "platform/Bytes.h"

namespace kq::localmarket {

// Today's classified news of the local market: the day's list (10023 → 10025, in two packets) and the
// headlines published later in the day, each pushed once (10020) to the connections that have the news
// channel open (10019, action 1; action 0 closes it) when it comes out: the first kFirstPush after a channel
// first opens, the others every kPushInterval after it; then the day has no more news. The pushes name the
// demo watchlist's codes in the bracket form of the abnormal-move and equity-change columns ("(00700-HK)")
// and the regular IPO columns' words. Every headline's body file, Data/news/context/<date>/<id>.txt under the
// data root, holds the address of its article on the local API server; one holds an address of another
// scheme, which the client must refuse.
class NewsDesk {
public:
    using ConnectionId = uint64_t;
    using Pusher = std::function<bool(ConnectionId, Bytes)>;
    // Whether a connection's terminal speaks English.
    using LanguageOf = std::function<bool(ConnectionId)>;

    static constexpr int16_t kTypeRequest = 10023;
    static constexpr int16_t kTypeReply = 10025;
    static constexpr int16_t kTypeChannel = 10019;
    static constexpr int16_t kTypePush = 10020;
    static constexpr uint16_t kMarquee = 0x0008;
    static constexpr std::chrono::milliseconds kFirstPush{5000};
    static constexpr std::chrono::milliseconds kPushInterval{30000};
    // The article path on the local API server; the id follows as "?id=<id>".
    static constexpr std::string_view kArticlePath = "/web/news/article.html";
    static constexpr std::string_view kHostileBody = "file:///etc/passwd";

    struct Headline {
        int32_t id = 0;
        int32_t date = 0;  // yyyymmdd
        int16_t time = 0;  // HHmm
        uint16_t msgType = kMarquee;
        std::string from;
        std::string topic;
        std::string headline;
        bool hostileBody = false;
        bool english = false;  // the record's own texts are English
    };

    explicit NewsDesk(std::shared_ptr<const MarketHours> hours);
    ~NewsDesk();
    NewsDesk(const NewsDesk&) = delete;
    NewsDesk& operator=(const NewsDesk&) = delete;

    static bool handles(int16_t type) { return type == kTypeRequest || type == kTypeChannel; }
    // `english`: the connection's terminal speaks English, whose list is in English.
    std::vector<Bytes> answer(ConnectionId connection, int16_t type, ByteView frame, bool english = false);

    // The day's list as it is sent, pushes not included.
    const std::vector<Headline>& headlines(bool english = false) const {
        return english ? m_headlinesEn : m_headlines;
    }
    // The headline and source of the article an id names, of the day's list or of the pushes; none for any
    // other id.
    static std::optional<std::pair<std::string, std::string>> articleOf(int32_t id, bool english = false);
    // The record of one headline as the byte table lays it out (texts in GB 18030).
    static Bytes recordBytes(const Headline& headline);
    // The body files of the day's list and of every headline the desk pushes, under `root`, naming articles
    // under `baseUrl` ("https://host:port").
    bool writeBodyFiles(const std::filesystem::path& root, const std::string& baseUrl,
                        std::string* error) const;

    // A quiet day: an empty list and no pushes, so a screen left open shows nothing changing; set before
    // start().
    void holdQuiet(bool quiet) { m_quiet = quiet; }
    // Tests shorten the waits; set before start().
    void setPushTimes(std::chrono::milliseconds first, std::chrono::milliseconds interval);
    // Each push goes to a connection in its terminal's language (`englishOf`; Chinese without it).
    void start(Pusher pusher, LanguageOf englishOf = {});
    void stop();
    // Pushes the next headline to every connection whose channel is open now; how many took it (none once
    // every headline has been pushed).
    size_t pushNext();
    bool isChannelOpen(ConnectionId connection) const;
    // The headlines pushed in turn, each once, with the time of sending.
    static std::vector<Headline> pushedHeadlines(int32_t date, bool english = false);

private:
    void run();
    // The next headline in Chinese and in English.
    std::optional<std::pair<Headline, Headline>> nextPush();
    bool hasPushesLeft() const;  // m_mutex held

    std::shared_ptr<const MarketHours> m_hours;
    std::vector<Headline> m_headlines;
    std::vector<Headline> m_headlinesEn;
    std::chrono::milliseconds m_first = kFirstPush;
    std::chrono::milliseconds m_interval = kPushInterval;
    bool m_quiet = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Pusher m_pusher;                              // set before the thread starts
    LanguageOf m_englishOf;                       // set before the thread starts
    std::set<ConnectionId> m_open;                // guarded by m_mutex
    std::chrono::steady_clock::time_point m_due;  // guarded by m_mutex
    size_t m_pushed = 0;                          // guarded by m_mutex
    bool m_stopping = false;                      // guarded by m_mutex
    std::thread m_thread;
};

}  // namespace kq::localmarket
