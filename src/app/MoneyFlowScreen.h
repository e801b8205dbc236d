#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kq {

class ViewController;

// The money-flow page of the specialty area, over the user's watchlist; a double click on a stock calls
// `showStock`.
std::unique_ptr<ViewController> makeMoneyFlowScreen(std::function<void(const std::string& code)> showStock);

}  // namespace kq
