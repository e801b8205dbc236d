#include "ChartMarketTest.h"
#include "features/chart/core/KQHisOLDayPager.h"
#include "features/chart/core/KlineItemMultipleFS.h"
#include "features/chart/ui/KQHisOLKlineViewController.h"
#include "features/chart/ui/KlineView.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "localmarket/ChartHistoryFiles.h"
#include "localmarket/FileDesk.h"
#include "localmarket/HistoryDesk.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/WireCodes.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/service/QuoteChannels.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "peers/FrameBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QLabel>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// The several-days chart against the local market's history desk: a stock, the Hang Seng index and a stock
// viewed before it each chart as many days as asked, one date a day.
class SeveralDaysMarketTest : public ChartMarketTest {
protected:
    SeveralDaysMarketTest() : ChartMarketTest("days", 20s, History::Read) {}

    void prepareUniverse(localmarket::SecurityUniverse& universe) override {
        localmarket::KeyFigureSecurities::addTo(universe);
    }
    void connectMarkets() override { m_group = setHongKongMarket(); }
    void endScreens() override { m_chart.reset(); }

    // The minute history this test serves in place of the desk's: `days` dates with their bar times, each
    // bar at 10.0 + its minute's share of a tenth; `claimedDays` and a cut at `cutAt` bytes of the body make
    // it hostile.
    struct Served {
        std::vector<std::pair<int32_t, std::vector<uint16_t>>> days;
        std::optional<int32_t> claimedDays;
        std::optional<size_t> cutAt;
        std::optional<std::string> code;  // the code the reply names, when not the one asked for
    };
    void serveMinutes(Served served) {
        peers::MarketDataPeer::Reaction reaction;
        reaction.merge = true;
        reaction.responder = [this, served](const peers::MarketDataPeer::Frame& frame) {
            const std::string code(reinterpret_cast<const char*>(frame.body.data()),
                                   strnlen(reinterpret_cast<const char*>(frame.body.data()),
                                           std::min(frame.body.size(), localmarket::kCodeWidth)));
            peers::FrameBuilder body(localmarket::HistoryDesk::kTypeMinuteReply);
            body.i32(served.claimedDays.value_or(static_cast<int32_t>(served.days.size())));
            for (const auto& [date, times] : served.days) {
                body.i32(date).i32(static_cast<int32_t>(times.size()));
                for (const uint16_t time : times) {
                    const float price = 10.0f + static_cast<float>(time % 100) / 1000;
                    body.u16(time).f32(price).f32(price).f32(price).f32(price).i32(100).f32(price * 100);
                }
            }
            Bytes days = body.build();
            days.erase(days.begin(), days.begin() + peers::FrameBuilder::kHeadSize);
            if (served.cutAt && *served.cutAt < days.size()) days.resize(*served.cutAt);
            peers::FrameBuilder reply(localmarket::HistoryDesk::kTypeMinuteReply);
            reply.fixedText(served.code.value_or(code), localmarket::kCodeWidth)
                .i32(localmarket::HistoryDesk::kPriceType)
                .i32(1)
                .bytes(Bytes(17, 0))
                .u32(0)
                .u8(1)
                .bytes(days);
            ++m_minuteReplies;
            return std::vector<Bytes>{reply.build()};
        };
        m_server->peer().on(localmarket::HistoryDesk::kTypeMinuteRequest, std::move(reaction));
    }
    // The dates the chart shows, once it shows `days` of them (or what it shows at the deadline).
    std::set<int32_t> datesCharted(const std::string& code, int days) {
        m_chart->setStock(code);
        std::set<int32_t> dates;
        const auto read = [&] {
            dates.clear();
            const auto* several = dynamic_cast<const KlineItemMultipleFS*>(m_chart->item().get());
            if (!several || !several->fsDatas()) return false;
            if (several->timeObjects().size() != several->fsDatas()->size()) return false;
            for (const auto& day : *several->fsDatas()) {
                if (!day.empty()) dates.insert(day.front().date());
            }
            return dates.size() >= static_cast<size_t>(days);
        };
        pumpUntil(read);
        return dates;
    }
    // The local market's grey-market settings of today, as the terminal keeps its copy.
    bool loadGreyMarketDay() {
        const auto path = FileManager::getFilePathWithFileName(kDataFileDarkpool);
        const auto ini =
            TextCodec::encode(localmarket::ChartHistoryFiles::darkPoolIni(m_today), TextEncoding::GB18030);
        const auto market = m_group->findMarketWithType('E');
        if (!path || !ini || !market) return false;
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
        if (!AtomicFile::write(*path, *ini)) return false;
        market->loadDarkPool(*m_manager->referenceTables().securities);
        return true;
    }

    std::unique_ptr<TimeSharingViewController> m_chart;
    std::atomic<int> m_minuteReplies{0};
    std::shared_ptr<CMarketGroup> m_group;
};

