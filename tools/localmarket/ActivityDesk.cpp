/*
 * Answers its HTTP routes with JSON, small HTML pages and generated BMP pictures, built on the fly
 * from constants and the request. Bodies go through forgiving helpers in activitydesk, so a
 * malformed body reads as one without fields instead of raising an exception. The log-in side
 * calls rememberSession() first; matches() and signUp() then turn the session in the query into a
 * uid through userOf(). signUp() records the uid in m_signedUp, which matches() reads back through
 * hasSignedUp(). One non-recursive mutex guards both tables, so a method holding it must not call
 * another that takes it.
 */
#include "localmarket/ActivityDesk.h"

#include "localmarket/ApiAnswer.h"
#include "platform/Crypto.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace kq::localmarket {

using peers::HttpApiPeer;
using peers::HttpTestServer;

namespace activitydesk {

// The length is part of the type: activities() picks one of the two arrays with a conditional
// expression, which compiles only while both have the same length.
constexpr std::array<std::string_view, 6> kThemes = {"新股认购季",   "港股通开户礼",   "模拟炒股挑战",
                                                     "美股夜盘体验", "行情Level2体验", "邀请好友有礼"};
// The same themes, in the same order, for a request in English.
constexpr std::array<std::string_view, 6> kThemesEn = {"IPO Season",       "Connect Gift",  "Paper Trading",
                                                       "US Night Trading", "Level 2 Trial", "Invite Friends"};

// Parses without exceptions: a malformed or empty body gives a discarded JSON value, which is not
// an object, so textIn() finds nothing in it.
nlohmann::json bodyOf(const HttpTestServer::Request& request) {
    return nlohmann::json::parse(request.body, nullptr, false);
}

// Gives strings and integers the same form, so that callers compare text only: 16 and "16" both
// come out as "16". A missing key, or a value such as 1.5, true or null, gives "".
std::string textIn(const nlohmann::json& body, const char* key) {
    if (!body.is_object() || !body.contains(key)) return {};
    const auto& value = body[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return {};
}

// Goes through textIn(), so a number sent as a string counts as well.
int64_t numberIn(const nlohmann::json& body, const char* key, int64_t fallback) {
    const std::string text = textIn(body, key);
    if (text.empty()) return fallback;
    try {
        // stoll stops at the first character that is no digit, so "12abc" gives 12. It throws on
        // "abc" and on a value beyond 64 bits, and both end in the fallback.
        return std::stoll(text);
    } catch (...) {
        return fallback;
    }
}

// The activity a picture or page address names ("n"), 0 for anything else.
size_t indexIn(const HttpTestServer::Request& request) {
    // The query value is wrapped in a one-key object so that numberIn() can parse it, with its
    // handling of bad text.
    const int64_t n = numberIn(nlohmann::json{{"n", request.queryValue("n")}}, "n", 0);
    // The range is tested while the number is still signed, since a cast of -1 to size_t would
    // give a huge value. With 24 activities 0 to 23 pass, and 24 or -1 becomes 0.
    return n < 0 || n >= static_cast<int64_t>(ActivityDesk::kActivityCount) ? 0 : static_cast<size_t>(n);
}

// Writes each of six random bytes as two hex digits; the padding keeps the length at 12, as 0x0a
// gives "0a" and not "a".
std::string randomPassword() {
    const auto bytes = Crypto::randomBytes(6);
    std::string text;
    if (!bytes) return "match2026";
    for (const uint8_t byte : *bytes)
        text += fmt::format("{:02x}", byte);
    return text;
}

// Writes the lowest byte first whatever the host's byte order: 54 in 4 bytes becomes 36 00 00 00
// in hex. `bytes` may be at most 4, because shifting a 32-bit value by 32 or more is undefined.
void appendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace activitydesk

// Bounds the table by emptying it: with kMaxSessions entries present, the next call forgets all
// earlier sessions. Their users then count as unknown in userOf() until they are remembered again.
void ActivityDesk::rememberSession(const std::string& session, const std::string& uid) {
    std::lock_guard lock(m_mutex);
    if (m_sessions.size() >= kMaxSessions) m_sessions.clear();
    m_sessions[session] = uid;
}

// The handlers that capture `this` use the desk on every request, so it must outlive the server's
// use of these routes. The picture and page handlers need no state.
void ActivityDesk::addRoutes(HttpTestServer& server) {
    server.route("POST", std::string(kActivityListPath),
                 [this](const HttpTestServer::Request& request) { return activities(request); });
    server.route("GET", std::string(kActivityPicturePath), [](const HttpTestServer::Request& request) {
        HttpTestServer::Reply reply;
        reply.body = drawActivityPicture(activitydesk::indexIn(request));
        reply.contentType = "image/bmp";
        return reply;
    });
    server.route("GET", std::string(kActivityPagePath), [](const HttpTestServer::Request& request) {
        // "n" counts from 0 and the heading from 1, so n=0 shows activity 1, matching the number
        // in the list's title.
        const size_t number = activitydesk::indexIn(request) + 1;
        return HttpApiPeer::html(asksEnglish(request)
                                     ? fmt::format("<html><body><h1>Activity {}</h1></body></html>", number)
                                     : fmt::format("<html><body><h1>活动 {}</h1></body></html>", number));
    });
    server.route("POST", std::string(kAdvertisementPath),
                 [this](const HttpTestServer::Request& request) { return advertisements(request); });
    server.route("POST", std::string(kMatchListPath),
                 [this](const HttpTestServer::Request& request) { return matches(request); });
    server.route("POST", std::string(kSignUpPath),
                 [this](const HttpTestServer::Request& request) { return signUp(request); });
}

// A page past the end is not an error: the loop adds nothing and the answer has an empty "data"
// beside the usual counts.
HttpTestServer::Reply ActivityDesk::activities(const HttpTestServer::Request& request) const {
    const auto body = activitydesk::bodyOf(request);
    const int64_t page = activitydesk::numberIn(body, "page", 1);
    // The lower bound of 1 also protects the division for the page count below, as "num" may
    // arrive as 0.
    const int64_t size = std::clamp<int64_t>(activitydesk::numberIn(body, "num", 20), 1, kMaxPageSize);
    // The links point back to the host the client named, so they follow whatever address it used
    // to get here.
    const std::string host = request.header("Host");
    nlohmann::json list = nlohmann::json::array();
    // Pages count from 1, and 0 or less is taken as 1. Page 2 with 20 per page starts at index 20
    // and lists 20 to 23.
    const int64_t first = (std::max<int64_t>(page, 1) - 1) * size;
    const bool english = asksEnglish(request);
    for (int64_t i = first; i < first + size && i < static_cast<int64_t>(kActivityCount); ++i) {
        const auto index = static_cast<size_t>(i);
        const auto& themes = english ? activitydesk::kThemesEn : activitydesk::kThemes;
        const std::string_view theme = themes[index % themes.size()];
        // The remainder keeps the day between 01 and 28, valid in any month; index 23 gives
        // 2026-12-24.
        list.push_back({{"cd", fmt::format("2026-12-{:02}", 1 + index % 28)},
                        {"pt", english ? fmt::format("{} No. {}", theme, index + 1)
                                       : fmt::format("{} 第{}期", theme, index + 1)},
                        {"pd", english ? fmt::format("{}: complete tasks to earn rewards.", theme)
                                       : fmt::format("{}：活动期间完成任务即可领取奖励。", theme)},
                        {"pp", index == kActivityWithoutPicture
                                   ? std::string()
                                   : fmt::format("https://{}{}?n={}", host, kActivityPicturePath, index)},
                        {"url", fmt::format("https://{}{}?n={}", host, kActivityPagePath, index)},
                        {"ed", "2026-12-31"}});
    }
    // Rounds up, so a partly filled last page counts: 24 activities at 20 per page give (24 + 19)
    // / 20 = 2.
    const auto pages =
        static_cast<int64_t>((kActivityCount + static_cast<size_t>(size) - 1) / static_cast<size_t>(size));
    return HttpApiPeer::json(nlohmann::json{
        {"result", 1},
        {"msg", ""},
        {"count", std::to_string(kActivityCount)},
        {"pageCount", pages},
        {"data", list}}.dump());
}

HttpTestServer::Reply ActivityDesk::advertisements(const HttpTestServer::Request& request) const {
    const auto body = activitydesk::bodyOf(request);
    nlohmann::json list = nlohmann::json::array();
    // textIn() lets the number 16 and the string "16" both match. For another type the list stays
    // empty, and the answer still carries result 1.
    if (activitydesk::textIn(body, "datatype") == "16") {
        const std::string host = request.header("Host");
        const bool english = asksEnglish(request);
        list.push_back({{"title", english ? "IPO Subscriptions Free of Fees" : "新股认购 手续费全免"},
                        {"datatype", 16},
                        {"description", english ? "No fees on IPO subscriptions" : "认购新股免手续费"},
                        {"url", fmt::format("https://{}{}?n=0", host, kActivityPagePath)},
                        {"resourceurl", fmt::format("https://{}{}?n=0", host, kActivityPicturePath)},
                        {"staytime", "5"},
                        {"resourcetype", "image"}});
        // This entry swaps the JSON types of the first: "datatype" is a string here and a number
        // there, "staytime" a number here and a string there. A client has to read both forms.
        list.push_back({{"title", english ? "New Listing Alerts" : "新股上市提醒"},
                        {"datatype", "16"},
                        {"description", english ? "Subscribe to IPO news" : "订阅新股消息"},
                        {"url", fmt::format("https://{}/kthapp/MsgSubscribe/page", host)},
                        {"resourceurl", fmt::format("https://{}{}?n=1", host, kActivityPicturePath)},
                        {"staytime", 5},
                        {"resourcetype", "image"}});
    }
    return apiAnswer(1, "", list);
}

// Returns "" for an unknown session, so callers must treat an empty uid as nobody.
std::string ActivityDesk::userOf(const HttpTestServer::Request& request) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(request.queryValue("session"));
    return it == m_sessions.end() ? std::string() : it->second;
}

// Works without a log-in: an unknown session gives an empty uid, which hasSignedUp() reports as
// not signed up. Both calls take and release the mutex themselves, so it must not be held here.
HttpTestServer::Reply ActivityDesk::matches(const HttpTestServer::Request& request) const {
    const std::string uid = userOf(request);
    const bool signedUp = hasSignedUp(uid);
    const bool english = asksEnglish(request);
    const auto text = [english](const char* chinese, const char* inEnglish) {
        return english ? inEnglish : chinese;
    };
    nlohmann::json match = {
        {"matchno", kMatchNo},
        {"name", english ? kMatchNameEn : kMatchName},
        {"simp", text("两周模拟交易，收益率排名", "Two weeks of paper trading, ranked by return")},
        {"picurl", ""},
        {"matchtime", {{"start", "2026-12-21"}, {"end", "2027-01-08"}}},
        {"registtime", {{"start", "2026-12-01"}, {"end", "2026-12-31"}}},
        {"cooperator", text("本地市场", "Local Market")},
        {"description", text("以100万模拟资金参赛，按收益率排名。",
                             "Trade 1,000,000 of paper money; players are ranked by return.")},
        {"showpool", 1},
        {"matchstatus",
         {{"registstatus", text("报名中", "Open for sign-up")},
          {"registcode", "2"},
          {"gamestatus", text("未开始", "Not started")},
          {"gamecode", 1}}},
        {"usermatchstatus",
         {{"matchno", kMatchNo}, {"registstatus", signedUp ? "true" : "0"}, {"ranking", nullptr}}},
        {"prize",
         {{{"prizeno", "1"},
           {"remark", text("冠军", "Champion")},
           {"description", text("Level2行情一年", "Level 2 quotes for a year")}},
          {{"prizeno", "2"},
           {"remark", text("亚军", "Runner-up")},
           {"description", text("Level2行情半年", "Level 2 quotes for half a year")}}}}};
    // The explicit array() keeps "data" a list although it holds a single contest.
    return apiAnswer(1, "", nlohmann::json::array({match}));
}

// The checks run in a fixed order: log-in, contest, phone, duplicate. Only a request that passes
// the first three is recorded, so a refused user can try again after binding a phone.
HttpTestServer::Reply ActivityDesk::signUp(const HttpTestServer::Request& request) {
    const auto body = activitydesk::bodyOf(request);
    const std::string uid = request.queryValue("uid");
    const bool english = asksEnglish(request);
    // The empty test is needed because userOf() gives "" for an unknown session, which would equal
    // an empty uid. The comparison keeps one user's session from signing up another uid.
    if (uid.empty() || userOf(request) != uid)
        return apiAnswer(-1000, english ? "Your login has expired" : "登录已过期", nullptr);
    if (activitydesk::textIn(body, "matchno") != kMatchNo)
        return apiAnswer(0, english ? "No such contest" : "比赛不存在", nullptr);
    // Calling an empty std::function throws, so the hook is tested first; without one nobody
    // counts as having a phone. The hook runs before the mutex is taken, so it may call back into
    // this desk.
    if (!m_boundPhone || m_boundPhone(uid).empty())
        return apiAnswer(0, english ? kMsgBindFirstEn : kMsgBindFirst, nullptr);
    {
        // insert() tests and records in one step under the lock, so of two simultaneous requests
        // for a uid only one goes on to receive an account.
        std::lock_guard lock(m_mutex);
        if (!m_signedUp.insert(uid).second)
            return apiAnswer(0, english ? kMsgAlreadySignedUpEn : kMsgAlreadySignedUp, nullptr);
    }
    // The match account the real service hands out; the terminal keeps it in memory only.
    return HttpApiPeer::json(nlohmann::json{{"result", 1},
                                            {"msg", english ? kMsgSignedUpEn : kMsgSignedUp},
                                            {"username", "match_" + uid},
                                            {"password", activitydesk::randomPassword()}}
                                 .dump());
}

bool ActivityDesk::hasSignedUp(const std::string& uid) const {
    std::lock_guard lock(m_mutex);
    return !uid.empty() && m_signedUp.count(uid) > 0;
}

// Builds the whole file in memory: the pixels first, then a 54-byte header that needs their size.
std::string ActivityDesk::drawActivityPicture(size_t index) {
    constexpr int kWidth = kPictureWidth;
    constexpr int kHeight = kPictureHeight;
    // BMP rows are padded to a multiple of 4 bytes. A width of 480 gives 1440, which needs no
    // padding; 481 would give 1443, rounded up to 1444.
    constexpr int kRowBytes = (kWidth * 3 + 3) / 4 * 4;
    std::string pixels(static_cast<size_t>(kRowBytes * kHeight), '\0');
    // 47 and 160 share no factor, so the first 160 indexes get different shifts: 1 gives 47, 4
    // gives 188 % 160 = 28.
    const int hueShift = static_cast<int>((index * 47) % 160);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const size_t at = static_cast<size_t>(y * kRowBytes + x * 3);
            // BMP stores blue, green, red. The sums stay within a byte: blue reaches 150 + 99 =
            // 249, green at most 60 + 79 + 59 = 198 and red 40 + 159 = 199.
            pixels[at] = static_cast<char>(150 + (x * 100 / kWidth));
            pixels[at + 1] = static_cast<char>(60 + hueShift / 2 + (y * 60 / kHeight));
            pixels[at + 2] = static_cast<char>(40 + hueShift);
        }
    }
    std::string bmp = "BM";
    activitydesk::appendLittleEndian(bmp, static_cast<uint32_t>(54 + pixels.size()), 4);
    activitydesk::appendLittleEndian(bmp, 0, 4);
    // The pixels start after the 14-byte file header and the 40-byte info header, hence 54. The
    // order and width of these fields are fixed by the format.
    activitydesk::appendLittleEndian(bmp, 54, 4);
    activitydesk::appendLittleEndian(bmp, 40, 4);
    activitydesk::appendLittleEndian(bmp, kWidth, 4);
    // A positive height means that rows are stored bottom-up, so y = 0 above is the lowest line of
    // the picture.
    activitydesk::appendLittleEndian(bmp, kHeight, 4);
    activitydesk::appendLittleEndian(bmp, 1, 2);
    activitydesk::appendLittleEndian(bmp, 24, 2);
    activitydesk::appendLittleEndian(bmp, 0, 4);
    activitydesk::appendLittleEndian(bmp, static_cast<uint32_t>(pixels.size()), 4);
    activitydesk::appendLittleEndian(bmp, 2835, 4);
    activitydesk::appendLittleEndian(bmp, 2835, 4);
    activitydesk::appendLittleEndian(bmp, 0, 4);
    activitydesk::appendLittleEndian(bmp, 0, 4);
    return bmp + pixels;
}

}  // namespace kq::localmarket
