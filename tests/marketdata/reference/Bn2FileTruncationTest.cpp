#include "marketdata/reference/CBnFile.h"

#include "BrokerFixtures.h"
#include "fixturewriters/FixtureBytes.h"
#include "marketdata/reference/ReferenceFile.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

// Every prefix: the ranges once they fit, each name section once it fits whole, true only for the whole,
// which alone the download's check takes.
TEST(Bn2FileTruncationTest, EveryPrefixGivesThePartsState) {
    const auto writer = test::brokerNumbers();
    const auto whole = writer.bytes();
    const size_t ranges = 32 + 8 * writer.ranges.size();
    const size_t names = writer.names.size();
    for (size_t length = 0; length <= whole.size(); ++length) {
        CBnFile::Tables tables;
        const bool result = CBnFile::readBnFile(fixtures::truncatedAt(whole, length), tables);
        EXPECT_EQ(result, length == whole.size()) << length;
        EXPECT_EQ(!ReferenceFile::whyNotWhole("HKSTOCK.BN2", fixtures::truncatedAt(whole, length)), result)
            << length;
        EXPECT_EQ(tables.m_ArrayNumRange.size(), length >= ranges ? writer.ranges.size() : 0) << length;
        EXPECT_EQ(tables.m_ArrayEName.size(), length >= ranges + 30 * names ? names : 0) << length;
        EXPECT_EQ(tables.m_ArrayCName.size(), length >= ranges + 50 * names ? names : 0) << length;
        EXPECT_EQ(tables.m_ArrayCNShortName.size(), length >= ranges + 58 * names ? names : 0) << length;
    }
}

}  // namespace
}  // namespace kq
