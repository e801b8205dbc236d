#pragma once

#include "marketdata/messages/quote/RDSrequestRSSRequest.h"

namespace kq {

// The code of a level-5 (channel 0) subscription.
class RDSrequestRSSL5Request : public RDSrequestRSSRequest {};

}  // namespace kq