// A chart follows the market only while on screen.
TEST_F(SeveralDaysMarketTest, ReadsLiveOnlyWhileOnScreen) {
    m_chart = std::make_unique<TimeSharingViewController>(m_manager, AppUser::defaultUser());
    m_chart->view()->resize(900, 500);
    m_chart->setStock("E00700");
    EXPECT_FALSE(m_chart->isReadingLive()) << "never shown";
    m_chart->view()->show();
    EXPECT_TRUE(m_chart->isReadingLive());
    m_chart->view()->hide();
    EXPECT_FALSE(m_chart->isReadingLive());
    m_chart->view()->show();
    EXPECT_TRUE(m_chart->isReadingLive());
}

// Shown, five days are read again when the minute history the first read asked for comes in and for trades
// of the security, never for a still market; hidden, the chart follows nothing.
TEST_F(SeveralDaysMarketTest, AShownChartReadsForItsHistoryAndTradesOnly) {
    ASSERT_TRUE(watchTradesOf("E00700"));
    m_chart = std::make_unique<TimeSharingViewController>(m_manager, AppUser::defaultUser());
    int loaded = 0;
    QObject::connect(m_chart.get(), &TimeSharingViewController::dayLoaded, [&loaded](int) { ++loaded; });
    m_chart->setDayCount(5);
    m_chart->view()->resize(900, 500);
    m_chart->view()->show();
    m_chart->setStock("E00700");
    ASSERT_TRUE(pumpUntil([&] {
        const auto* several = dynamic_cast<const KlineItemMultipleFS*>(m_chart->item().get());
        return several && several->fsDatas() && several->fsDatas()->size() == 5 && loaded >= 2 &&
               !m_chart->isReading();
    })) << "the reply of the history asked for was not read";

    const uint64_t heardBefore = m_chart->liveQuotes().updatesHeard();
    const auto sender = std::make_shared<int>(0);
    sendQuoteChannels(m_manager, {"E00700"}, true, QuoteChannel::kLevel10, sender);
    ASSERT_TRUE(pumpUntil([&] { return m_chart->liveQuotes().updatesHeard() > heardBefore; }));
    runFor(300ms);
    const int readsStill = m_chart->cacheReads();
    // Longer than the once-a-second read this chart used to make.
    runFor(1500ms);
    EXPECT_EQ(m_chart->cacheReads(), readsStill) << "a still market was read again";

    const uint64_t trades = tradeWatched(3);
    ASSERT_GT(trades, 0u);
    ASSERT_TRUE(pumpUntil([&] { return m_chart->cacheReads() > readsStill; })) << "a trade was not read";
    runFor(1000ms);  // the last of a burst is read once the throttle's interval is over
    ASSERT_TRUE(pumpUntil([&] { return !m_chart->isReading(); }));
    EXPECT_LE(static_cast<uint64_t>(m_chart->cacheReads() - readsStill), trades);

    m_chart->view()->hide();
    EXPECT_FALSE(m_chart->isReadingLive());
    const int readsHidden = m_chart->cacheReads();
    ASSERT_GT(tradeWatched(2), 0u);
    runFor(300ms);
    EXPECT_EQ(m_chart->cacheReads(), readsHidden) << "a hidden chart read for a trade";
    sendQuoteChannels(m_manager, {"E00700"}, false, QuoteChannel::kLevel10, sender);
}

