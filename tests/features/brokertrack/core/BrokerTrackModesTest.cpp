/*
 * Pins down how a stock code, a broker name and an all-brokers flag choose a tracking mode, and
 * which ordered steps the container state emits when that choice changes. The first test checks
 * the plain mapping. The other two drive one BrokerTrackContainerState through a series of calls,
 * so each expectation rests on what the earlier calls left behind. Step lists are compared whole:
 * an extra, missing or reordered step fails.
 */
#include "features/brokertrack/core/BrokerTrackModes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using StepKind = BrokerTrackStep::Kind;
using Steps = std::vector<BrokerTrackStep>;

TEST(BrokerTrackModeTest, ExactlyThreeCombinationsAreTaken) {
    struct Case {
        std::optional<std::string> code;
        std::optional<std::string> broker;
        bool all;
        BrokerTrackMode mode;
    };
    // An absent code and an empty one count alike. An absent broker does for all brokers when the
    // flag is set, but an empty broker with the flag clear gives None even beside a valid stock.
    const std::vector<Case> cases = {
        {"E00700", "所有券商", true, BrokerTrackMode::BrokersOfStock},
        {"E00700", std::nullopt, true, BrokerTrackMode::BrokersOfStock},
        {"", "中海", false, BrokerTrackMode::StocksOfBroker},
        {std::nullopt, "中海", false, BrokerTrackMode::StocksOfBroker},
        {"E00700", "中海", false, BrokerTrackMode::BrokerInStock},
        {"", "所有券商", true, BrokerTrackMode::None},
        {std::nullopt, std::nullopt, true, BrokerTrackMode::None},
        {"", "", false, BrokerTrackMode::None},
        {"E00700", "", false, BrokerTrackMode::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brokerTrackModeOf(c.code, c.broker, c.all), c.mode)
            << c.code.value_or("(none)") << " " << c.broker.value_or("(none)") << " " << c.all;
    }
}

TEST(BrokerTrackContainerTest, ThePreviousStockChannelClosesFirst) {
    BrokerTrackContainerState state;
    EXPECT_EQ(state.onItemChanged("E00700", "所有券商", true), (Steps{{StepKind::RequestTicks, "E00700"},
                                                                      {StepKind::RequestReport, "E00700"},
                                                                      {StepKind::OpenChannel, "E00700"},
                                                                      {StepKind::ForwardChildren, ""},
                                                                      {StepKind::ShowTopTen, ""}}));
    // The close names the old code, E00700, while the requests and the open carry E00005, so the
    // previous stock has to be read before the new one replaces it.
    EXPECT_EQ(state.onItemChanged("E00005", "所有券商", true), (Steps{{StepKind::CloseChannel, "E00700"},
                                                                      {StepKind::RequestTicks, "E00005"},
                                                                      {StepKind::RequestReport, "E00005"},
                                                                      {StepKind::OpenChannel, "E00005"},
                                                                      {StepKind::ForwardChildren, ""},
                                                                      {StepKind::ShowTopTen, ""}}));
    // A broker without a stock: the stock's channel goes, none opens, the top ten stays.
    EXPECT_EQ(state.onItemChanged("", "中海", false), (Steps{{StepKind::CloseChannel, "E00005"},
                                                             {StepKind::ForwardChildren, ""},
                                                             {StepKind::ShowTopTen, ""}}));
    // No close is due here, since the broker-only search before it already closed E00005 and
    // opened nothing. One broker in one stock asks for no ticks or report.
    EXPECT_EQ(state.onItemChanged("E00700", "中海", false),
              (Steps{{StepKind::ForwardChildren, ""}, {StepKind::HideTopTen, ""}}));
    // Not taken: all brokers without a stock leaves everything as it was.
    EXPECT_EQ(state.onItemChanged("", "所有券商", true), Steps{});
    // The refused call must not have stored any of its arguments, not even the flag it passed as
    // true.
    EXPECT_EQ(state.mStockCode(), "E00700");
    EXPECT_EQ(state.mbrokerCode(), "中海");
    EXPECT_FALSE(state.mAll());
    EXPECT_EQ(state.mode(), BrokerTrackMode::BrokerInStock);
}

TEST(BrokerTrackContainerTest, ReturningReplaysTheSearchLeavingCloses) {
    BrokerTrackContainerState state;
    EXPECT_EQ(state.stop(), Steps{});
    EXPECT_EQ(state.replay(), Steps{});
    state.onItemChanged("E00700", "所有券商", true);
    EXPECT_EQ(state.stop(), (Steps{{StepKind::CloseChannel, "E00700"}}));
    // The replay begins with a close although stop() has just emitted one: the steps are those of
    // a change from E00700 to itself, so stop() must keep the remembered search.
    EXPECT_EQ(state.replay(), (Steps{{StepKind::CloseChannel, "E00700"},
                                     {StepKind::RequestTicks, "E00700"},
                                     {StepKind::RequestReport, "E00700"},
                                     {StepKind::OpenChannel, "E00700"},
                                     {StepKind::ForwardChildren, ""},
                                     {StepKind::ShowTopTen, ""}}));
    EXPECT_TRUE(state.isCurrentStock("E00700"));
    EXPECT_FALSE(state.isCurrentStock("E00005"));
    state.onItemChanged("", "中海", false);
    // The empty code left by a broker-only search is no current stock, even when compared with
    // another empty code.
    EXPECT_FALSE(state.isCurrentStock(""));
}

}  // namespace
}  // namespace kq
