#include "features/stockdetail/core/AuctionPanelTexts.h"
#include "features/stockdetail/core/VCM_CASStrip.h"

#include "RecordingPort.h"
#include "StockDetailTestSupport.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/VEZ_SnapshotAfterHourTradeInfoResponse.h"
#include "peers/FrameBuilder.h"

#include <cstring>
#include <stdexcept>

namespace kq::test {
namespace {

using peers::FrameBuilder;

// Frames from the byte tables: the status lead (date, time, code) and each record's own fields.
FrameBuilder lead(int16_t type, const std::string& code) {
    FrameBuilder frame(type);
    frame.i32(20261218).u16(1000).fixedText(code, 11);
    return frame;
}

std::shared_ptr<VEZBaseResponse> session(int16_t type, const std::string& code, bool trigger, bool flag,
                                         char side = 'N') {
    auto frame = lead(type, code);
    frame.u8(flag ? 1 : 0)
        .u8(trigger ? 1 : 0)
        .f32(380.2f)
        .f32(361.2f)
        .f32(399.2f)
        .u8(static_cast<uint8_t>(side));
    frame.f64(12000);
    const Bytes wire = frame.build();
    if (type == RDSTTFRAME_DATA_CASResponse::kType) {
        return RDSTTFRAME_DATA_CASResponse::objectWithData(wire);
    }
    return RDSTTFRAME_DATA_POSResponse::objectWithData(wire);
}

std::shared_ptr<VEZBaseResponse> vcm(const std::string& code, bool trigger, int32_t start = 34200) {
    auto frame = lead(RDSTTFRAME_DATA_VCMResponse::kType, code);
    frame.u8(1).u8(trigger ? 1 : 0).i32(start).i32(start + 300).f32(250.4f).f32(225.4f).f32(275.4f);
    return RDSTTFRAME_DATA_VCMResponse::objectWithData(frame.build());
}

std::shared_ptr<VEZBaseResponse> iep(const std::string& code, bool trigger) {
    auto frame = lead(RDSTTFRAME_DATA_IEPVResponse::kType, code);
    frame.u8(trigger ? 1 : 0).f32(380.4f).f64(2500000);
    return RDSTTFRAME_DATA_IEPVResponse::objectWithData(frame.build());
}

std::shared_ptr<VEZBaseResponse> afterHours(int16_t type, const std::string& code, int32_t time) {
    FrameBuilder frame(type);
    if (type == VEZ_SnapshotAfterHourTradeInfoResponse::kReplyType) {
        frame.i32(1);
    }
    frame.i32(20261218).i32(time).fixedText(code, 11).u8('H').f32(41.5f).f32(3000).f32(124500).f32(100).f32(
        200);
    return VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(frame.build());
}

constexpr int16_t kCAS = RDSTTFRAME_DATA_CASResponse::kType;
constexpr int16_t kPOS = RDSTTFRAME_DATA_POSResponse::kType;

class StripListener : public VCM_CASStrip::Listener {
public:
    void highDidChange(int high) override { highs.push_back(high); }
    void afterHoursDidChange(bool shown) override { afterHours.push_back(shown); }
    std::vector<int> highs;
    std::vector<bool> afterHours;
};

class AuctionStripTest : public StockDetailFixture {
protected:
    std::shared_ptr<VCM_CASStrip> makeStrip() {
        VCM_CASStrip::Environment env;
        env.port = std::make_shared<RecordingPort>(m_manager);
        env.requestFullReport = [this](const std::string& code, std::weak_ptr<void>) {
            m_manager->sent.push_back("report " + code);
        };
        env.isTong = [this](const std::string&) { return m_tong; };
        env.isRemoveAService = [this] { return m_removeA; };
        auto strip = VCM_CASStrip::create(env);
        strip->setListener(&m_listener);
        return strip;
    }
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    StripListener m_listener;
    bool m_tong = false;
    bool m_removeA = false;
};

// The organisation switch defaults to the user the strip is handed: one made with neither says so at once.
TEST_F(AuctionStripTest, AStripWithoutTheSwitchOrTheUserFailsAtOnce) {
    VCM_CASStrip::Environment env;
    env.port = std::make_shared<RecordingPort>(m_manager);
    EXPECT_THROW(VCM_CASStrip::create(env), std::invalid_argument);
    AppUser user;
    env.user = &user;
    EXPECT_NO_THROW(VCM_CASStrip::create(env));
}

TEST_F(AuctionStripTest, FrameSequencesGivePanelHeightsAndHigh) {
    using S = VCM_CASStrip;
    struct Step {
        std::shared_ptr<VEZBaseResponse> frame;
        int high, cas, pos, vcm, iep, slot;
    };
    struct Case {
        const char* label;
        std::vector<Step> steps;
    };
    const std::string c = "E00700";
    const std::vector<Case> cases = {
        {"CAS marked", {{session(kCAS, c, true, true), 60, 60, 20, 40, 20, 60}}},
        {"CAS plain", {{session(kCAS, c, true, false), 20, 20, 20, 40, 20, 20}}},
        {"CAS mark without trigger", {{session(kCAS, c, false, true), 0, 0, 20, 40, 20, 0}}},
        {"VCM", {{vcm(c, true), 40, 20, 20, 40, 20, 0}}},
        {"IEP", {{iep(c, true), 20, 20, 20, 40, 20, 0}}},
        {"CAS and IEP",
         {{session(kCAS, c, true, true), 60, 60, 20, 40, 20, 60}, {iep(c, true), 80, 60, 20, 40, 20, 60}}},
        {"shared slot: later POS wins",
         {{session(kCAS, c, true, true), 60, 60, 20, 40, 20, 60},
          {session(kPOS, c, true, false), 20, 60, 20, 40, 20, 20}}},
        {"shared slot: POS ends",
         {{session(kCAS, c, true, true), 60, 60, 20, 40, 20, 60},
          {session(kPOS, c, false, false), 0, 60, 0, 40, 20, 0}}},
        {"all four, then VCM ends",
         {{iep(c, true), 20, 20, 20, 40, 20, 0},
          {session(kPOS, c, true, true), 80, 20, 60, 40, 20, 60},
          {vcm(c, true), 120, 20, 60, 40, 20, 60},
          {vcm(c, false), 80, 20, 60, 0, 20, 60}}},
        {"other code", {{session(kCAS, "E00005", true, true), 0, 20, 20, 40, 20, 0}}},
    };
    for (const auto& kase : cases) {
        auto strip = makeStrip();
        strip->onItemChangeWithStockCode(c);
        for (const auto& step : kase.steps) {
            strip->onReceiveResponse(step.frame);
            EXPECT_EQ(strip->high(), step.high) << kase.label;
            EXPECT_EQ(strip->panelHeight(S::CAS), step.cas) << kase.label;
            EXPECT_EQ(strip->panelHeight(S::POS), step.pos) << kase.label;
            EXPECT_EQ(strip->panelHeight(S::VCM), step.vcm) << kase.label;
            EXPECT_EQ(strip->panelHeight(S::IEP), step.iep) << kase.label;
            EXPECT_EQ(strip->CAShigh(), step.slot) << kase.label;
        }
    }
}

TEST_F(AuctionStripTest, VcmHangsUnderTheClosingAuctionPanelInsideTheStrip) {
    auto strip = makeStrip();
    strip->onItemChangeWithStockCode("E00700");
    strip->onReceiveResponse(iep("E00700", true));
    strip->onReceiveResponse(session(kCAS, "E00700", true, true));
    strip->onReceiveResponse(vcm("E00700", true));
    EXPECT_EQ(strip->panelTop(VCM_CASStrip::VCM), 80);
    strip->onReceiveResponse(session(kPOS, "E00700", true, true));
    strip->onReceiveResponse(session(kCAS, "E00700", false, false));
    // The closing auction went to 0 while the pre-opening panel is in force: the VCM panel moves up under
    // the closing auction's place and stays inside the strip.
    EXPECT_EQ(strip->panelHeight(VCM_CASStrip::CAS), 0);
    EXPECT_EQ(strip->panelTop(VCM_CASStrip::POS), 20);
    EXPECT_EQ(strip->panelTop(VCM_CASStrip::VCM), 20);
    EXPECT_EQ(strip->high(), 60);
    EXPECT_LE(strip->panelTop(VCM_CASStrip::VCM) + strip->shownHeight(VCM_CASStrip::VCM), strip->high());

    // Panels that had no frame for the security take no room: a trigger alone sits at the top.
    strip->onItemChangeWithStockCode("E00005");
    strip->onReceiveResponse(vcm("E00005", true));
    EXPECT_EQ(strip->panelTop(VCM_CASStrip::VCM), 0);
    EXPECT_EQ(strip->shownHeight(VCM_CASStrip::CAS), 0);
    EXPECT_EQ(strip->high(), 40);
}

TEST_F(AuctionStripTest, HighIsAnnouncedOnEveryZeroAndOnlyOnOtherChanges) {
    auto strip = makeStrip();
    strip->onItemChangeWithStockCode("E00700");
    m_listener.highs.clear();
    strip->onReceiveResponse(vcm("E00700", false));
    strip->onReceiveResponse(vcm("E00700", true));
    strip->onReceiveResponse(vcm("E00700", true));
    strip->onReceiveResponse(iep("E00005", true));
    EXPECT_EQ(m_listener.highs, (std::vector<int>{0, 40}));
}

TEST_F(AuctionStripTest, AfterHoursPanelFillsTheStripUntilCleaned) {
    struct Case {
        const char* label;
        std::shared_ptr<VEZBaseResponse> reply;
        bool tong, removeA;
        int high;
    };
    const std::string star = "B688981";
    const Case cases[] = {
        {"reply with time", afterHours(10095, star, 153000), false, false, 75},
        {"push with time", afterHours(11073, star, 153000), false, false, 75},
        {"no trading yet", afterHours(10095, star, 0), false, false, 0},
        {"other code", afterHours(11073, "B688111", 153000), false, false, 0},
        {"A shares removed, not connect", afterHours(11073, star, 153000), false, true, 0},
        {"A shares removed, connect", afterHours(11073, star, 153000), true, true, 75},
    };
    for (const auto& c : cases) {
        m_tong = c.tong;
        m_removeA = c.removeA;
        auto strip = makeStrip();
        strip->onItemChangeWithStockCode(star);
        ASSERT_TRUE(c.reply) << c.label;
        strip->onReceiveResponse(c.reply);
        EXPECT_EQ(strip->high(), c.high) << c.label;
        EXPECT_EQ(strip->isAfterHoursShown(), c.high == 75) << c.label;
    }
    m_tong = false;
    m_removeA = false;
    m_listener.afterHours.clear();
    auto strip = makeStrip();
    strip->onItemChangeWithStockCode(star);
    strip->onReceiveResponse(afterHours(10095, star, 153000));
    strip->onReceiveResponse(afterHours(11073, star, 0));
    EXPECT_TRUE(strip->isAfterHoursShown());
    strip->onItemChangeWithStockCode("E00700");
    EXPECT_FALSE(strip->isAfterHoursShown());
    EXPECT_EQ(strip->high(), 0);
    EXPECT_EQ(m_listener.afterHours, (std::vector<bool>{true, false}));
}

// The strip never opens its channel; it closes it only after opening it, since a close from a sender that
// holds nothing would still reach the server once the page's last holder has closed it.
TEST_F(AuctionStripTest, LifeCycleFetchesOnceAndClosesNoChannelItNeverOpened) {
    auto strip = makeStrip();
    strip->onItemChangeWithStockCode("E00700");
    strip->onItemChangeWithStockCode("E00700");
    strip->viewWillAppear();
    EXPECT_EQ(m_manager->subscriberCount(), 1u);
    strip->viewWillDisappear();
    strip->onItemChangeWithStockCode("");
    EXPECT_EQ(m_manager->subscriberCount(), 0u);
    EXPECT_EQ(m_manager->sent, (Strings{"report E00700", "report E00700"}));
    strip->onItemChangeWithStockCode("E00700");
    strip->openChannel();
    strip->viewWillDisappear();
    strip->viewWillDisappear();
    EXPECT_EQ(m_manager->sent, (Strings{"report E00700", "report E00700", "report E00700",
                                        "channel E00700 1 8", "channel E00700 0 8"}));
}

TEST(AuctionPanelTextsTest, RowsOfEachPanel) {
    EXPECT_EQ(AuctionPanelTexts::clockText(34200), "09:30:00");
    EXPECT_EQ(AuctionPanelTexts::clockText(35880), "09:58:00");
    EXPECT_EQ(AuctionPanelTexts::clockText(0), "00:00:00");
    EXPECT_EQ(AuctionPanelTexts::clockText(86400), "24:00:00");

    const auto volatility =
        std::dynamic_pointer_cast<RDSTTFRAME_DATA_VCMResponse>(vcm("E00700", true, 35880));
    const auto rows = AuctionPanelTexts::vcmRows(*volatility);
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0], "250.400");
    EXPECT_EQ((*rows)[1], "09:58:00");
    EXPECT_EQ((*rows)[2], "10:03:00");
    EXPECT_FALSE(AuctionPanelTexts::vcmRows(
        *std::dynamic_pointer_cast<RDSTTFRAME_DATA_VCMResponse>(vcm("E00700", false))));

    const auto unmarked = AuctionPanelTexts::sessionRows(
        *std::dynamic_pointer_cast<RDSTTFRAME_DATA_SessionResponse>(session(kCAS, "E00700", true, false)));
    EXPECT_TRUE(unmarked[0]);
    EXPECT_FALSE(unmarked[1]);
    EXPECT_FALSE(unmarked[2]);
    const auto noSide =
        AuctionPanelTexts::sessionRows(*std::dynamic_pointer_cast<RDSTTFRAME_DATA_SessionResponse>(
            session(kPOS, "E00700", true, true, 'N')));
    EXPECT_EQ(noSide[2], "-/-");
    const auto buy =
        AuctionPanelTexts::sessionRows(*std::dynamic_pointer_cast<RDSTTFRAME_DATA_SessionResponse>(
            session(kPOS, "E00700", true, true, 'B')));
    ASSERT_TRUE(buy[2]);
    EXPECT_EQ(buy[2]->rfind("买方/", 0), 0u);
}

}  // namespace
}  // namespace kq::test
