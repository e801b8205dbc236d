#include "features/stockdetail/ui/JZVBidAskCell.h"
#include "features/stockdetail/ui/JZVBidAskViewController.h"

#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MainQueueHandOvers.h"
#include "support/PaintedRegion.h"
#include "ui/AppSettingNotifications.h"
#include "ui/MainQueuePump.h"
#include "ui/MotionBeat.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPalette>
#include <QRegion>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

using std::chrono::milliseconds;

class LadderRowsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
        m_view = std::make_unique<JZVBidAskView>(m_securities, m_blockTree, AppUser::defaultUser(),
                                                 AppSetting::defaultSetting());
        m_view->setRights(JZVBidAskView::Rights{
            [this] { return m_us; },
            [this](const std::string&) { return m_overSea; },
            [this] { return m_hkAuthority; },
            [this](const std::string&) { return m_type; },
        });
        m_view->resize(324, 240);
        m_view->show();
    }
    void TearDown() override {
        m_view.reset();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // Every level with the same volumes and broker counts; prices step away from `prevClose`.
    void fill(const std::string& code, float bidVolume, float askVolume, int16_t bidBrokers = 0,
              int16_t askBrokers = 0, bool anpan = false) {
        JZVBidAskModel& model = m_view->model();
        model.stockCode = code;
        model.prevClose = 10.0f;
        model.isAnPan = anpan;
        for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
            model.m_item.bid[i] = 10.0f - 0.01f * static_cast<float>(i);
            model.m_item.ask[i] = 10.01f + 0.01f * static_cast<float>(i);
            model.m_item.BidQunlity[i] = bidVolume;
            model.m_item.AskQunlity[i] = askVolume;
            model.m_item.BidBrokerSize[i] = bidBrokers;
            model.m_item.AskBrokerSize[i] = askBrokers;
        }
        m_view->reloadData();
    }
    // What the window shows of a child of the ladder, and what a whole repaint of the ladder draws there.
    QImage shownRow(const QWidget* child) const {
        return m_view->screen()
            ->grabWindow(m_view->winId())
            .toImage()
            .copy(child->geometry())
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage drawnRow(const QWidget* child) const {
        return m_view->grab().toImage().copy(child->geometry()).convertToFormat(QImage::Format_RGB32);
    }
    static QString volume(double value) {
        return QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(value, 0));
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    // The view's default type look-up reads this; the rights set in SetUp answer in its place.
    StockBaseInfroManager m_securities;
    BlockManager m_blockTree;
    std::unique_ptr<JZVBidAskView> m_view;
    bool m_us = true;
    bool m_overSea = true;
    int64_t m_hkAuthority = AppUser::kHkAuthorityRealTime;
    char m_type = 'A';
};

TEST_F(LadderRowsTest, VolumesScaleByMarketHongKongLevelsCarryBrokerCounts) {
    struct Case {
        const char* code;
        int16_t brokers;
        int64_t hkAuthority;
        char type;
        bool anpan;
        QString bidVolume;  // of a recorded 12
    };
    const Case cases[] = {
        {"B600000", 7, AppUser::kHkAuthorityRealTime, 'A', false, volume(12)},
        {"FIF2501", 7, AppUser::kHkAuthorityRealTime, 'A', false, volume(12)},
        {"NAAPL", 7, AppUser::kHkAuthorityRealTime, 'A', false, volume(1200)},
        {"E00700", 5, AppUser::kHkAuthorityRealTime, 'A', false, volume(1200) + " (    5)"},
        {"E00700", 42, AppUser::kHkAuthorityRealTime, 'A', false, volume(1200) + " (  42)"},
        {"E00700", 315, AppUser::kHkAuthorityRealTime, 'A', false, volume(1200) + " (315)"},
        {"E00700", -1, AppUser::kHkAuthorityRealTime, 'A', false, volume(1200) + " "},
        // Delayed rights hide the counts except in the grey market.
        {"E00700", 42, AppUser::kHkAuthorityDelayed, 'A', false, volume(1200) + " "},
        {"E00700", 42, AppUser::kHkAuthorityDelayed, 'A', true, volume(1200) + " (  42)"},
        // Hong Kong futures never show them.
        {"E00700", 42, AppUser::kHkAuthorityRealTime, 'F', false, volume(1200) + " "},
    };
    for (const Case& c : cases) {
        m_hkAuthority = c.hkAuthority;
        m_type = c.type;
        fill(c.code, 12, 30, c.brokers, c.brokers, c.anpan);
        const std::string label = std::string(c.code) + " " + std::to_string(c.brokers);
        EXPECT_EQ(m_view->bidCell(3)->volumeText(), c.bidVolume) << label;
        EXPECT_EQ(m_view->bidCell(3)->volumeColor(),
                  skinColor("stocks-StockDetailOfBuySellTableCell-buy3", AppSetting::kSkinWhite))
            << label;
        EXPECT_EQ(m_view->askCell(3)->volumeColor(),
                  skinColor("stocks-StockDetailOfBuySellTableCell-sell3", AppSetting::kSkinWhite))
            << label;
        EXPECT_EQ(m_view->bidCell(3)->priceText().toStdString(), ReportBase::formatPrice(c.code, 9.98f))
            << label;
        EXPECT_EQ(m_view->bidCell(10)->indexView()->text(), "10") << label;
    }
}

