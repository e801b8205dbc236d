/*
 * Builds the broker lists that the terminal's chooser reads and serves them as JSON. centerCode
 * makes the base list, with the local broker in its first row and generated firms after it;
 * directoryFile appends the rows of other desks to that list, while brokerageList cuts it into
 * pages. Nothing is stored between calls: a firm's row depends on its index alone, so repeated
 * requests agree with each other. The handlers set up by addRoutes read the desk and its settings
 * at each request, so both must stay alive as long as the server answers.
 */
#include "localmarket/BrokerDirectoryDesk.h"

#include "localmarket/BrokerIpoOrgs.h"
#include "localmarket/TokenBrokerDesk.h"
#include "peers/HttpApiPeer.h"
#include "peers/HttpTestServer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include <fmt/format.h>

namespace kq::localmarket {
namespace {

// One syllable in simplified script, traditional script and toneless lower-case pinyin. The pinyin
// must not be empty, since its first letter goes into the firm's initials.
struct Syllable {
    const char* hans;
    const char* hant;
    const char* pinyin;
};

// Made-up firm names from two syllables each; nothing here names a real firm.
constexpr std::array<Syllable, 12> kFirst = {{{"安", "安", "an"},
                                              {"博", "博", "bo"},
                                              {"辰", "辰", "chen"},
                                              {"德", "德", "de"},
                                              {"丰", "豐", "feng"},
                                              {"恒", "恆", "heng"},
                                              {"嘉", "嘉", "jia"},
                                              {"凯", "凱", "kai"},
                                              {"朗", "朗", "lang"},
                                              {"明", "明", "ming"},
                                              {"启", "啟", "qi"},
                                              {"泰", "泰", "tai"}}};
// Two of these share the pinyin "yuan", so two firms can have the same English name: indexes 0 and
// 48 are both "An Yuan Securities". Their Chinese names and CE numbers still differ.
constexpr std::array<Syllable, 5> kSecond = {{{"源", "源", "yuan"},
                                              {"达", "達", "da"},
                                              {"汇", "匯", "hui"},
                                              {"宁", "寧", "ning"},
                                              {"远", "遠", "yuan"}}};

// Reads the digits at the start of a query value and ignores what follows, so "12abc" gives 12.
// Empty text, text without a leading number and a number too large for an int give the fallback. A
// minus sign is read, so callers must bound the result themselves.
int leadingNumber(const std::string& text, int fallback) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end != text.data() ? value : fallback;
}

}  // namespace

// The local broker must stay in the first row, because brokerageList recognises it by index 0.
nlohmann::json BrokerDirectoryDesk::centerCode(size_t firms) const {
    nlohmann::json list = nlohmann::json::array();
    // "Name" is a firm's English name, on the first line of the chooser's row; the Chinese name of the
    // interface's script is on the second.
    list.push_back({{"ceref", m_broker.ceNumber},
                    {"Name", m_broker.nameEn},
                    {"Name_CHS", m_broker.name},
                    {"Name_CHT", m_broker.nameHant},
                    {"NamePinYin", "bendi yanshi quanshang"},
                    {"NameLetter", "BDYSQS"},
                    {"NameStartLetter", "B"},
                    {"Ratype", 1}});
    // The first syllable changes with each firm and the second after every twelve, so the 60 pairs
    // are used up before one repeats. Index 13 takes the second entry of both tables and becomes
    // "Bo Da Securities".
    for (size_t i = 0; i < firms; ++i) {
        const auto& first = kFirst[i % kFirst.size()];
        const auto& second = kSecond[(i / kFirst.size()) % kSecond.size()];
        // Counts the full passes through the 60 pairs. Firms 0 to 59 get no suffix; firm 60 starts
        // the second pass and gets "2", which keeps its name apart from that of firm 0.
        const size_t round = i / (kFirst.size() * kSecond.size());
        const std::string suffix = round ? std::to_string(round + 1) : "";
        const std::string hans = fmt::format("{}{}证券{}", first.hans, second.hans, suffix);
        const std::string hant = fmt::format("{}{}證券{}", first.hant, second.hant, suffix);
        std::string english = fmt::format("{} {} Securities{}", first.pinyin, second.pinyin,
                                          suffix.empty() ? "" : " " + suffix);
        // Raises the first letter of each word, since the pinyin in the tables is lower case.
        for (size_t at = 0; at < english.size(); ++at) {
            if (at == 0 || english[at - 1] == ' ')
                english[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(english[at])));
        }
        // The initials of the pinyin name, "zheng quan" included: "bo da" gives "BDZQ".
        std::string letters = fmt::format("{}{}ZQ", first.pinyin[0], second.pinyin[0]);
        std::transform(letters.begin(), letters.end(), letters.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // The CE number joins two letters and 100 + i: index 13 gives "NB113" and index 27 gives
        // "BC127". The number part differs for each index, so no two generated firms share one.
        list.push_back(
            {{"ceref", fmt::format("{}{}{:03}", static_cast<char>('A' + i % 26),
                                   static_cast<char>('B' + i / 26 % 24), 100 + i)},
             {"Name", english},
             {"Name_CHS", hans},
             {"Name_CHT", hant},
             {"NamePinYin", fmt::format("{} {} zheng quan{}", first.pinyin, second.pinyin, suffix)},
             {"NameLetter", letters + suffix},
             {"NameStartLetter", std::string(1, static_cast<char>(std::toupper(first.pinyin[0])))},
             {"Ratype", static_cast<int>(i % 3)}});
    }
    return list;
}

