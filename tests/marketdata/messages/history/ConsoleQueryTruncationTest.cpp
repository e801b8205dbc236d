#include <gtest/gtest.h>

#include "fixtures/ConsoleQueryFixtures.h"
#include "marketdata/messages/history/MoneyFlowBlock.h"
#include "marketdata/messages/history/MoneyFlowItemHistory.h"
#include "marketdata/messages/history/RDSSD_QueryShareOwnerResponse.h"
#include "marketdata/messages/history/RDSSS_QueryShortSellingResponse.h"
#include "marketdata/messages/history/VEZQueryItem_FJ_Response.h"
#include "marketdata/messages/history/VEZQueryMFBlockResponse.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using kq::ByteView;
using kq::test::consolequery::Frame;
namespace fx = kq::test::consolequery;

// A prefix in a heap block of exactly its size, so that reading one byte past it is a sanitizer finding.
class ConsoleQueryBuffer {
public:
    ConsoleQueryBuffer(const Frame& frame, size_t size)
        : m_size(size), m_bytes(std::make_unique<uint8_t[]>(size == 0 ? 1 : size)) {
        if (size > 0) {
            std::memcpy(m_bytes.get(), frame.data(), size);
        }
    }
    ByteView view() const { return {m_bytes.get(), m_size}; }

private:
    size_t m_size;
    std::unique_ptr<uint8_t[]> m_bytes;
};

using Parse = std::function<bool(ByteView)>;

bool priceLevels(ByteView data) {
    const auto reply = kq::VEZQueryItem_FJ_Response::objectWithData(data);
    if (reply) {
        EXPECT_LE(47 + 20 * reply->fj_rects().size(), data.size());
    }
    return reply != nullptr;
}

// Every kind: the one whose type the frame carries answers.
bool moneyFlowList(ByteView data) {
    bool made = false;
    for (int64_t kind = -1; kind <= 10; ++kind) {
        const auto reply = kq::VEZQueryMFBlockResponse::objectWithData(data, kind);
        if (!reply) {
            continue;
        }
        made = true;
        const size_t rows = reply->moneyFlowBlocks()           ? reply->moneyFlowBlocks()->size() * 59
                            : reply->moneyFlowItemHistory()    ? reply->moneyFlowItemHistory()->size() * 51
                            : reply->moneyFlowItemHistoryExt() ? reply->moneyFlowItemHistoryExt()->size() * 59
                                                               : 0;
        EXPECT_LE(17 + rows, data.size());
    }
    return made;
}

bool shortSelling(ByteView data) {
    const auto reply = kq::RDSSS_QueryShortSellingResponse::objectWithData(data);
    if (reply) {
        EXPECT_LE(30 + 49 * reply->arry().size(), data.size());
    }
    return reply != nullptr;
}

bool shareOwners(ByteView data) {
    const auto reply = kq::RDSSD_QueryShareOwnerResponse::objectWithData(data);
    if (reply) {
        EXPECT_LE(104 + 167 * reply->arry().size(), data.size());
    }
    return reply != nullptr;
}

bool rows(ByteView data) {
    kq::MoneyFlowItemHistory::objectWithData(data);
    kq::MoneyFlowItemHistoryExt::objectWithData(data);
    kq::RDSSHORTSELLINGResponse::objectWithData(data);
    kq::RDSSHAREOWNEREVENTResponse::objectWithData(data);
    return kq::MoneyFlowBlock::objectWithData(data) != nullptr;
}

const std::vector<Parse>& everyConsoleQueryParse() {
    static const std::vector<Parse> all = {priceLevels, moneyFlowList, shortSelling, shareOwners, rows};
    return all;
}

TEST(ConsoleQueryTruncationTest, EveryPrefixGivesNothingOrASaneReply) {
    struct Fixture {
        const char* name;
        const Frame* frame;
        Parse own;
    };
    const Fixture fixtures[] = {
        {"price levels 3", &fx::kPriceLevels3, priceLevels},
        {"price levels 0", &fx::kPriceLevels0, priceLevels},
        {"blocks 2", &fx::kMFBlocks2, moneyFlowList},
        {"runs 2", &fx::kMFHistory2, moneyFlowList},
        {"extended ranking 1", &fx::kMFHistoryExt1, moneyFlowList},
        {"short selling 2", &fx::kShortSelling2, shortSelling},
        {"short selling 0", &fx::kShortSelling0, shortSelling},
        {"share owners 1", &fx::kShareOwner1, shareOwners},
        {"share owners 0", &fx::kShareOwner0, shareOwners},
    };
    for (const auto& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        const Frame& frame = *fixture.frame;
        for (size_t size = 0; size <= frame.size(); ++size) {
            SCOPED_TRACE(size);
            const ConsoleQueryBuffer buffer(frame, size);
            EXPECT_EQ(fixture.own(buffer.view()), size == frame.size());
            for (const auto& parse : everyConsoleQueryParse()) {
                parse(buffer.view());
            }
        }
    }
}

// A count from the wire that promises more than the frame holds.
TEST(ConsoleQueryTruncationTest, InflatedCountsGiveNothing) {
    struct Case {
        const char* name;
        const Frame* frame;
        size_t offset;
        std::vector<uint8_t> bytes;
        Parse parse;
    };
    const Case cases[] = {
        {"price levels", &fx::kPriceLevels3, 43, {0xff, 0xff, 0xff, 0x7f}, priceLevels},
        {"list rows", &fx::kMFBlocks2, 15, {0xff, 0x7f}, moneyFlowList},
        {"short-selling records", &fx::kShortSelling2, 21, {0xff, 0xff, 0xff, 0x7f}, shortSelling},
        {"share-owner events", &fx::kShareOwner1, 95, {0xff, 0xff, 0xff, 0x7f}, shareOwners},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame = *c.frame;
        std::memcpy(frame.data() + c.offset, c.bytes.data(), c.bytes.size());
        const ConsoleQueryBuffer buffer(frame, frame.size());
        EXPECT_FALSE(c.parse(buffer.view()));
    }
}

}  // namespace
