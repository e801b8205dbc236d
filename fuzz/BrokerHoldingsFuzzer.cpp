// The brokers' holdings reply: a 33-byte head, then a GB 18030 XML document read by libxml2. The input is
// tried as a whole frame and as a bare body under each of the four holdings types, and as a seat's queue
// positions (19012), whose records the broker search screen groups by level.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"

#include <cstddef>
#include <cstdint>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(BrokerHoldings) {
    const ByteView input(data, size);
    RDSSD_QueryBrokerResponse::objectWithData(input);
    VEZQueryBrokerSearchResponse::objectWithData(input);
    for (const int16_t type : {12103, 12105, 12107, 12119}) {
        KQ_FUZZ_CHECK(RDSSD_QueryBrokerResponse::isHoldingsType(type));
        RDSSD_QueryBrokerResponse::parseData(input, type);
    }
    return 0;
}
