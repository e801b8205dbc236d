#include "features/brokerqueue/ui/EconomySeatsView.h"

#include "ScreenTest.h"
#include "features/brokerqueue/core/BrokerQueueNotifications.h"
#include "features/brokerqueue/ui/EconomySeatsCompanYCell.h"
#include "features/brokerqueue/ui/EconomySeatsTable.h"
#include "features/brokerqueue/ui/KQEconomySeatMaskView.h"
#include "foundation/AppUser.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/MarketHours.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/reference/CBnFile.h"
#include "platform/Bundle.h"
#include "support/LocalQuoteServer.h"
#include "support/QuietPort.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Filters = EconomySeatFilters::Filters;

// 40 values that start with `head`.
std::vector<int16_t> sideList(std::vector<int16_t> head) {
    head.resize(EconomySeatsArrangement::kValues, 0);
    return head;
}

// Whether any pixel of the widget's picture has exactly `color`.
bool shows(QWidget* widget, const QColor& color) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == color.rgb()) return true;
        }
    }
    return false;
}

QPoint centreOf(QWidget* widget) {
    return widget->geometry().center();
}

// Queue views as the terminal makes them, over one notification centre, one stored filter list and one
// stored show type; the menus answer with the item the test names.
class EconomySeatsViewTest : public ScreenTest {
protected:
    using Names = std::map<int32_t, std::string>;
    // `tablesNames`: the view's own names, those of the broker tables, in place of `names`.
    std::unique_ptr<EconomySeatsView> makeView(Names names = {{1000, "高盛"}, {1011, "摩根"}},
                                               bool tablesNames = false) {
        EconomySeatsView::Environment environment;
        environment.user = &AppUser::defaultUser();
        environment.setting = &settings();
        if (!tablesNames) {
            environment.brokerName = [names = std::move(names)](int32_t seat,
                                                                bool anpan) -> std::optional<std::string> {
                if (anpan) return std::nullopt;
                const auto found = names.find(seat);
                return found == names.end() ? std::nullopt : std::optional<std::string>(found->second);
            };
        } else {
            environment.port = m_port;
        }
        environment.storedFilters = [this] { return m_stored; };
        environment.storeFilters = [this](const Filters& filters) { m_stored = filters; };
        environment.storedShowType = [this] { return m_showType; };
        environment.storeShowType = [this](int16_t type) { m_showType = std::to_string(type); };
        environment.hasPermission = [](const std::string&) { return true; };
        environment.popUp = [this](QMenu& menu, const QPoint&) -> QAction* {
            m_offered.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                m_offered.push_back(action->text().toStdString());
                if (action->text().toStdString() == m_choice) chosen = action;
            }
            return chosen;
        };
        environment.center = m_center.get();
        environment.openTracking = [this](const EconomySeatsClicks::Jump& jump) { m_jumps.push_back(jump); };
        environment.openLV2 = [this] { ++m_lv2; };
        auto view = std::make_unique<EconomySeatsView>(std::move(environment));
        view->resize(820, 215);
        view->show();
        return view;
    }

    static void feed(EconomySeatsView& view) {
        view.LoadViewBlockStock(sideList({1000, 1011, -1, 1020}), sideList({-1, 1000, 32767}));
    }

    static EconomySeatsCompanYCell* cell(EconomySeatsView& view, bool bid, size_t row) {
        return (bid ? view.tableView() : view.tableSellView())->cellAt(row);
    }

    void rightClick(EconomySeatsView& view, bool bid, size_t row, int k, const std::string& choice) {
        m_choice = choice;
        EconomySeatsCompanYCell* c = cell(view, bid, row);
        QTest::mouseClick(c, Qt::RightButton, {}, centreOf(c->amount(k)));
    }

    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::optional<Filters> m_stored;
    // The port whose broker-number table names the seats of a view made with the tables' names.
    std::shared_ptr<test::QuietPort> m_port = std::make_shared<test::QuietPort>();
    std::optional<std::string> m_showType;
    std::string m_choice;
    std::vector<std::string> m_offered;
    std::vector<EconomySeatsClicks::Jump> m_jumps;
    int m_lv2 = 0;
};