nlohmann::json BrokerDirectoryDesk::directoryFile() const {
    auto list = centerCode();
    // When the local broker itself runs under the token broker's organisation, its row is in the
    // list already and a second one would be a duplicate.
    if (m_broker.org != TokenBrokerDesk::kOrg) list.push_back(TokenBrokerDesk::directoryRow());
    for (const auto& row : BrokerIpoOrgs::directoryRows(m_broker))
        list.push_back(row);
    return list;
}

nlohmann::json BrokerDirectoryDesk::brokerageList(int page, int pageSize) const {
    const auto firms = centerCode();
    const int count = static_cast<int>(firms.size());
    // Keeps the divisor below at 1 or more, whatever the query asked for.
    pageSize = std::clamp(pageSize, 1, 200);
    // Rounds up: 61 firms at 50 a page make (61 + 49) / 50 = 2 pages.
    const int pageCount = (count + pageSize - 1) / pageSize;
    nlohmann::json list = nlohmann::json::array();
    // A page below 1 is read as the first. Page 2 of 50 starts at index 50 and holds the last 11
    // of 61 firms; a page past the end gives an empty list with the same counts.
    for (int i = std::max(page - 1, 0) * pageSize; i < count && static_cast<int>(list.size()) < pageSize;
         ++i) {
        const auto& firm = firms[static_cast<size_t>(i)];
        const bool local = i == 0;
        list.push_back({{"cn", firm["Name_CHS"]},
                        {"cc", 1000 + i},
                        {"bo", local ? m_broker.org : fmt::format("LM{:02}", i)},
                        {"ceref", firm["ceref"]},
                        {"tel", "+852 0000 0000"},
                        {"iu", local ? 1 : 0},
                        {"tag", local ? "demo" : ""}});
    }
    return {
        {"result", 1}, {"msg", ""}, {"data", {{"count", count}, {"pageCount", pageCount}, {"list", list}}}};
}

void BrokerDirectoryDesk::addRoutes(peers::HttpTestServer& server) const {
    using peers::HttpApiPeer;
    // The server's port is known only once it listens, after the routes are added.
    server.route("POST", std::string(kCerefListPath), [&server](const peers::HttpTestServer::Request&) {
        const std::string base = server.baseUrl();
        return HttpApiPeer::json(nlohmann::json{
            {"result", 1},
            {"msg", ""},
            {"data",
             {{"versionUrl", base + std::string(kVersionPath)}, {"fileUrl", base + std::string(kFilePath)}}}}
                                     .dump());
    });
    server.route("GET", std::string(kVersionPath), [](const peers::HttpTestServer::Request&) {
        return HttpApiPeer::json(nlohmann::json{{"ver", kVersion}}.dump());
    });
    server.route("GET", std::string(kFilePath), [this](const peers::HttpTestServer::Request&) {
        return HttpApiPeer::json(directoryFile().dump());
    });
    // The three lists are answered by one handler and so have the same content. A missing or
    // unreadable "page" means 1, and "num" means 50.
    for (const char* path : {"/kthapp/Register/list", "/kthapp/Integrat/list", "/kthapp/Brokerage/list"}) {
        server.route("GET", path, [this](const peers::HttpTestServer::Request& request) {
            return HttpApiPeer::json(brokerageList(leadingNumber(request.queryValue("page"), 1),
                                                   leadingNumber(request.queryValue("num"), 50))
                                         .dump());
        });
    }
    // The local market stands on the user's own machine: never overseas.
    server.route("GET", std::string(kIpZonePath), [](const peers::HttpTestServer::Request&) {
        return HttpApiPeer::json(nlohmann::json{{"contry_id", "CN"}, {"ip", "127.0.0.1"}}.dump());
    });
}

}  // namespace kq::localmarket
