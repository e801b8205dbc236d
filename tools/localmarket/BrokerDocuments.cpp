#include "localmarket/BrokerDocuments.h"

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

std::string dateDigits(const std::string& date) {
    std::string digits;
    for (const char c : date) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

bool withinDays(const std::string& date, const std::string& begin, const std::string& end) {
    const std::string day = dateDigits(date);
    const std::string from = dateDigits(begin);
    const std::string to = dateDigits(end);
    return (from.empty() || day >= from) && (to.empty() || day <= to);
}

}  // namespace kq::localmarket