TEST_F(LadderRowsTest, PricesAreColouredAgainstThePreviousClose) {
    JZVBidAskModel& model = m_view->model();
    model.stockCode = "E00700";
    model.prevClose = 10.0f;
    model.m_item.bid = {10.5f, 10.0f, 9.5f, 0.0f};
    model.m_item.ask = {10.5f};
    model.m_item.BidQunlity[0] = 1;
    m_view->reloadData();
    const QColor flat = skinColor("g-appColor", AppSetting::kSkinWhite);
    EXPECT_EQ(m_view->bidCell(1)->priceColor(), skinColor("g-red", AppSetting::kSkinWhite));
    EXPECT_EQ(m_view->bidCell(2)->priceColor(), flat);
    EXPECT_EQ(m_view->bidCell(3)->priceColor(), skinColor("g-green", AppSetting::kSkinWhite));
    EXPECT_EQ(m_view->bidCell(4)->priceColor(), flat);  // no price
    // No previous close: nothing to compare with.
    model.prevClose = 0;
    m_view->reloadData();
    EXPECT_EQ(m_view->askCell(1)->priceColor(), flat);
}

TEST_F(LadderRowsTest, WhatTheRightsLeaveOfTheLevelsAndTheRatio) {
    // US without US rights: nothing at all changes, not even the badges.
    m_us = false;
    fill("NAAPL", 100, 300);
    EXPECT_TRUE(m_view->bidCell(1)->indexView()->text().isEmpty());
    EXPECT_FLOAT_EQ(m_view->percentView()->buyShare(), 0.5f);

    // US with rights: every level filled, only level 1 in the ratio.
    m_us = true;
    m_view->model().m_item.BidQunlity[0] = 100;
    m_view->model().m_item.AskQunlity[0] = 300;
    m_view->model().m_item.BidQunlity[5] = 10000;
    m_view->reloadData();
    EXPECT_FLOAT_EQ(m_view->percentView()->buyShare(), 0.25f);
    EXPECT_EQ(m_view->bidCell(6)->volumeText(), volume(1000000));

    // An overseas user on a mainland code outside the connect lists: level 1 alone, all ten in the ratio.
    m_overSea = false;
    JZVBidAskModel& model = m_view->model();
    model.stockCode = "B600000";
    for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
        model.m_item.bid[i] = 10.0f;
        model.m_item.BidQunlity[i] = 100;
        model.m_item.AskQunlity[i] = i == 0 ? 100 : 0;
    }
    m_view->reloadData();
    EXPECT_EQ(m_view->bidCell(1)->volumeText(), volume(100));
    EXPECT_EQ(m_view->bidCell(2)->volumeText(), "0");
    EXPECT_EQ(m_view->bidCell(2)->priceText().toStdString(), ReportBase::formatPrice("B600000", 0));
    EXPECT_EQ(m_view->bidCell(2)->priceColor(), skinColor("g-appColor", AppSetting::kSkinWhite));
    EXPECT_FLOAT_EQ(m_view->percentView()->buyShare(), 1 - 100.0f / 1100.0f);
}

