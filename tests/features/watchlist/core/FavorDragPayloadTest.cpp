#include "features/watchlist/core/FavorDragPayload.h"
#include "platform/NestingLimit.h"

#include <gtest/gtest.h>

#include <string>

namespace kq {
namespace {

// A payload of table 7 whose "x" member nests `depth` arrays deep.
std::string nested(size_t depth) {
    return R"({"table":"7","firstRow":2,"x":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(FavorDragPayload, ReadsOnlyItsOwnTablesRows) {
    const struct {
        std::string payload;
        std::optional<int64_t> row;
    } cases[] = {
        {R"({"table":"7","rowIndexs":[2,3],"firstRow":2,"stockCode":"E00700"})", 2},
        {R"({"table":"8","firstRow":2})", std::nullopt},    // another table's drag
        {R"({"table":7,"firstRow":2})", std::nullopt},      // the identity is text
        {R"({"table":"7","firstRow":"2"})", std::nullopt},  // the row is a number
        {R"({"table":"7","firstRow":2.9})", 2},             // truncated toward zero
        {R"({"table":"7","firstRow":1e300})", std::nullopt},
        {R"({"table":"7"})", std::nullopt},
        {R"([{"table":"7","firstRow":2}])", std::nullopt},
        {"", std::nullopt},
        {R"({"table":"7","firstRow":2)", std::nullopt},  // cut
        {nested(NestingLimit::kMaxJsonDepth - 1), 2},
        // Nested past what any outside document may: refused before it is built.
        {nested(NestingLimit::kMaxJsonDepth), std::nullopt},
        {std::string(200000, '['), std::nullopt},
    };
    for (const auto& [payload, row] : cases) {
        EXPECT_EQ(FavorDragPayload::sourceRow(payload, 7), row) << payload.substr(0, 80);
    }
}

}  // namespace
}  // namespace kq
