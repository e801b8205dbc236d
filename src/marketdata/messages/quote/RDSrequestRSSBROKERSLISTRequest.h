#pragma once

#include "marketdata/messages/quote/RDSrequestRSSRequest.h"

namespace kq {

// The code of a broker-list (channel 2) subscription.
class RDSrequestRSSBROKERSLISTRequest : public RDSrequestRSSRequest {};

}  // namespace kq
