/*
 * Feeds alerts to the radar engine and watches what comes out: the ticks its delegate receives,
 * the tones it plays and the channel requests it sends. Alerts enter either straight through
 * ProcNewData or as replies delivered by the recording manager once the engine is started. The
 * engine keeps an alert by its security kind and signal bits, hands it to the delegate and counts
 * runs of one direction towards a tone. Link and reset notifications are posted by hand to show
 * when the channel is opened and closed.
 */
#include "features/radar/core/KQRadarManager.h"

#include "../../mainpane/core/PaneTestSupport.h"
#include "features/radar/core/SystemSound.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "peers/FrameBuilder.h"
#include "platform/NotificationCenter.h"
#include "support/ServicePort.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::pane::RecordingManager;

// Counts plays instead of sounding, so a tone shows as a rise in played.
class CountingSound : public SystemSound {
public:
    void play() override { ++played; }
    int played = 0;
};

// Keeps the shared pointers as received, which lets a test compare object identity as well as
// content.
class Collector : public KQRadarManagerDelegate {
public:
    void onReceiveNewRadarInfo(const std::shared_ptr<ItemTradeTick>& tick) override { ticks.push_back(tick); }
    std::vector<std::shared_ptr<ItemTradeTick>> ticks;
};

// The kind is a set of signal bits, so 9 means signals 1 and 8 together. The flag is -1 for a buy
// and 1 for a sell; other values are neutral.
std::shared_ptr<ItemTradeTick> alertOf(const std::string& code, int32_t kind, int16_t flag = 0) {
    auto tick = std::make_shared<ItemTradeTick>();
    tick->setItemCode(code);
    tick->setTickId(kind);
    tick->setInOutFlag(flag);
    return tick;
}

// One pushed 11015 with the 35-byte record, laid out from its byte table.
Bytes pushOf(const std::string& code, uint16_t kind, int8_t flag) {
    std::string field = code;
    // The code takes a fixed 11 bytes, padded with zeros, so the fields behind it keep their
    // offsets: 4 + 2 + 11 + 1 + 4 + 4 + 4 + 2 + 1 + 2 = 35 bytes.
    field.resize(11, '\0');
    return peers::FrameBuilder(VEZItemTodayTradeTicksExtResponse::kPushType)
        .i32(20261219)
        .u16(17000)
        .bytes(ByteView(reinterpret_cast<const uint8_t*>(field.data()), field.size()))
        .u8('U')
        .f32(380.2f)
        .i32(4000)
        .f32(1520800.0f)
        .u16(kind)
        .u8(static_cast<uint8_t>(flag))
        .u16(1234)
        .build();
}

class KQRadarManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lookup gives the engine a security's kind by its code. An unknown code answers 0,
        // which is neither 'A' nor 'F', so its alerts are dropped.
        m_engine = KQRadarManager::create(m_port, [this](const std::string& code) {
            const auto found = m_types.find(code);
            return found == m_types.end() ? uint8_t{0} : found->second;
        });
        m_engine->setSound(m_sound);
        // Passed as a plain pointer, so the fixture has to keep the center alive while the engine
        // uses it.
        m_engine->setNotificationCenter(m_center.get());
        m_engine->setDelegate(m_collector);
    }
    // Runs after tests that have already stopped the engine too; a repeated stop sends nothing
    // more.
    void TearDown() override { m_engine->stop(); }

    // Reduces the sent requests to signed codes in sending order: a non-zero action on "E" becomes
    // "+E", a zero action "-E". Requests of other classes are skipped by the cast, and each
    // channel request must be of type 7.
    std::vector<std::string> radarChannels() const {
        std::vector<std::string> out;
        for (const auto& one : m_manager->sent) {
            if (auto request = std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(one.request)) {
                EXPECT_EQ(request->channelType(), 7);
                out.push_back((request->actionType() ? "+" : "-") + one.code);
            }
        }
        return out;
    }
    // Feeds flags -1/0/+1 as kept alerts and answers the alert numbers (from 1) at which a tone sounded.
    std::vector<int> tonesFor(const std::vector<int16_t>& flags) {
        // Only the numbering starts again with each call; the engine keeps its run, so a second
        // call continues the first one's count.
        std::vector<int> at;
        for (size_t i = 0; i < flags.size(); ++i) {
            const int before = m_sound->played;
            m_engine->ProcNewData(alertOf("E00700", 1, flags[i]));
            if (m_sound->played != before) {
                at.push_back(static_cast<int>(i) + 1);
            }
        }
        return at;
    }

    // The order of these members matters: the port is built from the manager, and the engine comes
    // last so that it is destroyed before the center and the type map it refers to.
    std::shared_ptr<RecordingManager> m_manager = std::make_shared<RecordingManager>();
    std::shared_ptr<MarketDataPort> m_port = std::make_shared<test::ServicePort>(m_manager);
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<CountingSound> m_sound = std::make_shared<CountingSound>();
    std::shared_ptr<Collector> m_collector = std::make_shared<Collector>();
    std::map<std::string, uint8_t> m_types{{"E00700", 'A'}, {"EHIFC", 'F'}, {"EHSI", 'I'}, {"E13579", 'W'}};
    std::shared_ptr<KQRadarManager> m_engine;
};

TEST_F(KQRadarManagerTest, ANewEngineKeepsBothKindsOfAllFourSignalsSilently) {
    EXPECT_EQ(m_engine->secType(), 5);
    EXPECT_EQ(m_engine->filterIndex(), 15);
    EXPECT_EQ(m_engine->soundFrequency(), 0);
    // Two codes times four kinds make the eight alerts expected below. All are buys, one long run,
    // yet with a frequency of 0 none of them sounds.
    for (const int kind : {1, 2, 4, 8}) {
        m_engine->ProcNewData(alertOf("E00700", kind, -1));
        m_engine->ProcNewData(alertOf("EHIFC", kind, -1));
    }
    EXPECT_EQ(m_collector->ticks.size(), 8u);
    EXPECT_EQ(m_sound->played, 0);
}

// An alert is kept when its kind shares a bit with the filter and its security kind is selected.
// Kind 24 passes filter 8, since 24 is 16 + 8, but kind 48 shares nothing with 15. Selection 1
// keeps 'A', 4 keeps 'F' and 5 keeps both; other security kinds are dropped even at 5.
TEST_F(KQRadarManagerTest, FilterByKindBitsSecurityKindAndCode) {
    const struct {
        const char* code;
        int32_t kind;
        uint16_t filter;
        int64_t secType;
        bool kept;
    } cases[] = {
        {"E00700", 4, 15, 5, true},  {"E00700", 4, 5, 5, true},    {"E00700", 4, 4, 5, true},
        {"E00700", 4, 11, 5, false}, {"E00700", 4, 3, 5, false},   {"E00700", 4, 0, 5, false},
        {"E00700", 2, 13, 5, false}, {"E00700", 16, 15, 5, false}, {"E00700", 16, 31, 5, true},
        {"E00700", 9, 15, 5, true},  {"E00700", 0, 15, 5, false},  {"E00700", 1, 9, 5, true},
        {"E00700", 8, 9, 5, true},   {"EHIFC", 1, 15, 1, false},   {"EHIFC", 1, 15, 4, true},
        {"E00700", 1, 15, 4, false}, {"E00700", 1, 15, 1, true},   {"EHSI", 1, 15, 5, false},
        {"E13579", 1, 15, 5, false}, {"E99999", 1, 15, 5, false},  {"", 1, 15, 5, false},
        {"E00700", 24, 8, 5, true},  {"E00700", 48, 15, 5, false}, {"E00700", 65535, 1, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " kind " + std::to_string(c.kind) + " filter " +
                     std::to_string(c.filter) + " secType " + std::to_string(c.secType));
        // One engine and one collector serve all the cases, so what the last case kept is cleared
        // first.
        m_collector->ticks.clear();
        m_engine->setFilterIndex(c.filter);
        m_engine->setSecType(c.secType);
        const auto tick = alertOf(c.code, c.kind, -1);
        const auto inBefore = m_engine->inCount();
        m_engine->ProcNewData(tick);
        ASSERT_EQ(m_collector->ticks.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(m_collector->ticks.front(), tick);  // the same object, no copy
        } else {
            EXPECT_EQ(m_engine->inCount(), inBefore);  // a dropped alert touches no counter
        }
    }
    m_collector->ticks.clear();
    auto noCode = std::make_shared<ItemTradeTick>();
    noCode->setTickId(1);
    // An alert whose code was never set and a null alert are both dropped quietly.
    m_engine->ProcNewData(noCode);
    m_engine->ProcNewData(nullptr);
    EXPECT_TRUE(m_collector->ticks.empty());
}

