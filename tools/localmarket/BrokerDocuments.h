#pragma once

#include "peers/TradeXml.h"

#include <string>
#include <string_view>

namespace kq::localmarket {

// What the broker desks share in answering a trade document.

// The reply to `request`: "<name>_response" with its result and message.
peers::TradeXmlElement brokerReply(const peers::TradeXmlElement& request, const std::string& result,
                                   const std::string& message);
// An attribute of the request's <extra> element; empty when either is missing.
std::string extraValue(const peers::TradeXmlElement& request, std::string_view name);
// The digits of a date: "2026/12/18", "2026-12-18" and "20261218" all give "20261218".
std::string dateDigits(const std::string& date);
// Whether `date` falls within `begin` to `end`, both included; an empty end is open.
bool withinDays(const std::string& date, const std::string& begin, const std::string& end);
// The login an account had before its first one here: the day before `today` ("yyyy/MM/dd"), at a time of
// its own, so that two accounts never show the same time.
std::string earlierLogin(const std::string& account, const std::string& today);

}  // namespace kq::localmarket
