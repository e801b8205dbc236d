#pragma once

#include "marketdata/messages/quote/PlaceholderRequest.h"

namespace kq {

// Money flow of the Hang Seng China Enterprises Index, kept for its name.
class RDSMF_QueryMarketOL_HSCEIRequest : public PlaceholderRequest {};

}  // namespace kq
