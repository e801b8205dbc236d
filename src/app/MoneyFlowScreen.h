#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kq {

class ReferencePort;
class ViewController;

// The money-flow page of the specialty area, over the user's watchlist and the sector tree of `reference`; a
// double click on a stock calls `showStock`.
std::unique_ptr<ViewController> makeMoneyFlowScreen(std::shared_ptr<const ReferencePort> reference,
                                                    std::function<void(const std::string& code)> showStock);

}  // namespace kq
