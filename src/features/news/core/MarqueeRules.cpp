/*
 * Picks the records for the headline line and decides which headlines deserve an alert. fullList
 * builds the line from a whole reply and pushOnto adds a single record to it, both by the same
 * flag test. The alert side is pure text work: shouldPush takes the code from bracketCodeOf
 * through two callbacks supplied by the caller.
 */
#include "features/news/core/MarqueeRules.h"

#include "marketdata/messages/quote/KQMSG.h"

#include <algorithm>

namespace kq {
namespace {

constexpr std::string_view kWatchColumns[] = {"【异动股】", "【权益变动】"};
constexpr std::string_view kIpoColumns[] = {"新股飘飘", "一图新股",         "新股AiPO", "配售结果解析",
                                            "今日暗盘", "港股打新一周综述", "中港通AiH"};

bool onMarquee(const KQMSG& record) {
    return (record.getMsg().m_msgType & KQMSG::kMarquee) != 0;
}

}  // namespace

MarqueeRules::FullList MarqueeRules::fullList(const Records& msgs) {
    FullList list;
    size_t count = 0;
    int32_t newest = 0;
    for (auto it = msgs.rbegin(); it != msgs.rend(); ++it) {
        const auto& record = *it;
        if (!record || !onMarquee(*record)) {
            continue;
        }
        // Raised before the comparison below, so a record is measured against itself too. With
        // newest at 100, a twelfth record dated 100 is still considered, while one dated 99 is
        // not.
        newest = std::max(newest, record->getMsg().m_dateIssue);
        ++count;
        // The count already includes this record, so the line takes 11. Counting goes on past
        // that, as the shortage test below needs the total.
        if (count < kMaxCount) {
            list.shown.push_back(record);
            list.considered.push_back(record);
        } else if (record->getMsg().m_dateIssue >= newest) {
            list.considered.push_back(record);
        }
    }
    // With 4 flagged records in a reply of 30, the line gets those 4 and then the last 12, 16 in
    // all. The filler goes to shown alone and so adds nothing to considered.
    if (count == 0 || count < kMaxCount / 2) {
        const size_t tail = std::min(msgs.size(), kMaxCount);
        list.shown.insert(list.shown.end(), msgs.end() - static_cast<std::ptrdiff_t>(tail), msgs.end());
    }
    return list;
}

bool MarqueeRules::pushOnto(Records& list, const std::shared_ptr<KQMSG>& record) {
    if (!record || !onMarquee(*record)) {
        return false;
    }
    // Dropping first keeps a line of 12 at 12.
    if (list.size() >= kMaxCount) {
        list.pop_back();
    }
    list.insert(list.begin(), record);
    return true;
}

std::optional<std::string> MarqueeRules::bracketCodeOf(std::string_view headline) {
    const bool watched =
        std::any_of(std::begin(kWatchColumns), std::end(kWatchColumns),
                    [&](std::string_view column) { return headline.find(column) != headline.npos; });
    if (!watched) {
        return std::nullopt;
    }
    const size_t open = headline.find('(');
    const size_t close = headline.find(')');
    if (open == headline.npos || close == headline.npos || close < open) {
        return std::nullopt;
    }
    const std::string_view inside = headline.substr(open + 1, close - open - 1);
    const size_t dash = inside.find('-');
    // Exactly one dash is accepted: "00700-HK" splits into "00700" and "HK" and gives "E00700",
    // while "A-B-US" gives nothing.
    if (dash == inside.npos || inside.find('-', dash + 1) != inside.npos) {
        return std::nullopt;
    }
    const std::string_view code = inside.substr(0, dash);
    const std::string_view market = inside.substr(dash + 1);
    std::string letter;
    if (market == "HK") {
        letter = "E";
    } else if (market == "US") {
        letter = "N";
    } else if (market == "SH") {
        letter = "B";
    }
    return letter + std::string(code);
}

bool MarqueeRules::shouldPush(std::string_view headline,
                              const std::function<std::optional<std::string>(const std::string&)>& resolve,
                              const std::function<bool(const std::string&)>& isWatched) {
    const auto code = bracketCodeOf(headline);
    if (!code || !resolve || !isWatched) {
        return false;
    }
    const auto found = resolve(*code);
    // The watch test gets the resolved code, not the one built from the bracket.
    return found && !found->empty() && isWatched(*found);
}

bool MarqueeRules::hasNewsKeywords(std::string_view headline) {
    return std::any_of(std::begin(kIpoColumns), std::end(kIpoColumns),
                       [&](std::string_view keyword) { return headline.find(keyword) != headline.npos; });
}

}  // namespace kq