TEST_F(EconomySeatsViewTest, APushOfOneSideReloadsThatSideOnly) {
    auto view = makeView();
    view->LoadViewBlockStock(std::nullopt, sideList({1000}));
    EXPECT_EQ(view->tableView()->reloadCount(), 0);
    EXPECT_EQ(view->tableSellView()->reloadCount(), 1);
    EXPECT_EQ(view->tableSellView()->numberOfRows(), 10u);
    view->LoadViewBlockStock(std::vector<int16_t>(39, 1000), std::vector<int16_t>(41, 1000));
    view->LoadViewBlockStock(std::vector<int16_t>{}, std::nullopt);
    EXPECT_EQ(view->tableView()->reloadCount(), 0);
    EXPECT_EQ(view->tableSellView()->reloadCount(), 1);
    EXPECT_EQ(cell(*view, false, 0)->amount(1)->property("seatText").toString(), QString("1000  高盛"));
}

TEST_F(EconomySeatsViewTest, TheCaptionsTakeTheWidthOfTheLongerOneAndNoLess) {
    auto view = makeView();
    view->resize(600, 300);
    QLabel* buy = nullptr;
    QLabel* sell = nullptr;
    for (auto* label : view->findChildren<QLabel*>()) {
        if (label->text() == QString::fromStdString(LocalizedString("买盘经纪"))) buy = label;
        if (label->text() == QString::fromStdString(LocalizedString("卖盘经纪"))) sell = label;
    }
    ASSERT_TRUE(buy && sell);
    EXPECT_EQ(buy->width(), EconomySeatsView::kTitleWidth);
    // The English captions are longer than the Chinese ones the default width was made for.
    buy->setText(QStringLiteral("Bid Brokers"));
    sell->setText(QStringLiteral("Ask Brokers"));
    view->resize(601, 300);
    EXPECT_GE(buy->width(), buy->sizeHint().width());
    EXPECT_EQ(sell->width(), buy->width());
    EXPECT_EQ(sell->x(), 601 / 2);
}

TEST_F(EconomySeatsViewTest, MarkersShowOnTheirSideColoursInEveryShowType) {
    auto view = makeView();
    feed(*view);
    for (int press = 0; press < 3; ++press) {
        QLabel* bidMarker = cell(*view, true, 2)->amount(1);
        QLabel* askMarker = cell(*view, false, 0)->amount(1);
        EXPECT_EQ(bidMarker->text(), "-1s");
        EXPECT_EQ(askMarker->text(), "+1s");
        EXPECT_TRUE(shows(bidMarker, skinColor("jjdl-buyhiglight", 0)));
        EXPECT_TRUE(shows(askMarker, skinColor("jjdl-sellhiglight", 0)));
        QTest::mouseClick(view->switchButton(), Qt::LeftButton);
    }
}

TEST_F(EconomySeatsViewTest, TheShowTypeCyclesIsStoredAndANewViewStartsWithIt) {
    auto view = makeView();
    feed(*view);
    QLabel* seat = cell(*view, true, 0)->amount(1);
    const std::vector<std::pair<std::string, QString>> steps = {
        {"1", "1000"}, {"2", "高盛"}, {"0", "1000  高盛"}};
    for (const auto& [stored, text] : steps) {
        QTest::mouseClick(view->switchButton(), Qt::LeftButton);
        EXPECT_EQ(m_showType, stored);
        EXPECT_EQ(seat->property("seatText").toString(), text);
    }
    m_showType = "2";
    EXPECT_EQ(makeView()->showType(), 2);
    m_showType = "7";
    EXPECT_EQ(makeView()->showType(), 0) << "a stored type outside 0-2 reads as 0";
    m_showType = "x";
    EXPECT_EQ(makeView()->showType(), 0);
}

