#pragma once

#include "marketdata/messages/quote/PlaceholderRequest.h"

namespace kq {

// A money-flow summary query, kept for its name (the summary in use is VEZ_QueryMarketMF_SUMRequest).
class VEZQueryMarketMF_SUMRequest : public PlaceholderRequest {};

}  // namespace kq
