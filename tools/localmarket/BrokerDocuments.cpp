/*
 * Small helpers for building replies and for comparing dates as strings of digits, without any
 * state of their own.
 */
#include "localmarket/BrokerDocuments.h"

#include <fmt/format.h>

#include <chrono>
#include <functional>

namespace kq::localmarket {

peers::TradeXmlElement brokerReply(const peers::TradeXmlElement& request, const std::string& result,
                                   const std::string& message) {
    peers::TradeXmlElement document{request.name + "_response"};
    document.add("result", result).add("err_msg", message);
    return document;
}

std::string extraValue(const peers::TradeXmlElement& request, std::string_view name) {
    const auto* extra = request.child("extra");
    return extra ? extra->attribute(name).value_or("") : std::string();
}

// Drops whatever is not a digit, so it also turns a time such as "09:05:02" into "090502".
std::string dateDigits(const std::string& date) {
    std::string digits;
    for (const char c : date) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

// Comparing as text works because year, month and day stand in that order at fixed widths.
bool withinDays(const std::string& date, const std::string& begin, const std::string& end) {
    const std::string day = dateDigits(date);
    const std::string from = dateDigits(begin);
    const std::string to = dateDigits(end);
    return (from.empty() || day >= from) && (to.empty() || day <= to);
}

std::string earlierLogin(const std::string& account, const std::string& today) {
    const std::string digits = dateDigits(today);
    // A date that has not exactly eight digits is given back unchanged.
    if (digits.size() != 8) return today;
    const std::chrono::year_month_day day{
        std::chrono::year{std::stoi(digits.substr(0, 4))},
        std::chrono::month{static_cast<unsigned>(std::stoi(digits.substr(4, 2)))},
        std::chrono::day{static_cast<unsigned>(std::stoi(digits.substr(6, 2)))}};
    // Counting in days carries over month and year ends.
    const std::chrono::year_month_day before{std::chrono::sys_days{day} - std::chrono::days{1}};
    const size_t seed = std::hash<std::string>{}(account);
    // The hash picks an hour from 9 to 16, then minutes and seconds: a seed of 1000 gives
    // 09:05:02.
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", static_cast<int>(before.year()),
                       static_cast<unsigned>(before.month()), static_cast<unsigned>(before.day()),
                       9 + seed % 8, seed / 8 % 60, seed / 480 % 60);
}

}  // namespace kq::localmarket
