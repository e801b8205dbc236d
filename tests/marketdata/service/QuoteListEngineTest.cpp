#include "marketdata/quotes/QuoteListEngine.h"

#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/records/SnapShotInternet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

constexpr int16_t kChannel = 8;
constexpr int16_t kKind = VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType;

// An engine over a real router, recording the channel requests it queues ("+code" opens, "-code" closes)
// and the codes whose pushes reached the list.
struct EngineFixture {
    std::shared_ptr<QuoteRouter> router = std::make_shared<QuoteRouter>();
    std::vector<std::string> sent;
    std::vector<std::string> heard;
    QuoteListEngine engine{
        kChannel, {kKind}, [this](const QuoteUpdate& update) { heard.push_back(update.code); }};

    EngineFixture() {
        QuoteListEngine::Ports ports;
        ports.holdChannel = [this](const std::string& code, int16_t channel) {
            EXPECT_EQ(channel, kChannel);
            sent.push_back("+" + code);
            return KQSubscription([this, code] { sent.push_back("-" + code); });
        };
        ports.subscribeQuotes = [this](QuoteListEngine::Codes codes, std::vector<int16_t> kinds,
                                       QuoteHandler handler) {
            return router->subscribe(std::move(codes), std::move(kinds), std::move(handler));
        };
        engine.setPorts(std::move(ports));
    }

    void push(const std::string& code) {
        QuoteUpdate update;
        update.kind = kKind;
        update.code = code;
        router->route(update);
    }
    std::vector<std::string> takeSent() { return std::exchange(sent, {}); }
};

TEST(QuoteListEngineTest, ChannelsFollowTheViewByDifferenceEachCodeOnce) {
    EngineFixture f;
    f.engine.followVisibleCodes({"E00001", "E00002", "E00001"});
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{"+E00001", "+E00002"}));
    // Closes go before opens; a code still in view is neither closed nor opened again.
    f.engine.followVisibleCodes({"E00002", "E00003"});
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{"-E00001", "+E00003"}));
    // A view without codes (rows not laid out yet) keeps what is open.
    f.engine.followVisibleCodes({});
    EXPECT_TRUE(f.takeSent().empty());
    EXPECT_EQ(f.engine.channelCodes(), (QuoteListEngine::Codes{"E00002", "E00003"}));
    f.engine.closeAllChannels();
    EXPECT_EQ(f.takeSent(), (std::vector<std::string>{"-E00002", "-E00003"}));
    f.engine.closeAllChannels();
    EXPECT_TRUE(f.takeSent().empty());
}

// An engine that goes without closing gives back what it held, each code once: no channel outlives its list.
TEST(QuoteListEngineTest, AnEngineThatGoesGivesBackEachChannelOnce) {
    std::vector<std::string> sent;
    {
        QuoteListEngine engine(kChannel, {kKind}, nullptr);
        QuoteListEngine::Ports ports;
        ports.holdChannel = [&sent](const std::string& code, int16_t) {
            sent.push_back("+" + code);
            return KQSubscription([&sent, code] { sent.push_back("-" + code); });
        };
        engine.setPorts(std::move(ports));
        engine.followVisibleCodes({"E00001", "E00002"});
        engine.followVisibleCodes({"E00002", "E00003"});
        EXPECT_EQ(sent, (std::vector<std::string>{"+E00001", "+E00002", "-E00001", "+E00003"}));
        sent.clear();
    }
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"-E00002", "-E00003"}));
}

TEST(QuoteListEngineTest, PushesReachTheListOnlyWhileShownForItsOpenChannels) {
    EngineFixture f;
    f.engine.followVisibleCodes({"E00001", "E00002"});
    f.push("E00001");
    EXPECT_TRUE(f.heard.empty()) << "not shown yet";
    f.engine.setListening(true);
    f.push("E00001");
    f.push("E00009");
    EXPECT_EQ(f.heard, (std::vector<std::string>{"E00001"}));
    f.engine.followVisibleCodes({"E00002"});
    f.push("E00001");
    f.push("E00002");
    EXPECT_EQ(f.heard, (std::vector<std::string>{"E00001", "E00002"}));
    f.engine.setListening(false);
    f.push("E00002");
    EXPECT_EQ(f.heard.size(), 2u);
    EXPECT_EQ(f.router->count(), 0u);
}

TEST(QuoteListEngineTest, AColumnResumesTheDirectionItWasLastSortedIn) {
    QuoteListEngine engine(kChannel, {kKind}, nullptr);
    engine.resetSort(false);
    EXPECT_FALSE(engine.clickColumn("id"));
    EXPECT_TRUE(engine.sortColumn().empty());
    struct Step {
        const char* column;
        bool ascending;
    };
    // A column never sorted starts descending; a second click turns it; coming back resumes its direction.
    const Step steps[] = {
        {"nowprice", false}, {"nowprice", true}, {"zl", false}, {"nowprice", true}, {"nowprice", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.column);
        EXPECT_TRUE(engine.clickColumn(step.column));
        EXPECT_EQ(engine.sortColumn(), step.column);
        EXPECT_EQ(engine.isASC(), step.ascending);
    }
}

TEST(QuoteListEngineTest, APageFillsItsRowsAndFlashesOnlyRowsThatHadAPrice) {
    const auto row = [](float price) {
        auto record = std::make_shared<SnapShotInternet>();
        record->setNominal(price);
        return record;
    };
    QuoteListEngine::Rows rows = {row(0), row(10), row(10), row(10)};
    rows[0]->setItemCode("E00001");
    QuoteListEngine::Rows page = {row(5), row(11), row(9)};
    page[0]->setItemCode("E00002");
    page[1]->setItemCode("E00003");
    EXPECT_TRUE(QuoteListEngine::fillPage(rows, page, 0));
    EXPECT_EQ(rows[0]->itemCode(), "E00002");
    EXPECT_EQ(rows[0]->rise(), 0);
    EXPECT_EQ(rows[1]->rise(), 1);
    EXPECT_EQ(rows[2]->rise(), -1);
    EXPECT_FLOAT_EQ(rows[2]->nominal(), 9);
    // A page past the rows fills those it reaches and says so.
    EXPECT_FALSE(QuoteListEngine::fillPage(rows, page, 2));
    EXPECT_EQ(rows[3]->itemCode(), "E00003");
    EXPECT_FALSE(QuoteListEngine::fillPage(rows, page, -1));
    EXPECT_EQ(QuoteListEngine::codesInRange(rows, 0, 2), (QuoteListEngine::Codes{"E00002", "E00003"}));
    for (const auto& [location, length] : std::vector<std::pair<int64_t, int64_t>>{
             {0, 0}, {-1, 2}, {3, 2}, {4, 1}, {std::numeric_limits<int64_t>::max(), 1}}) {
        EXPECT_TRUE(QuoteListEngine::codesInRange(rows, location, length).empty())
            << location << "+" << length;
    }
}

}  // namespace
}  // namespace kq