TEST_F(LadderRowsTest, ACleanedLadderRefillsWithBadgesZerosAndAnEvenBar) {
    fill("E00700", 100, 300);
    m_view->clean();
    EXPECT_TRUE(m_view->askCell(4)->volumeText().isEmpty());
    EXPECT_FALSE(m_view->askCell(4)->indexView()->backgroundColor().has_value());
    EXPECT_FLOAT_EQ(m_view->percentView()->buyShare(), 0.5f);
    m_view->reloadData();
    for (int32_t n = 1; n <= 10; ++n) {
        EXPECT_EQ(m_view->bidCell(n)->indexView()->text(), QString::number(n));
        EXPECT_EQ(m_view->askCell(n)->volumeText(), "0");
        EXPECT_EQ(m_view->askCell(n)->priceText().toStdString(), ReportBase::formatPrice("", 0));
    }
    EXPECT_FLOAT_EQ(m_view->percentView()->buyShare(), 0.5f);
}

TEST_F(LadderRowsTest, RowsFlashWhenTheirVolumeOrBrokerCountMoves) {
    fill("E00700", 100, 100, 10, 10);
    // The first fill of a security never flashes.
    EXPECT_FALSE(m_view->bidCell(1)->isFlashing());

    struct Case {
        float bidVolume;
        int16_t bidBrokers;
        int expected;  // 1 rise, -1 fall, 0 none
    };
    const Case cases[] = {
        {120, 10, 1}, {100, 10, -1}, {120, 8, 1},  // the volume rose while the count fell: a rise
        {120, 6, -1},                              // unchanged volume, fewer brokers: a fall
        {120, 6, 0},
    };
    for (const Case& c : cases) {
        m_clock->advance(milliseconds(700));
        JZVBidAskModel& model = m_view->model();
        model.m_item.BidQunlity[0] = c.bidVolume;
        model.m_item.BidBrokerSize[0] = c.bidBrokers;
        model.m_item.bid[0] += 0.5f;  // prices take no part
        m_view->reloadData();
        const QColor expected = c.expected == 1    ? JZVBidAskCell::riseColor(AppSetting::defaultSetting())
                                : c.expected == -1 ? JZVBidAskCell::fallColor(AppSetting::defaultSetting())
                                                   : QColor();
        EXPECT_EQ(m_view->bidCell(1)->flashBackground(), expected) << c.bidVolume << " " << c.bidBrokers;
        EXPECT_FALSE(m_view->askCell(1)->isFlashing());
    }

    // An empty record flashes its fall but leaves the last record with volume to flash against.
    m_clock->advance(milliseconds(700));
    fill("E00700", 0, 0, 0, 0);
    EXPECT_EQ(m_view->bidCell(1)->flashBackground(), JZVBidAskCell::fallColor(AppSetting::defaultSetting()));
    EXPECT_FLOAT_EQ(m_view->oldModel().m_item.BidQunlity[0], 120);
    m_clock->advance(milliseconds(700));
    fill("E00700", 130, 100, 6, 10);
    EXPECT_EQ(m_view->bidCell(1)->flashBackground(), JZVBidAskCell::riseColor(AppSetting::defaultSetting()));

    // Another security's first fill does not flash.
    m_clock->advance(milliseconds(700));
    fill("E00005", 1, 1);
    EXPECT_FALSE(m_view->bidCell(1)->isFlashing());
}

// A push that leaves a row's texts and colours as they were paints nothing of it; a moved level repaints its
// own row.
TEST_F(LadderRowsTest, APushRepaintsOnlyTheRowsItChanged) {
    fill("E00700", 100, 100, 10, 10);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    QApplication::processEvents();
    struct Paints : QObject {
        std::map<QObject*, int> counts;
        bool eventFilter(QObject* watched, QEvent* event) override {
            counts[watched] += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } paints;
    std::vector<QWidget*> rows;
    for (int32_t n = 1; n <= static_cast<int32_t>(BidAskLadder::kLevels); ++n) {
        for (JZVBidAskCell* cell : {m_view->bidCell(n), m_view->askCell(n)}) {
            rows.push_back(cell);
            rows.push_back(cell->indexView());
        }
    }
    for (QWidget* row : rows) {
        row->installEventFilter(&paints);
    }
    const auto painted = [&](QWidget* row) { return paints.counts[row]; };

    m_clock->advance(milliseconds(700));
    m_view->reloadData();
    QApplication::processEvents();
    for (QWidget* row : rows) {
        EXPECT_EQ(painted(row), 0) << "the same figures again";
    }

    m_clock->advance(milliseconds(700));
    m_view->model().m_item.AskQunlity[2] = 150;
    m_view->reloadData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted(m_view->askCell(3)) > 0; }));
    for (QWidget* row : rows) {
        if (row != m_view->askCell(3) && row != m_view->askCell(3)->indexView()) {
            EXPECT_EQ(painted(row), 0) << "only the third ask level moved";
        }
    }
}