// A tone sounds when the run reaches the threshold, and the run then starts from zero: six sells
// at threshold 3 sound at 3 and 6. An opposite flag ends the run, while a neutral one leaves it,
// so -1, 0, -1, -1 sounds at the fourth alert.
TEST_F(KQRadarManagerTest, RunsOfBuysOrSellsSoundOnEqualityWithTheThreshold) {
    const struct {
        const char* name;
        int64_t threshold;
        std::vector<int16_t> flags;
        std::vector<int> tones;
    } cases[] = {
        {"three buys", 3, {-1, -1, -1}, {3}},
        {"a sell breaks the run", 3, {-1, -1, 1, -1, -1, -1}, {6}},
        {"neutral neither extends nor ends", 3, {-1, 0, -1, -1}, {4}},
        {"three sells, then three more", 3, {1, 1, 1, 1, 1, 1}, {3, 6}},
        {"no threshold", 0, {-1, -1, -1, -1}, {}},
        {"negative threshold", -2, {1, 1, 1}, {}},
        {"other flags are neutral", 2, {-1, 5, -1}, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so that the run and the tone total start from zero; the
        // sound is shared and has its count reset below.
        m_engine = KQRadarManager::create(m_port, [](const std::string&) { return uint8_t{'A'}; });
        m_engine->setSound(m_sound);
        m_engine->setSoundFrequency(c.threshold);
        m_sound->played = 0;
        EXPECT_EQ(tonesFor(c.flags), c.tones);
        EXPECT_EQ(m_engine->soundTotalCount(), static_cast<int64_t>(c.tones.size()));
    }
}

// The comparison is for equality, not for "at least". Seven buys stand at 7 when the threshold
// falls to 5, and three more make 8, 9 and 10, so none sounds. A sell then clears the buys, and
// the next five reach 5 at the sixth alert, which puts the count back to 0.
TEST_F(KQRadarManagerTest, ALoweredThresholdWaitsForTheOppositeDirection) {
    m_engine->setSoundFrequency(10);
    EXPECT_TRUE(tonesFor({-1, -1, -1, -1, -1, -1, -1}).empty());
    EXPECT_EQ(m_engine->inCount(), 7);
    m_engine->setSoundFrequency(5);
    EXPECT_TRUE(tonesFor({-1, -1, -1}).empty());
    EXPECT_EQ(tonesFor({1, -1, -1, -1, -1, -1}), (std::vector<int>{6}));
    EXPECT_EQ(m_engine->inCount(), 0);
    EXPECT_EQ(m_engine->soundTotalCount(), 1);
    // The sound test plays without counting.
    m_engine->startWinPlayer();
    EXPECT_EQ(m_engine->soundTotalCount(), 1);
}

// The channel is held while started, once however often it starts; a log-in leaves it to the service, which
// holds it over the loss of the link; it is taken again at a reset, and closed once at the end.
TEST_F(KQRadarManagerTest, StartOpensOnceStopClosesItALogInLeavesItHeld) {
    // Before the start, a log-in must not open the channel.
    m_center->post(std::string(kNotificationDidReLogin));
    EXPECT_TRUE(radarChannels().empty());
    m_engine->start();
    m_engine->start();
    EXPECT_TRUE(m_engine->isWorking());
    EXPECT_EQ(m_manager->subscriberCount(), 1u);
    EXPECT_EQ(radarChannels(), (std::vector<std::string>{"+E"}));
    m_center->post(std::string(kNotificationDidDisconnect));
    m_center->post(std::string(kNotificationDidReLogin));
    EXPECT_EQ(radarChannels(), (std::vector<std::string>{"+E"}));
    // The pair of reset notifications closes the channel and takes it again, adding one "-E" and
    // one "+E"; the loss of the link and the log-in above added neither.
    m_center->post(std::string(kNotificationWillResetSystem));
    m_center->post(std::string(kNotificationDidResetSystem));
    EXPECT_EQ(radarChannels(), (std::vector<std::string>{"+E", "-E", "+E"}));
    m_engine->stop();
    m_engine->stop();
    EXPECT_FALSE(m_engine->isWorking());
    EXPECT_EQ(m_manager->subscriberCount(), 0u);
    m_center->post(std::string(kNotificationDidReLogin));
    // Two stops leave a single closing "-E", and a log-in after them opens nothing.
    EXPECT_EQ(radarChannels(), (std::vector<std::string>{"+E", "-E", "+E", "-E"}));
}

TEST_F(KQRadarManagerTest, AnEngineWithoutAPortIsRefused) {
    // A missing port is reported at creation by an exception, so the caller never gets an engine
    // that cannot subscribe.
    EXPECT_THROW(KQRadarManager::create(nullptr), std::invalid_argument);
}

TEST_F(KQRadarManagerTest, OnlyWholePushesOfTheFeedBecomeAlerts) {
    m_engine->start();
    const Bytes push = pushOf("E00700", 2, -1);
    // Every prefix of the push: only the whole one parses, and it alone is kept.
    for (size_t size = 0; size <= push.size(); ++size) {
        // A cut push gives a null reply and is never delivered; the loop includes the full size,
        // so its last round delivers the whole push.
        if (const auto reply =
                VEZItemTodayTradeTicksExtResponse::objectWithData(ByteView(push.data(), size))) {
            m_manager->deliver(reply);
        }
    }
    ASSERT_EQ(m_collector->ticks.size(), 1u);
    EXPECT_EQ(m_collector->ticks.front()->itemCode(), "E00700");
    EXPECT_EQ(m_collector->ticks.front()->tickId(), 2);
    EXPECT_EQ(m_collector->ticks.front()->inOutFlag(), -1);

    // The same tick in a reply of another type is ignored.
    for (const int16_t type : {VEZItemTodayTradeTicksExtResponse::kReplyType,
                               VEZItemTodayTradeTicksExtResponse::kSerialPushType}) {
        auto reply = std::make_shared<VEZItemTodayTradeTicksExtResponse>();
        reply->setType(type);
        // The alert itself would pass the filter, with a known 'A' code and kind 1, so only the
        // reply's type can be what drops it.
        reply->setTradeTicks({alertOf("E00700", 1, -1)});
        m_manager->deliver(reply);
    }
    // These pushes have the right type and fail on their content: an empty code, a code the lookup
    // does not know, and kind 16, which has no bit in the default filter of 15.
    for (const auto& [code, kind] :
         {std::pair<std::string, uint16_t>{"", 1}, {"E77777", 1}, {"E00700", 16}}) {
        m_manager->deliver(VEZItemTodayTradeTicksExtResponse::objectWithData(pushOf(code, kind, 1)));
    }
    // Still the single alert from the whole push: neither the other reply types nor the unfit
    // pushes added one.
    EXPECT_EQ(m_collector->ticks.size(), 1u);
}

}  // namespace
}  // namespace kq
