#pragma once

#include "marketdata/messages/history/MoneyFlowCodeRequest.h"

namespace kq {

// Asks for one security's money-flow totals of today (12031 → 12032).
class VEZ_QueryMarketMF_SUMRequest
    : public MoneyFlowCodeRequest<VEZ_QueryMarketMF_SUMRequest, 12031, 12032> {};

}  // namespace kq