TEST_F(LadderRowsTest, TheFlashColoursFollowTheConventionAndTheSkin) {
    struct Case {
        bool greenUp;
        int64_t skin;
        QColor rise;
        QColor riseBorder;
    };
    QColor lightRed = JZVBidAskCell::kLightRed;
    lightRed.setAlphaF(0.5f);
    QColor lightGreen = JZVBidAskCell::kLightGreen;
    lightGreen.setAlphaF(0.5f);
    QColor darkRed = skinColor("g-red", AppSetting::kSkinBlack);
    darkRed.setAlphaF(0.2f);
    QColor darkGreen = skinColor("g-green", AppSetting::kSkinBlack);
    darkGreen.setAlphaF(0.2f);
    const Case cases[] = {
        {false, AppSetting::kSkinWhite, lightRed, JZVBidAskCell::kLightRed},
        {true, AppSetting::kSkinWhite, lightGreen, JZVBidAskCell::kLightGreen},
        {false, AppSetting::kSkinBlack, darkRed, skinColor("g-red", AppSetting::kSkinBlack)},
        {true, AppSetting::kSkinBlack, darkGreen, skinColor("g-green", AppSetting::kSkinBlack)},
    };
    for (const Case& c : cases) {
        AppSetting::defaultSetting().setGreenUP(c.greenUp);
        AppSetting::defaultSetting().setSkinType(c.skin);
        EXPECT_TRUE(sameRgb(JZVBidAskCell::riseColor(AppSetting::defaultSetting()), c.rise, 1))
            << c.greenUp << c.skin;
        EXPECT_NEAR(JZVBidAskCell::riseColor(AppSetting::defaultSetting()).alphaF(), c.rise.alphaF(), 0.01)
            << c.greenUp << c.skin;
        EXPECT_TRUE(sameRgb(JZVBidAskCell::riseBorderColor(AppSetting::defaultSetting()), c.riseBorder, 1))
            << c.greenUp << c.skin;
        EXPECT_EQ(JZVBidAskCell::riseBorderColor(AppSetting::defaultSetting()).alpha(), 255);
        // A fall takes the colours a rise has under the other convention.
        const QColor rise = JZVBidAskCell::riseColor(AppSetting::defaultSetting());
        const QColor riseBorder = JZVBidAskCell::riseBorderColor(AppSetting::defaultSetting());
        AppSetting::defaultSetting().setGreenUP(!c.greenUp);
        EXPECT_EQ(JZVBidAskCell::fallColor(AppSetting::defaultSetting()), rise) << c.greenUp << c.skin;
        EXPECT_EQ(JZVBidAskCell::fallBorderColor(AppSetting::defaultSetting()), riseBorder)
            << c.greenUp << c.skin;
    }
    AppSetting::defaultSetting().setGreenUP(false);
    AppSetting::defaultSetting().setSkinType(AppSetting::kSkinWhite);
}