TEST_F(EconomySeatsViewTest, AHighlightColoursTheSeatHereAndInEveryOtherView) {
    auto first = makeView();
    auto second = makeView();
    feed(*first);
    feed(*second);
    std::vector<nlohmann::json> posted;
    auto token = m_center->addObserver(std::string(kNotificationAkeyTrack),
                                       [&](const Notification& n) { posted.push_back(n.userInfo); });

    rightClick(*first, true, 0, 1, "一键追踪");
    EXPECT_EQ(m_offered, (std::vector<std::string>{"一键追踪", "正选过滤", "反选过滤"}));
    ASSERT_TRUE(m_stored);
    ASSERT_EQ(m_stored->size(), 1u);
    EXPECT_EQ((*m_stored)[0]->brokerSeatNo(), 1000);
    EXPECT_EQ((*m_stored)[0]->brokerName(), "高盛");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].contains("filter"));
    const QColor bidHighlight(244, 69, 69), askHighlight(48, 143, 255);
    EXPECT_TRUE(shows(cell(*first, true, 0)->amount(1), bidHighlight));
    EXPECT_TRUE(shows(cell(*second, true, 0)->amount(1), bidHighlight)) << "through the notification";
    // The same seat on the ask side, in the ask colour.
    EXPECT_TRUE(shows(cell(*second, false, 1)->amount(1), askHighlight));

    // The seat now has a filter: the other view offers only its removal, which clears it everywhere.
    rightClick(*second, false, 1, 1, "取消追踪");
    EXPECT_EQ(m_offered, std::vector<std::string>{"取消追踪"});
    ASSERT_TRUE(m_stored);
    EXPECT_TRUE(m_stored->empty());
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1]["indexSet"], nlohmann::json::array({0}));
    EXPECT_FALSE(shows(cell(*first, true, 0)->amount(1), bidHighlight));
}

TEST_F(EconomySeatsViewTest, AHiddenSeatOffersOnlyTheFilterRemoval) {
    auto view = makeView();
    m_stored = Filters{std::make_shared<KQBrokerSeatSettingModel>(1011, "摩根", 1),
                       std::make_shared<KQBrokerSeatSettingModel>(1000, "高盛", 0)};
    view->setFilterArray(m_stored);
    feed(*view);
    EXPECT_TRUE(cell(*view, true, 0)->isSlotHidden(1));
    EXPECT_FALSE(cell(*view, true, 1)->isSlotHidden(1));
    m_choice = "";  // dismissed
    rightClick(*view, true, 0, 1, "");
    EXPECT_EQ(m_offered, std::vector<std::string>{"取消过滤"});
    EXPECT_EQ(m_stored->size(), 2u);
    rightClick(*view, true, 0, 1, "取消过滤");
    ASSERT_EQ(m_stored->size(), 1u);
    EXPECT_EQ((*m_stored)[0]->type(), 0) << "the highlight stays";
    EXPECT_FALSE(cell(*view, true, 0)->isSlotHidden(1));
}

TEST_F(EconomySeatsViewTest, ARemovalAfterTheListChangedElsewhereTakesNoNeighbour) {
    auto view = makeView();
    m_stored = Filters{std::make_shared<KQBrokerSeatSettingModel>(1000, "", 0),
                       std::make_shared<KQBrokerSeatSettingModel>(1011, "", 0)};
    view->setFilterArray(m_stored);
    feed(*view);
    // The menu collects position 0 (seat 1000); meanwhile the settings remove it, so 1011 moves up to 0.
    m_choice = "取消追踪";
    EconomySeatsCompanYCell* c = cell(*view, true, 0);
    view->setFilterArray(Filters{m_stored->at(1)});
    m_stored = Filters{m_stored->at(1)};
    QTest::mouseClick(c, Qt::RightButton, {}, centreOf(c->amount(1)));
    ASSERT_EQ(m_stored->size(), 1u);
    EXPECT_EQ((*m_stored)[0]->brokerSeatNo(), 1011);
}

TEST_F(EconomySeatsViewTest, ADoubleClickOpensTrackingByWhatItHit) {
    auto view = makeView();
    view->setStockCode("E00700");
    feed(*view);
    QLabel* seat = cell(*view, true, 0)->amount(1);
    QTest::mouseDClick(cell(*view, true, 0), Qt::LeftButton, {}, seat->geometry().topLeft() + QPoint(40, 5));
    QTest::mouseDClick(cell(*view, true, 0), Qt::LeftButton, {}, seat->geometry().topLeft() + QPoint(5, 5));
    QTest::mouseDClick(cell(*view, false, 2)->amount(1)->parentWidget(), Qt::LeftButton, {},
                       cell(*view, false, 2)->amount(1)->geometry().center());
    ASSERT_EQ(m_jumps.size(), 2u) << "nothing for the undisclosed seat";
    EXPECT_EQ(m_jumps[0].kind, EconomySeatsClicks::Jump::Kind::kBroker);
    EXPECT_EQ(m_jumps[0].broker + "|" + m_jumps[0].seat + "|" + m_jumps[0].stockCode, "高盛|1000|E00700");
    EXPECT_EQ(m_jumps[1].kind, EconomySeatsClicks::Jump::Kind::kSearch);
    EXPECT_EQ(m_jumps[1].seat, "1000");
    view->setAnpan(true);
    QTest::mouseDClick(cell(*view, true, 0), Qt::LeftButton, {}, seat->geometry().topLeft() + QPoint(40, 5));
    EXPECT_EQ(m_jumps.size(), 2u) << "nothing in grey-market mode";
}

