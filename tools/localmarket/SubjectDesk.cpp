#include "localmarket/SubjectDesk.h"

#include "localmarket/ApiAnswer.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/SecurityUniverse.h"
#include "peers/HttpApiPeer.h"
#include "platform/MarketClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kq::localmarket {

using peers::HttpApiPeer;
using peers::HttpTestServer;

namespace {

constexpr std::array<std::string_view, 12> kThemes = {"新能源汽车", "人工智能", "半导体国产化", "高股息红利",
                                                      "医药创新",   "云计算",   "消费复苏",     "港股科技",
                                                      "光伏储能",   "内房修复", "银行保险",     "低空经济"};
constexpr std::array<std::string_view, 8> kLabels = {"政策利好", "业绩增长", "龙头", "估值修复",
                                                     "资金流入", "高景气",   "出海", "回购"};
// The same themes and labels, in the same order, for a request in English.
constexpr std::array<std::string_view, 12> kThemesEn = {
    "New Energy Vehicles", "Artificial Intelligence", "Home-Grown Chips",   "High Dividends",
    "Drug Innovation",     "Cloud Computing",         "Consumer Rebound",   "HK Tech",
    "Solar and Storage",   "Property Recovery",       "Banks and Insurers", "Low-Altitude Economy"};
constexpr std::array<std::string_view, 8> kLabelsEn = {"Policy Support", "Earnings Growth", "Leaders",
                                                       "Re-rating",      "Money Inflow",    "Booming",
                                                       "Going Global",   "Buybacks"};
// View counts on both sides of the badge's colour steps, the last two beyond its ramp.
constexpr std::array<int64_t, 22> kHits = {0,     99,    100,   450,   1200,  2000,  4999,  5000,
                                           7600,  9999,  10000, 14000, 18000, 23456, 27000, 31000,
                                           36000, 45000, 56000, 79999, 80000, 150000};

// A body value sent as text or as a number.
std::string textOf(const nlohmann::json& body, const char* key) {
    if (!body.is_object() || !body.contains(key)) return {};
    const auto& value = body[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}

int64_t integerOf(const nlohmann::json& body, const char* key) {
    return std::strtoll(textOf(body, key).c_str(), nullptr, 10);
}

bool isPicture(const std::string& bytes) {
    static constexpr std::string_view kJpeg = "\xFF\xD8\xFF";
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1A\n";
    return bytes.starts_with(kJpeg) || bytes.starts_with(kPng);
}

std::string escapeHtml(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<SubjectDesk::Stock> SubjectDesk::stocksOf(const SecurityUniverse& universe) {
    std::vector<Stock> stocks;
    for (const auto exchange : {SecurityUniverse::Exchange::HongKong, SecurityUniverse::Exchange::Shanghai}) {
        for (const auto* security : universe.ofExchange(exchange)) {
            if (security->type == 'A') {
                stocks.push_back(
                    {security->code, security->nameHans, security->previousClose, security->nameEn});
            }
        }
    }
    return stocks;
}

SubjectDesk::SubjectDesk()
    : m_stocks(stocksOf(SecurityUniverse::generate(LocalMarketSettings::kDefaultSeed))) {}

void SubjectDesk::setStocks(std::vector<Stock> stocks) {
    m_stocks = std::move(stocks);
}

void SubjectDesk::addRoutes(HttpTestServer& server) {
    server.route("POST", std::string(kSubjectsPath),
                 [this](const HttpTestServer::Request& request) { return subjects(request); });
    server.route("POST", std::string(kSubjectPath),
                 [this](const HttpTestServer::Request& request) { return subject(request); });
    server.route("POST", std::string(kSharePath),
                 [this](const HttpTestServer::Request& request) { return share(request); });
    server.route("GET", std::string(kSharePagePath),
                 [this](const HttpTestServer::Request& request) { return sharePage(request); });
    server.route("GET", std::string(kShareImagePath),
                 [this](const HttpTestServer::Request& request) { return shareImage(request); });
}

nlohmann::json SubjectDesk::subjectAt(size_t index, bool english) const {
    const bool today = index < kRecommendCount;
    const auto& themes = english ? kThemesEn : kThemes;
    const auto& labelNames = english ? kLabelsEn : kLabels;
    std::string name(themes[index % themes.size()]);
    if (index >= kThemes.size()) name += fmt::format(" {}", index / kThemes.size() + 1);
    struct Shown {
        const Stock* stock;
        double price;
        double change;  // in percent, to the cent
    };
    std::vector<Shown> shown;
    const size_t stockCount = m_stocks.empty() ? 0 : 3 + index * 5 % 6;
    for (size_t k = 0; k < stockCount; ++k) {
        const Stock& stock = m_stocks[(index * 7 + k * 13) % m_stocks.size()];
        double change = static_cast<double>(static_cast<int64_t>((index * 31 + k * 17) % 200) - 100) / 10;
        double price = stock.price * (1 + change / 100);
        if (const auto live = m_liveQuotes ? m_liveQuotes(stock.code) : std::nullopt) {
            price = live->last;
            change = live->change;
        }
        shown.push_back({&stock, price, std::round(change * 100) / 100 + 0.0});
    }
    // The first stock is the subject's leading one: the top riser, as its live table sorts them.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Shown& a, const Shown& b) { return a.change > b.change; });
    nlohmann::json stocks = nlohmann::json::array();
    for (const Shown& one : shown) {
        stocks.push_back(
            {{"code", one.stock->code},
             {"name", english && !one.stock->nameEn.empty() ? one.stock->nameEn : one.stock->name},
             {"xj", fmt::format("{:.3f}", one.price)},
             {"zdf", fmt::format("{:.2f}", one.change)}});
    }
    nlohmann::json labels = nlohmann::json::array();
    for (size_t k = 0; k < index % 7; ++k) {
        const size_t label = (index + k) % kLabels.size();
        labels.push_back({{"id", label + 1},
                          {"serialno", fmt::format("L{:02}", label + 1)},
                          {"name", labelNames[label]},
                          {"desc", english ? fmt::format("Stocks with {}", labelNames[label])
                                           : fmt::format("{}相关个股", labelNames[label])},
                          {"logo", ""}});
    }
    const int32_t date = MarketClock::today();
    const int64_t hit = kHits[index % kHits.size()];
    return {
        {"serialno", fmt::format("S{:03}", index + 1)},
        {"name", name},
        {"desc",
         english
             ? fmt::format("{}: a demo theme of the local market. Its stocks are simulated Hong Kong and "
                           "Shanghai ones; changes and view counts are generated.",
                           name)
             : fmt::format("{}：本地行情的演示专题，成分股取自模拟的港股与沪股，涨跌与浏览数均为生成数据。",
                           name)},
        {"type", today ? "recommend" : "classic"},
        {"cover", ""},
        {"prior", index % 4},
        {"ptime", fmt::format("{:04}-{:02}-{:02} 09:{:02}:00", date / 10000, date / 100 % 100, date % 100,
                              index % 60)},
        // Every third count as text, as the server sometimes writes numbers.
        {"hit", index % 3 == 2 ? nlohmann::json(std::to_string(hit)) : nlohmann::json(hit)},
        {"favor", index * 3},
        {"stocks", std::move(stocks)},
        {"labels", std::move(labels)},
        {"id", index + 1},
        {"stockcount", stockCount},
        {"topmost", index == 0 ? 1 : 0}};
}

HttpTestServer::Reply SubjectDesk::subjects(const HttpTestServer::Request& request) const {
    if (request.queryValue("uid").empty()) return apiAnswer(0, "缺少用户", nlohmann::json::array());
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    const std::string type = textOf(body, "type");
    const int64_t page = integerOf(body, "pageindex");
    const int64_t size = std::min(integerOf(body, "pagesize"), kMaxPageSize);
    nlohmann::json list = nlohmann::json::array();
    if (type == "recommend") {
        const size_t count =
            size > 0 ? std::min(kRecommendCount, static_cast<size_t>(size)) : kRecommendCount;
        for (size_t i = 0; i < count; ++i)
            list.push_back(subjectAt(i, asksEnglish(request)));
    } else if (type == "classic") {
        if (page >= 1 && size >= 1 && (page - 1) < static_cast<int64_t>(kClassicCount) / size + 1) {
            const size_t first = static_cast<size_t>((page - 1) * size);
            for (size_t i = first; i < std::min(first + static_cast<size_t>(size), kClassicCount); ++i) {
                list.push_back(subjectAt(kRecommendCount + i, asksEnglish(request)));
            }
        }
    } else {
        return apiAnswer(0, "未知的专题类型", nlohmann::json::array());
    }
    return apiAnswer(1, "", std::move(list));
}

HttpTestServer::Reply SubjectDesk::subject(const HttpTestServer::Request& request) const {
    if (!request.queryValue("uid").empty()) return apiAnswer(0, "多余的用户参数", nullptr);
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    const std::string serialno = textOf(body, "serialno");
    const size_t index =
        serialno.size() == 4 && serialno[0] == 'S' ? std::strtoul(serialno.c_str() + 1, nullptr, 10) : 0;
    if (index < 1 || index > kRecommendCount + kClassicCount) return apiAnswer(0, "专题不存在", nullptr);
    nlohmann::json data = subjectAt(index - 1, asksEnglish(request));
    data["title"] = data["name"];
    data["link"] = fmt::format("https://{}{}?serialno={}", request.header("Host"), kSharePagePath, serialno);
    return apiAnswer(1, "", std::move(data));
}

HttpTestServer::Reply SubjectDesk::share(const HttpTestServer::Request& request) {
    const HttpTestServer::Part* file = request.part("file");
    if (!file || file->content.empty()) return apiAnswer(0, "缺少图片", nullptr);
    if (file->content.size() > kMaxShareBytes) return apiAnswer(0, "图片过大", nullptr);
    if (!isPicture(file->content)) return apiAnswer(0, "不是图片", nullptr);
    std::lock_guard lock(m_mutex);
    const uint64_t id = m_nextPicture++;
    m_pictures.push_back(
        {id, file->content.starts_with("\xFF\xD8") ? "image/jpeg" : "image/png", file->content});
    if (m_pictures.size() > kKeptShares) m_pictures.pop_front();
    return apiAnswer(
        1, "", {{"url", fmt::format("https://{}{}?id={}", request.header("Host"), kSharePagePath, id)}});
}

const SubjectDesk::Picture* SubjectDesk::pictureOf(const HttpTestServer::Request& request) const {
    const uint64_t id = std::strtoull(request.queryValue("id").c_str(), nullptr, 10);
    const auto found =
        std::find_if(m_pictures.begin(), m_pictures.end(), [id](const Picture& p) { return p.id == id; });
    return found == m_pictures.end() ? nullptr : &*found;
}

HttpTestServer::Reply SubjectDesk::sharePage(const HttpTestServer::Request& request) const {
    const std::string serialno = request.queryValue("serialno");
    if (!serialno.empty()) {
        const size_t index = std::strtoul(serialno.c_str() + 1, nullptr, 10);
        if (serialno[0] != 'S' || index < 1 || index > kRecommendCount + kClassicCount) {
            return HttpApiPeer::html("<html><body>专题不存在</body></html>", 404);
        }
        const nlohmann::json subject = subjectAt(index - 1, asksEnglish(request));
        return HttpApiPeer::html(fmt::format(
            "<html><head><meta charset=\"utf-8\"><title>{0}</title></head>"
            "<body><h1>{0}</h1><p>{1}</p></body></html>",
            escapeHtml(subject["name"].get<std::string>()), escapeHtml(subject["desc"].get<std::string>())));
    }
    std::lock_guard lock(m_mutex);
    const Picture* picture = pictureOf(request);
    if (!picture) return HttpApiPeer::html("<html><body>分享已过期</body></html>", 404);
    return HttpApiPeer::html(
        fmt::format("<html><head><meta charset=\"utf-8\"></head><body>"
                    "<img src=\"{}?id={}\"></body></html>",
                    kShareImagePath, picture->id));
}

HttpTestServer::Reply SubjectDesk::shareImage(const HttpTestServer::Request& request) const {
    std::lock_guard lock(m_mutex);
    const Picture* picture = pictureOf(request);
    HttpTestServer::Reply reply;
    if (!picture) {
        reply.status = 404;
        return reply;
    }
    reply.body = picture->bytes;
    reply.contentType = picture->contentType;
    return reply;
}

}  // namespace kq::localmarket