TEST_F(LadderRowsTest, AFlashLastsItsTimeAndANewerOneIsNotCutShortByAnOlderReset) {
    fill("E00700", 100, 100);
    JZVBidAskCell* cell = m_view->bidCell(1);
    const QRect flash(JZVBidAskCell::kFlashLeft, 0, JZVBidAskCell::kFlashWidth, JZVBidAskCell::kRowHeight);
    const QPoint inside = flash.center();
    const QColor background = skinColor("g-background1", AppSetting::kSkinWhite);
    const auto at = [&](int y) {
        return pixel(m_view->grab().toImage(), cell->x() + inside.x(), cell->y() + y);
    };
    const auto shown = [&] { return at(3); };
    const auto shownBorder = [&] { return at(0); };
    // The rise of the red-up convention on the white skin, at alpha 0.5 over the view's background.
    const QColor peak = mix(JZVBidAskCell::kLightRed, background, 0.5);

    cell->startFlashByRise(true);
    EXPECT_TRUE(sameRgb(shown(), peak, 2)) << shown().name().toStdString();
    EXPECT_TRUE(sameRgb(shownBorder(), JZVBidAskCell::kLightRed, 2));
    m_clock->advance(milliseconds(300));
    cell->startFlashByRise(false);
    EXPECT_TRUE(sameRgb(shown(), mix(JZVBidAskCell::kLightGreen, background, 0.5), 2));
    // The first flash's time is over, the second's is not.
    m_clock->advance(milliseconds(400));
    EXPECT_TRUE(cell->isFlashing());
    m_clock->advance(milliseconds(200));
    EXPECT_FALSE(cell->isFlashing());
    EXPECT_TRUE(sameRgb(shown(), background, 2)) << shown().name().toStdString();
    // The rectangle stays put whatever the row's width.
    EXPECT_EQ(flash.left(), 68);
    EXPECT_EQ(flash.right(), 157);
}

// A run of pushes that flash a row keeps one reset pending, not one scheduled and cancelled per push, and the
// flash still ends its time after the newest.
TEST_F(LadderRowsTest, ARunOfFlashesKeepsOneResetPending) {
    fill("E00700", 100, 100);
    JZVBidAskCell* cell = m_view->bidCell(1);
    const size_t pendingBefore = m_clock->pendingCount();
    for (int push = 0; push < 5; ++push) {
        cell->startFlashByRise(push % 2 == 0);
        EXPECT_EQ(m_clock->pendingCount(), pendingBefore + 1) << "push " << push;
        m_clock->advance(milliseconds(200));
    }
    // The newest flash started 200 ms ago: 400 ms of it are left.
    m_clock->advance(milliseconds(399));
    EXPECT_TRUE(cell->isFlashing());
    m_clock->advance(milliseconds(1));
    EXPECT_FALSE(cell->isFlashing());
    EXPECT_EQ(m_clock->pendingCount(), pendingBefore);
}

// A row repaints for its flash's start and end and under its neighbours with the texts it showed: those are
// laid out once, and again only when a text, the font or the row's size changed.
TEST_F(LadderRowsTest, ARowLaysItsTextsOutAgainOnlyWhenTheyOrItsSizeChanged) {
    fill("E00700", 4000, 4000);
    JZVBidAskCell* cell = m_view->bidCell(1);
    const QImage shown = cell->grab().toImage();
    const int made = cell->textLayoutsMade();
    EXPECT_GE(made, 1);
    cell->startFlashByRise(true);
    cell->grab();
    m_clock->advance(milliseconds(600));
    EXPECT_FALSE(cell->isFlashing());
    EXPECT_EQ(cell->grab().toImage(), shown);
    EXPECT_EQ(cell->textLayoutsMade(), made) << "a flash and its end draw the texts as laid out";

    const QString price = cell->priceText();
    const QString shownVolume = cell->volumeText();
    cell->setVolume(volume(9.999e9));
    cell->grab();
    EXPECT_EQ(cell->textLayoutsMade(), made + 1) << "a new volume";
    cell->setVolume(shownVolume);
    cell->setPrice(price + "1", cell->priceColor());
    cell->grab();
    EXPECT_EQ(cell->textLayoutsMade(), made + 2) << "the volume back and a new price";
    cell->setPrice(price, cell->priceColor());
    const QSize size = cell->size();
    cell->resize(size.width() - 40, size.height());
    cell->grab();
    EXPECT_EQ(cell->textLayoutsMade(), made + 3) << "the price back and a narrower row";
    cell->resize(size);
    EXPECT_EQ(cell->grab().toImage(), shown);
}

