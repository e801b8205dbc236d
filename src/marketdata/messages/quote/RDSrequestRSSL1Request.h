#pragma once

#include "marketdata/messages/quote/RDSrequestRSSRequest.h"

namespace kq {

// The code of a level-1 (channel 1) subscription.
class RDSrequestRSSL1Request : public RDSrequestRSSRequest {};

}  // namespace kq
