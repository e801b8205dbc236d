#pragma once

#include "marketdata/model/records/CStock.h"

#include <memory>
#include <string>

namespace kq {

class QuotesPort;

// Asks for today's ticks of `code` on behalf of `sender`: only those the held ones lack, the request
// describing the first and last held tick and their count (all of the day when nothing is held).
void requestMissingTicks(QuotesPort& port, const std::string& code, const CStock::TickList& held,
                         std::weak_ptr<void> sender);

}  // namespace kq