TEST_F(EconomySeatsViewTest, CoversTakeEveryClickAndOpenTheLevelTwoPage) {
    auto view = makeView();
    view->addMaskView();
    ASSERT_TRUE(view->isMasked());
    EXPECT_EQ(view->dataSource()[0]->MarketCode(1), 8301);
    EXPECT_EQ(cell(*view, true, 8)->amount(1)->text(), "-1s");
    EXPECT_EQ(cell(*view, false, 9)->amount(4)->property("seatText").toString(), QString("***  "));
    view->addMaskView();
    int covers = 0;
    for (QObject* child : view->children())
        covers += dynamic_cast<KQEconomySeatMaskView*>(child) ? 1 : 0;
    EXPECT_EQ(covers, 2);

    m_choice = "一键追踪";
    const QPoint onSeat = view->tableView()->mapTo(view.get(), centreOf(cell(*view, true, 0)));
    QTest::mouseClick(view->maskViewAsk(), Qt::RightButton, {},
                      view->maskViewAsk()->mapFrom(view.get(), onSeat));
    QTest::mouseDClick(view->maskViewAsk(), Qt::LeftButton, {},
                       view->maskViewAsk()->mapFrom(view.get(), onSeat));
    EXPECT_TRUE(m_offered.empty());
    EXPECT_TRUE(m_jumps.empty());
    EXPECT_FALSE(m_stored);
    QTest::mouseClick(view->maskViewBid(), Qt::LeftButton);
    EXPECT_GE(m_lv2, 1);

    view->removeMaskView();
    EXPECT_FALSE(view->isMasked());
    view->setAnpan(true);
    view->clearAllViewData();
    view->addMaskView();
    EXPECT_FALSE(view->isMasked()) << "no covers in grey-market mode";
    EXPECT_TRUE(view->dataSource().empty());
}

