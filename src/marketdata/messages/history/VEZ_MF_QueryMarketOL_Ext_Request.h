#pragma once

#include "marketdata/messages/history/MoneyFlowCodeRequest.h"

namespace kq {

// Asks for one security's money flow through the trading day (12029 → 12030).
class VEZ_MF_QueryMarketOL_Ext_Request
    : public MoneyFlowCodeRequest<VEZ_MF_QueryMarketOL_Ext_Request, 12029, 12030> {};

}  // namespace kq