// A row repaints only where a text or the flash changed, never its badge, and what the window then shows is
// what a whole repaint draws: no pixel of a longer text or an ended flash stays behind.
TEST_F(LadderRowsTest, ARowRepaintsWhatChangedAroundItsBadgeAndLeavesNoStalePixel) {
    fill("E00700", 4000, 4000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    QApplication::processEvents();
    JZVBidAskCell* cell = m_view->bidCell(2);
    PaintedRegion rowPaints;
    PaintedRegion badgePaints;
    cell->installEventFilter(&rowPaints);
    cell->indexView()->installEventFilter(&badgePaints);
    const QString price = cell->priceText();
    const QColor priceColor = cell->priceColor();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a long volume", [&] { cell->setVolume(volume(9.999e9) + " (  88)"); }},
        {"a short volume after it", [&] { cell->setVolume("7"); }},
        {"a long price pushing the volume's room right", [&] { cell->setPrice(price + "8888", priceColor); }},
        {"the short price back", [&] { cell->setPrice(price, priceColor); }},
        {"another price colour", [&] { cell->setPrice(price, Qt::blue); }},
        {"another volume colour", [&] { cell->setVolumeColor(Qt::darkGreen); }},
        {"a flash", [&] { cell->startFlashByRise(true); }},
        {"the flash's end", [&] { m_clock->advance(milliseconds(JZVBidAskCell::kFlashMilliseconds)); }},
    };
    const QRect badge = cell->indexView()->geometry();
    ASSERT_EQ(shownRow(cell), drawnRow(cell));
    for (const Step& step : steps) {
        rowPaints.region = {};
        badgePaints.region = {};
        step.change();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rowPaints.region.isEmpty(); })) << step.what;
        EXPECT_TRUE(badgePaints.region.isEmpty()) << step.what;
        EXPECT_FALSE(rowPaints.region.intersects(badge)) << step.what;
        EXPECT_NE(rowPaints.region.boundingRect(), cell->rect()) << step.what;
        EXPECT_EQ(shownRow(cell), drawnRow(cell)) << step.what;
    }
    EXPECT_FALSE(cell->isFlashing());
}

// A push that moves the ratio by less than its labels and its split show repaints nothing of the bar.
TEST_F(LadderRowsTest, TheRatioBarRepaintsOnlyForWhatItShows) {
    fill("E00700", 100, 100);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    QApplication::processEvents();
    PaintedRegion paints;
    PercentView* bar = m_view->percentView();
    bar->installEventFilter(&paints);
    bar->showData(0.500001f);
    // A change it shows, queued behind the one it does not: once that paints, the first had its chance.
    m_view->bidCell(1)->setVolume("1");
    PaintedRegion row;
    m_view->bidCell(1)->installEventFilter(&row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !row.region.isEmpty(); }));
    EXPECT_TRUE(paints.region.isEmpty());
    bar->showData(0.6f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.region.isEmpty(); }));
    EXPECT_EQ(shownRow(bar), drawnRow(bar));
}