TEST_F(EconomySeatsViewTest, ScreenshotsOfTheShowTypesAndTheCovers) {
    auto view = makeView();
    view->setFilterArray(Filters{std::make_shared<KQBrokerSeatSettingModel>(1011, "", 0)});
    feed(*view);
    for (const char* name : {"brokerqueue-type0", "brokerqueue-type1", "brokerqueue-type2"}) {
        saveShot(*view, name);
        QTest::mouseClick(view->switchButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(shows(view.get(), skinColor("jjdl-buybackground", 0)));
    EXPECT_TRUE(shows(view.get(), skinColor("jjdl-sellbackground", 0)));
    view->addMaskView();
    saveShot(*view, "brokerqueue-masked");
}

// English names are long for a seat's label: each label shows its seat and name cut at the tail to its own
// width, at the stock page's widths (both halves of a 1024- and a 1600-point window) and in every show type,
// also right after the show type changed the labels' width.
TEST_F(EconomySeatsViewTest, ALongNameIsCutToItsLabelsWidth) {
    auto view = makeView({{1025, "XINTAI SECURITIES"},
                          {1078, "ZHONGHAI SECURITIES"},
                          {1048, "JINHONG SECURITIES"},
                          {1113, "ANKANG SECURITIES"}});
    for (const int width : {432, 690}) {
        view->resize(width, 215);
        view->LoadViewBlockStock(sideList({1025, 1078, 1048, 1113}), sideList({1113, 1048}));
        for (int type = 0; type < 3; ++type) {
            for (bool bid : {true, false}) {
                for (size_t row = 0; row < 2; ++row) {
                    const QLabel* label = cell(*view, bid, row)->amount(1);
                    const QString whole = label->property("seatText").toString();
                    const std::string trace = std::to_string(width) + " type " + std::to_string(type) + " " +
                                              whole.toStdString() + " as " + label->text().toStdString();
                    ASSERT_FALSE(whole.isEmpty()) << trace;
                    EXPECT_EQ(label->text(),
                              QFontMetrics(label->font()).elidedText(whole, Qt::ElideRight, label->width()))
                        << trace;
                }
            }
            QTest::mouseClick(view->switchButton(), Qt::LeftButton);
        }
    }
}

// A side whose queue fills a fourth column in a half too narrow for four labels: the column the cell's edge
// cuts is cut at the tail within what shows of it, never through a glyph ("1159 东:").
TEST_F(EconomySeatsViewTest, ALabelTheCellsEdgeCutsEndsWithinTheCell) {
    auto view = makeView({{1159, "东丰"}, {1014, "ZHONGHAI SECURITIES"}});
    std::vector<int16_t> queue(EconomySeatsArrangement::kValues);
    for (size_t i = 0; i < queue.size(); ++i)
        queue[i] = i % 2 == 0 ? 1159 : 1014;
    for (const int width : {432, 600, 680, 740}) {
        view->resize(width, 215);
        view->LoadViewBlockStock(queue, queue);
        for (int type = 0; type < 3; ++type) {
            for (bool bid : {true, false}) {
                const EconomySeatsCompanYCell* c = cell(*view, bid, 0);
                for (int k = 1; k <= 4; ++k) {
                    const QLabel* label = c->amount(k);
                    const std::string trace = std::to_string(width) + " type " + std::to_string(type) +
                                              " slot " + std::to_string(k) + " " +
                                              label->text().toStdString();
                    if (label->x() >= c->width()) {
                        EXPECT_TRUE(label->text().isEmpty()) << trace;
                        continue;
                    }
                    // Drawn inside the label, left-aligned or centred, and the label inside the cell.
                    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
                        << trace;
                    EXPECT_LE(label->geometry().right(), c->width() - 1) << trace;
                }
            }
            QTest::mouseClick(view->switchButton(), Qt::LeftButton);
        }
    }
}

// A row cut off at the panel's edge names no seat in a tooltip, also after the pushes that follow, and names
// them again once it shows whole.
TEST_F(EconomySeatsViewTest, ARowCutOffAtTheEdgeShowsNoTooltipsUntilItShowsWhole) {
    auto view = makeView();
    QTest::mouseClick(view->switchButton(), Qt::LeftButton);  // the seat alone, its broker in the tooltip
    feed(*view);
    const QLabel* seat = cell(*view, true, 0)->amount(1);
    EXPECT_EQ(seat->toolTip(), QString("高盛"));
    view->resize(300, 215);
    EXPECT_TRUE(seat->toolTip().isEmpty());
    view->LoadViewBlockStock(sideList({1011}), sideList({-1}));  // another broker's seat takes its place
    EXPECT_EQ(seat->text(), QString("1011"));
    EXPECT_TRUE(seat->toolTip().isEmpty());
    view->resize(820, 215);
    EXPECT_EQ(seat->toolTip(), QString("摩根"));
}

// Pushes come several times a second and most move a few of the forty seats a side: a seat's label that a
// push leaves as it was gets nothing at all (no text, tooltip or property change to compare or repaint).
TEST_F(EconomySeatsViewTest, APushLeavesTheLabelsOfUnmovedSeatsAlone) {
    auto view = makeView();
    feed(*view);
    struct Touched : QObject {
        std::map<QObject*, int> events;
        bool eventFilter(QObject* watched, QEvent*) override {
            ++events[watched];
            return false;
        }
    } touched;
    for (bool bid : {true, false}) {
        for (size_t row = 0; row < EconomySeatsArrangement::kRows; ++row) {
            for (int k = 1; k <= 4; ++k)
                cell(*view, bid, row)->amount(k)->installEventFilter(&touched);
        }
    }
    feed(*view);
    EXPECT_TRUE(touched.events.empty()) << touched.events.size() << " labels touched by the same push";

    // The bid side's fourth seat changes: its label alone takes the new text.
    view->LoadViewBlockStock(sideList({1000, 1011, -1, 1011}), sideList({-1, 1000, 32767}));
    QLabel* moved = cell(*view, true, 3)->amount(1);
    EXPECT_EQ(moved->property("seatText").toString(), QString("1011  摩根"));
    ASSERT_EQ(touched.events.size(), 1u);
    EXPECT_EQ(touched.events.begin()->first, moved);
}

// A seat's new text repaints its label alone: the row and the side's table beneath are not drawn again, and
// the label shows on the side's own background, as the gaps between the seats do.
TEST_F(EconomySeatsViewTest, ASeatsNewTextRepaintsItsLabelAlone) {
    auto view = makeView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    feed(*view);
    // Drawn now, so that nothing of the first push is left to draw.
    QApplication::processEvents();
    view->repaint();
    struct Painted : QObject {
        std::map<QObject*, int> paints;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints[watched];
            return false;
        }
    } painted;
    EconomySeatsTable* table = view->tableView();
    table->installEventFilter(&painted);
    for (size_t row = 0; row < EconomySeatsArrangement::kRows; ++row) {
        table->cellAt(row)->installEventFilter(&painted);
        for (int k = 1; k <= 4; ++k)
            table->cellAt(row)->amount(k)->installEventFilter(&painted);
    }
    view->LoadViewBlockStock(sideList({1000, 1011, -1, 1011}), sideList({-1, 1000, 32767}));
    QLabel* moved = cell(*view, true, 3)->amount(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.paints.count(moved) > 0; }));
    EXPECT_EQ(painted.paints.size(), 1u) << painted.paints.size() << " widgets repainted for one seat";

    const QImage shot = table->grab().toImage();
    const QRect label = moved->geometry().translated(cell(*view, true, 3)->pos());
    EXPECT_EQ(shot.pixel(label.right() - 1, label.center().y()),
              shot.pixel(label.right() + 2, label.center().y()));
}

