#pragma once

#include "peers/HttpTestServer.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

class SecurityUniverse;

// The investment subjects of the recommendations screens and the share upload. "GetStockSubjects" answers
// type "recommend" with one page of the newest subjects and type "classic" page by page ("pageindex" from 1,
// "pagesize"), an empty page after the last; both only with the user's id among the query's values.
// "GetStockSubject" answers one subject by serial number with its "title" and "link", and refuses a query
// that names a user, as the real one has no use for it. The subjects are made from the universe's Hong Kong
// and Shanghai stocks, with view counts across every colour step of the badge and changes of both signs.
// "share" keeps the last few pictures uploaded (JPEG or PNG, size-capped) and answers the address of a page
// of its own that shows one.
class SubjectDesk {
public:
    static constexpr std::string_view kSubjectsPath = "/kthapp/SubjectService/GetStockSubjects";
    static constexpr std::string_view kSubjectPath = "/kthapp/SubjectService/GetStockSubject";
    static constexpr std::string_view kSharePath = "/kthapp/h5service/share";
    static constexpr std::string_view kSharePagePath = "/kthapp/h5service/sharepage";
    static constexpr std::string_view kShareImagePath = "/kthapp/h5service/shareimage";
    static constexpr size_t kRecommendCount = 3;
    static constexpr size_t kClassicCount = 40;
    // Pages larger than this are cut to it.
    static constexpr int64_t kMaxPageSize = 100;
    static constexpr size_t kMaxShareBytes = size_t{2} << 20;
    static constexpr size_t kKeptShares = 20;

    struct Stock {
        std::string code;
        std::string name;
        double price = 0;
        std::string nameEn{};  // the name an English request gets; the Chinese one when empty
    };

    // The Hong Kong and Shanghai stocks (not indices) of `universe`.
    static std::vector<Stock> stocksOf(const SecurityUniverse& universe);

    // Subjects over the universe of the default seed until setStocks().
    SubjectDesk();
    // Set before the routes serve.
    void setStocks(std::vector<Stock> stocks);
    // A stock's last price and today's change in percent as the market trades it, or nothing.
    struct LiveQuote {
        double last = 0;
        double change = 0;
    };
    using LiveQuotes = std::function<std::optional<LiveQuote>(const std::string& code)>;
    // With live quotes a subject's stocks show the prices and changes their live table shows, so that its
    // leading stock is the table's; without them they keep drawn figures. Set before the routes serve.
    void setLiveQuotes(LiveQuotes quotes) { m_liveQuotes = std::move(quotes); }
    void addRoutes(peers::HttpTestServer& server);

    peers::HttpTestServer::Reply subjects(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply subject(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply share(const peers::HttpTestServer::Request& request);
    peers::HttpTestServer::Reply sharePage(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply shareImage(const peers::HttpTestServer::Request& request) const;

    // The subject of serial number "S<index + 1, three digits>", without title and link; in English for a
    // request in English.
    nlohmann::json subjectAt(size_t index, bool english = false) const;

private:
    struct Picture {
        uint64_t id = 0;
        std::string contentType;
        std::string bytes;
    };
    const Picture* pictureOf(const peers::HttpTestServer::Request& request) const;  // m_mutex held

    std::vector<Stock> m_stocks;  // set before serving; read only afterwards
    LiveQuotes m_liveQuotes;
    mutable std::mutex m_mutex;
    std::deque<Picture> m_pictures;  // guarded by m_mutex
    uint64_t m_nextPicture = 1;      // guarded by m_mutex
};

}  // namespace kq::localmarket
