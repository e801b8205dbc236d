/*
 * Checks that echoedCodeOf reads the security code back from four kinds of reply through their
 * common base type. A table pairs each kind with a function that builds it around a given code,
 * and one loop runs both checks on every row, with a code and without.
 */
#include <gtest/gtest.h>

#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/service/EchoedCode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

// The history replies a chart waits for, and the teletext push it shows, are routed to the security they
// name; one naming none goes by its kind alone.
TEST(EchoedCodeTest, HistoryRepliesNameTheirSecurity) {
    using Make = std::function<std::shared_ptr<VEZBaseResponse>(std::optional<std::string>)>;
    // A new kind of reply needs only another row: its function hides the concrete type and the
    // name of its setter.
    struct Case {
        const char* name;
        Make make;
    };
    const std::vector<Case> cases = {
        {"day bars",
         [](std::optional<std::string> code) {
             auto reply = std::make_shared<VEZItemHisDataDayResponse>();
             reply->setItemCode(std::move(code));
             return reply;
         }},
        {"minute bars",
         [](std::optional<std::string> code) {
             auto reply = std::make_shared<VEZItemHisDataMinuteResponse>();
             reply->setItemCode(std::move(code));
             return reply;
         }},
        {"today's ticks",
         [](std::optional<std::string> code) {
             auto reply = std::make_shared<VEZItemTodayTradeTicksExtResponse>();
             // This type sets its code through setStockCode, where the other three use
             // setItemCode.
             reply->setStockCode(std::move(code));
             return reply;
         }},
        {"teletext",
         [](std::optional<std::string> code) {
             auto push = std::make_shared<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>();
             push->setItemCode(std::move(code));
             return push;
         }},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, as all rows share the same two checks.
        SCOPED_TRACE(c.name);
        // The reply is a temporary that lives until the comparison is done.
        EXPECT_EQ(echoedCodeOf(*c.make("E00700")), "E00700");
        EXPECT_EQ(echoedCodeOf(*c.make(std::nullopt)), "");
    }
}

}  // namespace
}  // namespace kq