// A text cut at its tail in the seat-and-name show, by its label's width or by the cell's edge, shows whole
// in its tooltip, at the stock page's narrow half of a 1024-point window and at the wider ones.
TEST_F(EconomySeatsViewTest, ACutSeatAndNameShowsWholeInItsTooltip) {
    auto view =
        makeView({{1025, "XINTAI SECURITIES"}, {1078, "ZHONGHAI SECURITIES"}, {1159, "东丰证券有限公司"}});
    std::vector<int16_t> queue(EconomySeatsArrangement::kValues);
    for (size_t i = 0; i < queue.size(); ++i)
        queue[i] = i % 3 == 0 ? 1025 : i % 3 == 1 ? 1078 : 1159;
    for (const int width : {215, 432, 592, 690}) {
        view->resize(width, 215);
        view->LoadViewBlockStock(queue, queue);
        // A later push moves the seats: each label shown anew keeps its tooltip.
        std::rotate(queue.begin(), queue.begin() + 1, queue.end());
        view->LoadViewBlockStock(queue, queue);
        for (bool bid : {true, false}) {
            const EconomySeatsCompanYCell* c = cell(*view, bid, 0);
            for (int k = 1; k <= 4; ++k) {
                const QLabel* label = c->amount(k);
                const QString whole = label->property("seatText").toString();
                SCOPED_TRACE(std::to_string(width) + " slot " + std::to_string(k) + " " +
                             label->text().toStdString());
                if (label->text().isEmpty() || label->width() <= 0) continue;
                EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                          label->contentsRect().width());
                if (label->text() != whole) {
                    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
                    EXPECT_EQ(label->toolTip(), whole);
                    // The pointer resting on it, as Qt hands it to the cell the label lets it through to.
                    const QPoint at = label->geometry().center();
                    QHelpEvent resting(QEvent::ToolTip, at, c->mapToGlobal(at));
                    QApplication::sendEvent(const_cast<EconomySeatsCompanYCell*>(c), &resting);
                    EXPECT_EQ(QToolTip::text(), whole);
                    QToolTip::hideText();
                } else {
                    EXPECT_TRUE(label->toolTip().isEmpty());
                }
            }
        }
    }
}

