#include <gtest/gtest.h>

#include "fixtures/BrokerFixtures.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "platform/AtomicFile.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

// Holdings bodies a bad or compromised server could send: each gives no rows or the right rows, never a
// crash. The small ones live in fixtures/hostile/ (written by tests/make_hostile_fixtures.py) so fuzzing can
// seed from them; the big ones are made here.

namespace kq {
namespace {

namespace broker = test::broker;

const std::filesystem::path kHostile = kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / "hostile";

std::string repeat(std::string_view text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// The rows of a 12103 reply carrying `body`.
size_t rowCount(std::string_view body) {
    const auto reply = RDSSD_QueryBrokerResponse::objectWithData(broker::queryBrokerReply12103(body));
    EXPECT_TRUE(reply && reply->holderArray());
    return reply && reply->holderArray() ? reply->holderArray()->size() : 0;
}

TEST(BrokerHostileRows, Fixtures) {
    struct Case {
        const char* file;
        size_t rows;
    };
    const std::vector<Case> cases = {
        {"rows-1000.xml", 0},
        {"unclosed-1000.xml", 0},
        {"doctype-entities.xml", 1},
    };
    for (const auto& c : cases) {
        const auto bytes = AtomicFile::readAll(kHostile / c.file);
        ASSERT_TRUE(bytes) << c.file;
        EXPECT_EQ(rowCount(asText(*bytes)), c.rows) << c.file;
    }
}

TEST(BrokerHostileRows, DeepNestingGivesNoRows) {
    for (const size_t levels : {1'000u, 10'000u, 100'000u, 1'000'000u}) {
        EXPECT_EQ(rowCount("<body>" + repeat("<row>", levels) + repeat("</row>", levels) + "</body>"), 0u)
            << levels;
        EXPECT_EQ(rowCount("<body><row><sn>" + repeat("<b>", levels) + "A" + repeat("</b>", levels) +
                           "</sn></row></body>"),
                  0u)
            << levels;
    }
}

TEST(BrokerHostileRows, TheDeepestAndLargestAcceptedBodiesReadWhole) {
    // <body><row><sn> and then elements down to the limit: the name is the text inside them all.
    const size_t padding = RDSSD_QueryBrokerResponse::kMaxDocumentDepth - 3;
    const std::string deepest =
        "<body><row><sn>" + repeat("<b>", padding) + "A" + repeat("</b>", padding) + "</sn></row></body>";
    const auto reply = RDSSD_QueryBrokerResponse::objectWithData(broker::queryBrokerReply12103(deepest));
    ASSERT_TRUE(reply && reply->holderArray());
    ASSERT_EQ(reply->holderArray()->size(), 1u);
    EXPECT_EQ((*reply->holderArray())[0]->getHolder().BrokerCode[0], 'A');
    EXPECT_EQ(rowCount("<body><row><sn>" + repeat("<b>", padding + 1) + "A" + repeat("</b>", padding + 1) +
                       "</sn></row></body>"),
              0u);

    constexpr size_t kRows = 100'000;
    EXPECT_EQ(rowCount("<body>" + repeat("<row><sn>A</sn><hs>1.5</hs></row>", kRows) + "</body>"), kRows);
}

}  // namespace
}  // namespace kq
