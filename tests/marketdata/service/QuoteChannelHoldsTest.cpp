#include "marketdata/quotes/QuoteChannelHolds.h"

#include "support/LeaseRecordingPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq::test {
namespace {

using Leases = std::vector<std::string>;

// One lease a code, on the channel named when it was taken; taking a held code again takes the new lease
// before the old one goes, so that the channel never closes between them; what is still held ends with the
// holder.
TEST(QuoteChannelHoldsTest, EachCodeIsHeldByOneLeaseUntilReleased) {
    LeaseRecordingPort port;
    {
        QuoteChannelHolds holds;
        holds.hold(port, {"E00700", "E00005"}, 6);
        EXPECT_EQ(port.takeLeases(), (Leases{"+E00700/6", "+E00005/6"}));
        holds.hold(port, {"E00700"}, 1);
        EXPECT_EQ(port.takeLeases(), (Leases{"+E00700/1", "-E00700/6"}));
        holds.release({"E00005", "E00011"});
        EXPECT_EQ(port.takeLeases(), (Leases{"-E00005/6"}));
        EXPECT_TRUE(holds.isHeld("E00700"));
        EXPECT_FALSE(holds.isHeld("E00005"));
        holds.hold(port, {}, 6);
        EXPECT_TRUE(port.takeLeases().empty());
    }
    EXPECT_EQ(port.takeLeases(), (Leases{"-E00700/1"}));
    EXPECT_EQ(port.liveCount(), 0u);
}

}  // namespace
}  // namespace kq::test