// A push that moves another seat under a resting pointer: the tooltip showing names the seat now there, not
// the one that was, and goes where the seat there shows whole.
TEST_F(EconomySeatsViewTest, ATooltipShowingFollowsTheSeatAPushMovesUnderIt) {
    auto view = makeView({{1025, "XINTAI SECURITIES"}, {1078, "ZHONGHAI SECURITIES"}, {1159, "东丰"}});
    view->resize(592, 215);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    std::vector<int16_t> queue(EconomySeatsArrangement::kValues, 1025);
    view->LoadViewBlockStock(queue, queue);
    EconomySeatsCompanYCell* c = cell(*view, true, 0);
    const QLabel* label = c->amount(1);
    ASSERT_NE(label->text(), label->property("seatText").toString()) << "the seat is cut";
    const QPoint at = label->geometry().center();
    QHelpEvent resting(QEvent::ToolTip, at, c->mapToGlobal(at));
    QApplication::sendEvent(c, &resting);
    const QString first = QToolTip::text();
    ASSERT_EQ(first, label->property("seatText").toString());
    queue[0] = 1078;
    view->LoadViewBlockStock(queue, queue);
    EXPECT_EQ(QToolTip::text(), label->property("seatText").toString());
    EXPECT_NE(QToolTip::text(), first);
    // A seat that shows whole takes the tip away.
    queue[0] = 1159;
    view->LoadViewBlockStock(queue, queue);
    EXPECT_EQ(label->text(), label->property("seatText").toString());
    EXPECT_TRUE(test::pumpEventsUntil([] { return QToolTip::text().isEmpty(); }));
}

// The grey-market file names its brokers in Chinese alone: on an English screen a grey-market queue names its
// seats in English as the broker-number file does, and on a Chinese one by their grey-market names.
TEST_F(EconomySeatsViewTest, GreyMarketSeatsAreNamedInTheInterfacesLanguage) {
    const auto universe = localmarket::SecurityUniverse::generate(7);
    std::string error;
    ASSERT_TRUE(test::writeSessionDataRoot(universe, m_dir / "root", &error)) << error;
    CBnFile names;
    names.setJianPinQueue(nullptr);
    m_port->useBrokerNames(names);
    const int32_t ankang = localmarket::DataRootWriter::brokerNumber(5);
    for (const uint64_t lang : {AppSetting::kLangEnglish, AppSetting::kLangSimplifiedChinese}) {
        SCOPED_TRACE(lang);
        settings().setLang(lang);
        ASSERT_TRUE(names.initBrkNameWithPaths(m_dir / "root/bin/HKSTOCK.BN2", m_dir / "root/bin/HKBN3.CSV"));
        auto view = makeView({}, true);
        view->setAnpan(true);
        view->LoadViewBlockStock(sideList({static_cast<int16_t>(ankang), 1000}), sideList({1010}));
        const QString seat = cell(*view, true, 0)->amount(1)->property("seatText").toString();
        const QString expected =
            QString::number(ankang) + QStringLiteral("  ") +
            (lang == AppSetting::kLangEnglish ? QStringLiteral("ANKANG SECURITIES") : QStringLiteral("安康"));
        EXPECT_EQ(seat, expected);
        for (bool bid : {true, false}) {
            for (int k = 1; k <= 4; ++k) {
                const QString text = cell(*view, bid, 0)->amount(k)->property("seatText").toString();
                EXPECT_FALSE(lang == AppSetting::kLangEnglish &&
                             text.contains(QRegularExpression(QStringLiteral("\\p{Han}"))))
                    << text.toStdString();
            }
        }
    }
}

// The cells, the covers and the defaults read the user and the settings they are handed: a view made without
// either is refused at once.
TEST_F(EconomySeatsViewTest, AViewWithoutTheUserOrTheSettingsIsRefused) {
    EconomySeatsView::Environment environment;
    environment.port = m_port;
    environment.center = m_center.get();
    environment.setting = &settings();
    EXPECT_THROW(EconomySeatsView view(environment), std::invalid_argument);
    environment.user = &AppUser::defaultUser();
    environment.setting = nullptr;
    EXPECT_THROW(EconomySeatsView view(environment), std::invalid_argument);
    environment.setting = &settings();
    EXPECT_NO_THROW(EconomySeatsView view(environment));
}

}  // namespace
}  // namespace kq::test
