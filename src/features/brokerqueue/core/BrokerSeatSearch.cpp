/*
 * Turns typed text into broker names by a seat number lookup, a prefix match on a name table and a
 * prefix match on the initials map. buildJianPinMap() puts that map in place on the main queue;
 * until then arrayMatchItem() finds nothing by initials but still matches names. The letter and
 * digit tests and the upper-casing act on ASCII bytes alone and leave UTF-8 sequences whole.
 */
#include "features/brokerqueue/core/BrokerSeatSearch.h"

#include "foundation/StringUtils.h"
#include "foundation/Tools.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <algorithm>
#include <cctype>

namespace kq {

namespace {

constexpr uint64_t kLangSimplified = 1;
constexpr uint64_t kLangTraditional = 2;
constexpr uint64_t kLangEnglish = 3;
constexpr size_t kSeatDigits = 4;

// False for empty text. Bytes from 0x80 up are turned down before the test, so UTF-8 Chinese never
// counts as letters or digits, whatever the locale.
bool allOf(std::string_view text, int (*test)(int)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [test](char c) {
        return static_cast<unsigned char>(c) < 0x80 && test(static_cast<unsigned char>(c)) != 0;
    });
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::shared_ptr<BrokerSeatSearch> BrokerSeatSearch::create(Names names) {
    return std::make_shared<BrokerSeatSearch>(Private(), std::move(names));
}

BrokerSeatSearch::BrokerSeatSearch(Private, Names names) : m_names(std::move(names)) {}

BrokerSeatSearch::JianPinMap BrokerSeatSearch::makeUpJianPinJianChengMap(
    const std::vector<std::string>& names) {
    JianPinMap map;
    for (const auto& name : names) {
        if (!Tools::isValidateChinese(name)) continue;
        if (const auto initials = StringUtils::firstCharactor(name); initials && !initials->empty()) {
            map[*initials] = name;
        }
    }
    return map;
}

void BrokerSeatSearch::buildJianPinMap(const std::shared_ptr<DispatchQueue>& queue,
                                       std::function<void()> done) {
    const std::weak_ptr<BrokerSeatSearch> weak = weak_from_this();
    // The names are copied into the task, so the build reads nothing of an object that may be gone
    // by then.
    auto build = [weak, names = m_names.chineseShortNames, done = std::move(done)] {
        auto map = std::make_shared<JianPinMap>(makeUpJianPinJianChengMap(names));
        MainQueue::shared().async([weak, map, done] {
            const auto self = weak.lock();
            if (!self) return;
            self->m_jianPin = std::move(*map);
            if (done) done();
        });
    };
    if (queue) {
        queue->async(std::move(build));
    } else {
        // Without a queue the build runs on the calling thread, but its result still goes through
        // the main queue.
        build();
    }
}

std::optional<std::vector<std::string>> BrokerSeatSearch::arrayMatchItem(std::string_view text) const {
    if (text.empty()) return std::nullopt;
    // "0700" becomes seat 700; "700" has three digits and goes on to the name match. Four digits
    // cannot overflow stoi.
    if (text.size() == kSeatDigits && allOf(text, [](int c) { return std::isdigit(c); })) {
        const int32_t seat = std::stoi(std::string(text));
        const auto broker = m_names.brokerOfSeat ? m_names.brokerOfSeat(seat) : std::nullopt;
        if (!broker) return std::nullopt;
        return std::vector<std::string>{*broker};
    }
    std::vector<std::string> out;
    std::string compare(text);
    const bool chinese = Tools::isValidateChinese(text);
    if (chinese) {
        if (m_names.lang == kLangSimplified && m_names.toSimplified) {
            compare = m_names.toSimplified(text);
        } else if (m_names.lang == kLangTraditional && m_names.toTraditional) {
            compare = m_names.toTraditional(text);
        }
    }
    const std::string upperTyped = upperAscii(text);
    for (const auto& name : chinese ? m_names.chineseShortNames : m_names.englishNames) {
        // The first test uses the converted script, the second the text as typed without regard to
        // ASCII case, so either form of a Chinese name can match.
        if (startsWith(name, compare) || startsWith(upperAscii(name), upperTyped)) out.push_back(name);
    }
    if (m_names.lang != kLangEnglish && allOf(text, [](int c) { return std::isalpha(c); })) {
        // These follow the map's order, sorted by initials, not the table's.
        for (const auto& [initials, name] : m_jianPin) {
            if (startsWith(upperAscii(initials), upperTyped)) out.push_back(name);
        }
    }
    return out;
}

}  // namespace kq