TEST_F(SeveralDaysMarketTest, FiveDaysOfAStockTheIndexAndAStockSeenBefore) {
    m_chart = std::make_unique<TimeSharingViewController>(m_manager, AppUser::defaultUser());
    m_chart->setDayCount(5);
    m_chart->view()->resize(900, 500);
    m_chart->view()->show();
    for (const char* code : {"E00700", "E00001", "EHSI", "E00700"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(datesCharted(code, 5).size(), 5u);
    }
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

std::vector<uint16_t> sessionMinutes(bool reversed = false) {
    std::vector<uint16_t> times;
    for (int t = 9 * 60 + 30; t <= 16 * 60; ++t) {
        if (t > 12 * 60 && t < 13 * 60) continue;
        times.push_back(static_cast<uint16_t>(t / 60 * 100 + t % 60));
    }
    if (reversed) std::reverse(times.begin(), times.end());
    return times;
}

// Replies that are cut, that claim more days or bars than they carry, that list their days and minutes out
// of order, or that name another code: the chart never shows a part of a day, a day out of its place or
// another security's days, and the link serves the next security whole.
TEST_F(SeveralDaysMarketTest, HostileMinuteRepliesChartOnlyWholeDaysInOrder) {
    m_chart = std::make_unique<TimeSharingViewController>(m_manager, AppUser::defaultUser());
    m_chart->setDayCount(5);
    m_chart->view()->resize(900, 500);
    m_chart->view()->show();
    const auto ordered = [] {
        std::vector<std::pair<int32_t, std::vector<uint16_t>>> days;
        for (const int32_t date : {20261214, 20261215, 20261216, 20261217, 20261218})
            days.push_back({date, sessionMinutes()});
        return days;
    }();
    struct Case {
        const char* name;
        const char* code;
        Served served;
        size_t days;  // charted in the end
    };
    auto shuffled = ordered;
    std::swap(shuffled[0], shuffled[3]);
    std::swap(shuffled[1], shuffled[4]);
    for (auto& [date, times] : shuffled)
        times = sessionMinutes(date % 2 == 0);
    const std::vector<Case> cases = {
        {"cut inside the third day",
         "E00001",
         {ordered, std::nullopt, 4 + 2 * (8 + 332 * 26) + 8 + 100 * 26, std::nullopt},
         0},
        {"more days claimed than carried", "E00005", {ordered, 0x7fffffff, std::nullopt, std::nullopt}, 0},
        {"a day claiming more bars than the reply",
         "E00002",
         {{{20261218, sessionMinutes()}}, 1, 4 + 4, std::nullopt},
         0},
        {"days and minutes out of order", "E00003", {shuffled, std::nullopt, std::nullopt, std::nullopt}, 5},
        {"a reply naming another code", "E00004", {ordered, std::nullopt, std::nullopt, "E00006"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveMinutes(c.served);
        const int before = m_minuteReplies;
        m_chart->setStock(c.code);
        ASSERT_TRUE(pumpUntil([&] { return m_minuteReplies > before; }));
        // The pushes of a channel opened now come after the reply on the link: once one is heard, the
        // terminal has taken the reply (or thrown it away), and a read from then on shows what it left.
        const uint64_t heard = m_chart->liveQuotes().updatesHeard();
        const auto sender = std::make_shared<int>(0);
        sendQuoteChannels(m_manager, {c.code}, true, QuoteChannel::kLevel10, sender);
        ASSERT_TRUE(pumpUntil([&] { return m_chart->liveQuotes().updatesHeard() > heard; }));
        const int readsBefore = m_chart->cacheReads();
        m_chart->refresh();
        ASSERT_TRUE(pumpUntil([&] { return m_chart->cacheReads() > readsBefore && !m_chart->isReading(); }));
        sendQuoteChannels(m_manager, {c.code}, false, QuoteChannel::kLevel10, sender);
        const auto* several = dynamic_cast<const KlineItemMultipleFS*>(m_chart->item().get());
        ASSERT_NE(several, nullptr);
        const size_t charted = several->fsDatas() ? several->fsDatas()->size() : 0;
        EXPECT_EQ(charted, c.days);
        int32_t previousDate = 0;
        for (size_t d = 0; d < charted; ++d) {
            const auto& day = (*several->fsDatas())[d];
            ASSERT_EQ(day.size(), sessionMinutes().size()) << "a whole day";
            EXPECT_GT(day.front().date(), previousDate) << "days in date order";
            previousDate = day.front().date();
            EXPECT_TRUE(std::is_sorted(day.begin(), day.end(), [](const auto& a, const auto& b) {
                return a.time() < b.time();
            })) << "minutes in time order";
        }
        if (charted > 0) {
            EXPECT_EQ(several->timeObjects().size(), charted) << "each day has its sessions";
        }
    }
    // The desk's own history again: the link took no harm.
    m_server->peer().on(localmarket::HistoryDesk::kTypeMinuteRequest, [this] {
        peers::MarketDataPeer::Reaction reaction;
        reaction.merge = true;
        reaction.responder = [this](const peers::MarketDataPeer::Frame& frame) {
            return m_quotes->history().answer(frame.type, frame.wire);
        };
        return reaction;
    }());
    EXPECT_EQ(datesCharted("E00700", 5).size(), 5u);
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// The local market's grey-market day of 08017, through the terminal's copy of its grey-market settings:
// before the venue opens, the full chart screen shows the grey-market caption with the venue's hours; a
// security without a grey-market day today shows none.
TEST_F(SeveralDaysMarketTest, TheGreyMarketDayOf08017ShowsItsSignOnTheChart) {
    ASSERT_TRUE(loadGreyMarketDay());
    const std::string code(localmarket::ChartHistoryFiles::kGreyMarketCode);
    const auto pool = m_manager->cache()->darkPoolWithStockCode(code);
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->isDarkPoolToday(code, m_manager->cache()->marketDateWithStockCode(code)));
    EXPECT_EQ(pool->getStringOpenTime(code), "16:15-18:30");

    KlineViewController& screen = openChartScreen(code, nullptr);
    ASSERT_NE(screen.currentKlineView(), nullptr);
    EXPECT_TRUE(pumpUntil([&] { return screen.currentKlineView()->isAnPanShown(); }));
    screen.setStock("E00700");
    EXPECT_FALSE(screen.currentKlineView()->isAnPanShown()) << "a change of security takes the sign away";
}

// A time-sharing chart that stands alone (the trading window's) signs 08017's grey-market day, which has no
// minutes of its own to draw; under the full chart screen the screen signs it, so the chart alone does not.
TEST_F(SeveralDaysMarketTest, AChartStandingAloneSignsTheGreyMarketDay) {
    ASSERT_TRUE(loadGreyMarketDay());
    const std::string code(localmarket::ChartHistoryFiles::kGreyMarketCode);
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone);
        m_chart = std::make_unique<TimeSharingViewController>(m_manager, AppUser::defaultUser());
        m_chart->setShowsGreyMarketSign(alone);
        m_chart->view()->resize(400, 300);
        m_chart->setStock(code);
        EXPECT_EQ(m_chart->klineView()->isAnPanShown(), alone);
        m_chart->setStock("E00700");
        EXPECT_FALSE(m_chart->klineView()->isAnPanShown()) << "a stock without a grey-market day";
    }
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// The day viewer's tick files as the real download path brings them from the local market: a whole file
// charts its day; a file with another tag, one cut between its records, and a reply that brings another
// code's file in place of the one asked for all end in the viewer's empty-day notice, with no failure
// prompt and nothing charted.
TEST_F(SeveralDaysMarketTest, HostileTickFilesEndInTheDayViewersEmptyNotice) {
    const int32_t day = localmarket::DataRootWriter::weekdaysBefore(m_today, 2);
    const auto serverFile = [&](const std::string& code) {
        return m_dir / "root" / localmarket::ChartHistoryFiles::tickFilePath(*m_universe->find(code), day);
    };
    const auto wholeFile = [] {
        return localmarket::ChartHistoryFiles::tickFile(0, 10.0f, 10.6f, 9.8f, 10.2f, 120000);
    };
    struct Case {
        const char* name;
        const char* code;
        std::function<Bytes()> file;  // what the server holds for the code
        const char* servedInstead;    // the code whose file the server sends instead, or null
        bool charted;
    };
    const std::vector<Case> cases = {
        {"a whole file", "E00700", wholeFile, nullptr, true},
        {"another tag", "E00005",
         [&] {
             Bytes bytes = wholeFile();
             bytes[0] = 'T' + 1;
             return bytes;
         },
         nullptr, false},
        {"cut between its records", "E00001",
         [&] {
             Bytes bytes = wholeFile();
             bytes.resize(bytes.size() - 11);
             return bytes;
         },
         nullptr, false},
        {"another code's file", "E00002", wholeFile, "E00003", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(serverFile(c.code).parent_path());
        ASSERT_TRUE(AtomicFile::write(serverFile(c.code), c.file()));
        if (c.servedInstead) {
            std::filesystem::create_directories(serverFile(c.servedInstead).parent_path());
            ASSERT_TRUE(AtomicFile::write(serverFile(c.servedInstead), wholeFile()));
            const std::string asked =
                localmarket::ChartHistoryFiles::tickFilePath(*m_universe->find(c.code), day)
                    .filename()
                    .string();
            const std::string instead =
                localmarket::ChartHistoryFiles::tickFilePath(*m_universe->find(c.servedInstead), day)
                    .string();
            peers::MarketDataPeer::Reaction reaction;
            reaction.merge = true;
            reaction.responder = [this, asked, instead](const peers::MarketDataPeer::Frame& frame) {
                const std::string wire(frame.wire.begin(), frame.wire.end());
                if (wire.find(asked) == std::string::npos) return m_server->fileDesk().answer(frame.wire);
                std::string name = instead;
                std::replace(name.begin(), name.end(), '/', '\\');
                return m_server->fileDesk().answer(VEZFileWithTimeRequest(name).toData());
            };
            m_server->peer().on(localmarket::FileDesk::kTypeRequest, std::move(reaction));
        }
        auto pager = KQHisOLDayPager::open({{day, 10.2f, 10.0f}}, 0);
        ASSERT_TRUE(pager);
        KQHisOLKlineViewController viewer(*pager, c.code, m_manager, AppSetting::defaultSetting());
        viewer.setToday([this] { return m_today; });
        viewer.view()->resize(760, 480);
        ASSERT_TRUE(pumpUntil([&] { return !viewer.isLoading(); }));
        EXPECT_FALSE(viewer.failureShown());
        EXPECT_EQ(viewer.minuteCount() > 0, c.charted);
        EXPECT_EQ(viewer.emptyNotice()->isHidden(), c.charted);
        if (!c.charted) {
            EXPECT_EQ(viewer.emptyNotice()->text().toStdString(), "暂无数据");
        }
    }
}

}  // namespace
}  // namespace kq::test
