#pragma once

#include "marketdata/messages/quote/RDSrequestRSSRequest.h"

namespace kq {

// The code of a level-10 (channel 8) subscription.
class RDSrequestRSSL10Request : public RDSrequestRSSRequest {};

}  // namespace kq
