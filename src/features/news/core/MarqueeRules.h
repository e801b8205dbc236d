#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class KQMSG;

// The headline line's list and alert rules over today's classified news.
class MarqueeRules {
public:
    using Records = std::vector<std::shared_ptr<KQMSG>>;
    static constexpr size_t kMaxCount = 12;

    struct FullList {
        Records shown;       // the line, front first
        Records considered;  // the records the alert rule is applied to, with the push flag off
    };
    // The day's list: at most 11 of the newest, last first; under 6, the last 12 of the reply follow in
    // reply order as well. Alerts go to those taken and to the others not older than the newest date seen.
    static FullList fullList(const Records& msgs);
    // A pushed headline goes first, the last one dropped at 12; false (nothing changed) without the marquee
    // bit.
    static bool pushOnto(Records& list, const std::shared_ptr<KQMSG>& record);

    // The security an abnormal-move or equity-change headline names in its "(code-MARKET)" bracket:
    // "E00700" for 00700-HK, "NAAPL" for AAPL-US, "B600519" for 600519-SH, the bare code for any other
    // market; nothing when the headline is of neither column or has no such bracket.
    static std::optional<std::string> bracketCodeOf(std::string_view headline);
    // The watch rule: the bracket's code resolves (`resolve` gives the security master's code) and that
    // code is watched.
    static bool shouldPush(std::string_view headline,
                           const std::function<std::optional<std::string>(const std::string&)>& resolve,
                           const std::function<bool(const std::string&)>& isWatched);
    // The regular IPO columns.
    static bool hasNewsKeywords(std::string_view headline);
};

}  // namespace kq
