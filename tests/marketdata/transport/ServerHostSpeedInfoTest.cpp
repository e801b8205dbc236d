#include <gtest/gtest.h>

#include "foundation/ServerHost.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <memory>

namespace kq {
namespace {

// A server's speed-test result belongs to the current run: settings that archive the record and copies made
// for another connection start without it.
TEST(ServerHostSpeedInfoTest, NeitherArchivedNorCopied) {
    const auto server = ServerHost::serverWithHost("quote.example.net", 7709);
    auto speed = std::make_shared<VEZTestSpeed2Response>();
    speed->setTotal(88);
    server->setSpeedInfo(speed);

    const Bytes archive = KeyedArchiver::archivedDataWithRootObject(*server);
    const auto restored = KeyedUnarchiver::unarchiveObjectWithData<ServerHost>(archive);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->host(), "quote.example.net");
    EXPECT_FALSE(restored->speedInfo());
    const auto coder = KeyedUnarchiver::fromData(archive);
    ASSERT_TRUE(coder);
    EXPECT_FALSE(coder->containsKey("speedInfo"));

    const auto copy = server->copy();
    EXPECT_EQ(copy->port(), 7709);
    EXPECT_FALSE(copy->speedInfo());
    ASSERT_TRUE(server->speedInfo());
    EXPECT_EQ(server->speedInfo()->total(), 88);
}

}  // namespace
}  // namespace kq
