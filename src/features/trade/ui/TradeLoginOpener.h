#pragma once

#include <functional>
#include <string>

namespace kq {

// The broker's trade-login panel, lent by the program: an order placed while the broker's account is not
// logged in opens it instead of a prompt. The order is not resumed after the login.
using TradeLoginOpener = std::function<void(const std::string& org)>;

}  // namespace kq
