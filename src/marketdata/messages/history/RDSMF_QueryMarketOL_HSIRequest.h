#pragma once

#include "marketdata/messages/quote/PlaceholderRequest.h"

namespace kq {

// Money flow of the Hang Seng Index, kept for its name.
class RDSMF_QueryMarketOL_HSIRequest : public PlaceholderRequest {};

}  // namespace kq