// The columns of a row's image that differ from `background`.
std::pair<int, int> inkColumns(const QImage& image, const QImage& background) {
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// The widest price of a Hong Kong level beside the widest volume and broker count, in the page's half-width
// rows: the volume is drawn whole, right of the price, inside the row.
TEST_F(LadderRowsTest, TheLongestVolumeFitsBesideThePrice) {
    struct Case {
        float price;
        float volume;
        int16_t brokers;
    };
    // Volumes in lots of 100 shares: 40.00万, 99.99万 and 99.99亿 on the screen.
    const Case cases[] = {
        {84.8f, 4000, 12}, {99.999f, 9999, 5}, {99.999f, 9999, 315}, {9999.9f, 9.999e7f, 5}};
    // The page's width, and narrower under its scroll bar.
    for (const int width : {324, 300})
        for (const Case& c : cases) {
            m_view->resize(width, 240);
            fill("E00700", c.volume, c.volume, c.brokers, c.brokers);
            for (JZVBidAskCell* cell : {m_view->bidCell(1), m_view->askCell(1)}) {
                const QString price = QString::fromStdString(ReportBase::formatPrice("E00700", c.price));
                const QString volume = cell->volumeText();
                const QColor priceColor = cell->priceColor();
                const std::string label =
                    std::to_string(width) + " " + price.toStdString() + " " + volume.toStdString();
                cell->setPrice(price, Qt::transparent);
                cell->setVolume(QString());
                const QImage bare = cell->grab().toImage();
                cell->setPrice(price, priceColor);
                const auto [priceFrom, priceTo] = inkColumns(cell->grab().toImage(), bare);
                cell->setPrice(price, Qt::transparent);
                cell->setVolume(volume);
                const auto [volumeFrom, volumeTo] = inkColumns(cell->grab().toImage(), bare);
                cell->setPrice(price, priceColor);
                ASSERT_LE(priceFrom, priceTo) << label;
                ASSERT_LE(volumeFrom, volumeTo) << label;
                EXPECT_GE(volumeFrom - priceTo, JZVBidAskCell::kTextGap) << label;
                EXPECT_LT(volumeTo, cell->width() - 1) << label;
                EXPECT_EQ(cell->textLayout().volumeText, volume) << label;
            }
        }
}

// A flashing row frames its volume: the volume is drawn whole inside the frame's border, at the page's
// widths (the 320-point column of a narrow window among them), in both languages' units.
TEST_F(LadderRowsTest, AFlashingRowsVolumeStaysInsideItsFrame) {
    struct Case {
        float volume;
        int16_t brokers;
    };
    // In lots of 100 shares: 35.00万 and 99.99万 with one-digit counts, 185万 and 99.99亿 with wider ones.
    const Case cases[] = {{3500, 2}, {9999, 5}, {18500, 12}, {9.999e7f, 315}};
    const QRect frame(JZVBidAskCell::kFlashLeft, 0, JZVBidAskCell::kFlashWidth, JZVBidAskCell::kRowHeight);
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish})
        for (const int width : {324, 320, 316, 300})
            for (const Case& c : cases) {
                settings().setLang(lang);
                m_view->resize(width, 240);
                fill("E00700", c.volume, c.volume, c.brokers, c.brokers);
                for (JZVBidAskCell* cell : {m_view->bidCell(2), m_view->askCell(2)}) {
                    const QString volume = cell->volumeText();
                    const std::string label =
                        std::to_string(lang) + " " + std::to_string(width) + " " + volume.toStdString();
                    cell->startFlashByRise(true);
                    cell->setVolume(QString());
                    const QImage bare = cell->grab().toImage();
                    cell->setVolume(volume);
                    const auto [from, to] = inkColumns(cell->grab().toImage(), bare);
                    ASSERT_LE(from, to) << label;
                    EXPECT_GT(from, frame.left()) << label;
                    EXPECT_LT(to, std::min(frame.right(), cell->width() - 1)) << label;
                    EXPECT_EQ(cell->textLayout().volumeText, volume) << label;
                }
            }
}

// The skin changed while the ladder shows, as the quick setup changes it (the skin, its palette, the
// announcement): the rows take the new skin's colours without waiting for a push, a flash showing takes the
// new skin's tint, and nothing flashes for the change itself.
TEST_F(LadderRowsTest, ARunningSkinChangeRecoloursTheRowsAndAFlashShowing) {
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&before] {
        QApplication::setPalette(before);
        AppSetting::defaultSetting().setSkinType(AppSetting::kSkinWhite);
    });
    ThemeColors::installSkinPalette();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    fill("E00700", 100, 100);
    m_clock->advance(milliseconds(700));
    fill("E00700", 120, 100);
    JZVBidAskCell* bid = m_view->bidCell(1);
    JZVBidAskCell* ask = m_view->askCell(1);
    ASSERT_TRUE(bid->isFlashing());
    ASSERT_FALSE(ask->isFlashing());
    QApplication::processEvents();
    // What the window shows of a row, not a fresh paint as grab() makes.
    const auto pixelsOf = [&](const QColor& color, const JZVBidAskCell* cell) {
        const QImage shown = m_view->screen()->grabWindow(m_view->winId()).toImage();
        const QRect frame = cell->geometry();
        int count = 0;
        for (int x = frame.left(); x <= frame.right(); ++x) {
            for (int y = frame.top(); y <= frame.bottom(); ++y) {
                count += shown.pixelColor(x, y) == color ? 1 : 0;
            }
        }
        return count;
    };
    const QColor whitePrice = ask->priceColor();
    ASSERT_GT(pixelsOf(whitePrice, ask), 0);
    const QColor whiteRise = bid->flashBackground();

    AppSetting::defaultSetting().setSkinType(AppSetting::kSkinBlack);
    ThemeColors::installSkinPalette();
    NotificationCenter::defaultCenter().post(std::string(kChangeSkinNotification));
    const QColor blackPrice = ThemeColors::colorWithValue(ask->priceText().toFloat() - 10.0f);
    ASSERT_NE(blackPrice, whitePrice);
    EXPECT_EQ(ask->priceColor(), blackPrice);
    EXPECT_EQ(ask->volumeColor(), ThemeColors::colorWithName("stocks-StockDetailOfBuySellTableCell-sell3"));
    EXPECT_EQ(bid->flashBackground(), JZVBidAskCell::riseColor(AppSetting::defaultSetting()));
    EXPECT_NE(bid->flashBackground(), whiteRise);
    EXPECT_FALSE(ask->isFlashing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixelsOf(blackPrice, ask) > 0; }, 30000));
    EXPECT_EQ(pixelsOf(whitePrice, ask), 0);
}

TEST_F(LadderRowsTest, BadgesAreDrawnInTheirSideColours) {
    fill("E00700", 100, 100);
    const QImage image = m_view->grab().toImage();
    // Inside the badge, clear of its number.
    const QPoint probe(JZVBidAskCell::kBadgeLeft + 2,
                       (JZVBidAskCell::kRowHeight - JZVBidAskIndexView::kSide) / 2 + 2);
    const QPoint bid = m_view->bidCell(2)->pos() + probe;
    const QPoint ask = m_view->askCell(2)->pos() + probe;
    EXPECT_TRUE(sameRgb(pixel(image, bid.x(), bid.y()), skinColor("g-buy", AppSetting::kSkinWhite), 2));
    EXPECT_TRUE(sameRgb(pixel(image, ask.x(), ask.y()), skinColor("g-sell", AppSetting::kSkinWhite), 2));
}

// On the steady clock a run of flashes ends on the cell's own timer of the main thread: no clock thread hands
// the end over through the main queue, and the newest flash's end is the one that clears it.
TEST(LadderCellSteadyClock, AFlashRunEndsWithoutAHandOverThroughTheMainQueue) {
    OwnerTimers::setClock(nullptr);
    JZVBidAskCell cell(AppSetting::defaultSetting());
    cell.resize(160, 20);
    cell.show();
    // A first run settles what the first flash loads (the settings, the skin's colours).
    cell.startFlashByRise(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cell.isFlashing(); }, 30000));
    PumpCalls pump;
    cell.startFlashByRise(true);
    cell.startFlashByRise(false);
    EXPECT_EQ(cell.flashBackground(), JZVBidAskCell::fallColor(AppSetting::defaultSetting()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cell.isFlashing(); }, 30000));
    EXPECT_EQ(pump.calls, 0);
}

// While the motion beat runs (the headline row steps), a flash ends on its tick nearest the flash's time: no
// timer of the cell's own wakes the main thread once more.
TEST(LadderCellSteadyClock, AFlashEndsOnTheRunningBeat) {
    OwnerTimers::setClock(nullptr);
    QObject headlines;
    auto step = MotionBeat::join(&headlines, 1, [] {});
    const auto leave = qScopeGuard([&step] { MotionBeat::leave(step); });
    ASSERT_TRUE(MotionBeat::beatsOnTheMainLoop());
    JZVBidAskCell cell(AppSetting::defaultSetting());
    cell.resize(160, 20);
    cell.show();
    const auto start = std::chrono::steady_clock::now();
    cell.startFlashByRise(true);
    std::chrono::steady_clock::time_point ended{};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            ended = std::chrono::steady_clock::now();
            return !cell.isFlashing();
        },
        30000));
    EXPECT_EQ(cell.findChild<QTimer*>(), nullptr);
    // Its time, to the nearest tick.
    EXPECT_GE(ended - start,
              std::chrono::milliseconds(JZVBidAskCell::kFlashMilliseconds) - MotionBeat::kBeat / 2);
    // The cell has left the beat.
    MotionBeat::leave(step);
    step = 0;
    EXPECT_FALSE(MotionBeat::isRunning());
}

}  // namespace
}  // namespace kq::test
