#include "ProgramTradeWindowTest.h"

#include "app/AppTradeWindow.h"
#include "features/trade/depth/ui/TradeDetailDataView.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniView.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace kq::test {
namespace {

// What each widget was painted over while installed on the application, and how many events were delivered.
struct PaintedWidgets : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
        ++delivered;
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            painted[static_cast<QWidget*>(watched)] += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    std::map<const QWidget*, QRegion> painted;
    int delivered = 0;
};

class TradeWindowDepthSwitchTest : public ProgramTradeWindowTest {
protected:
    // Posted events delivered until none is left, the update requests among them, while no timer of the
    // window's can fire: what a switch paints, also after the layouts it asked for.
    static void deliverPosted(PaintedWidgets& recorder) {
        qApp->installEventFilter(&recorder);
        for (int pass = 0; pass < 50; ++pass) {
            const int before = recorder.delivered;
            QCoreApplication::sendPostedEvents();
            if (recorder.delivered == before) break;
        }
        qApp->removeEventFilter(&recorder);
    }
    std::map<const QWidget*, QRegion> switchTo(bool ten) {
        PaintedWidgets before;
        deliverPosted(before);
        PaintedWidgets recorder;
        qApp->installEventFilter(&recorder);
        m_window->selection().setTenLevels(ten);
        qApp->removeEventFilter(&recorder);
        deliverPosted(recorder);
        return recorder.painted;
    }

    // What the switches left on the screen, and the window drawn afresh.
    QImage shown() const {
        QWidget* view = m_window->view();
        return view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage fresh() const { return m_window->view()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    template <typename T>
    T* find() const {
        for (QWidget* child : m_window->view()->findChildren<QWidget*>()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
};

TEST_F(TradeWindowDepthSwitchTest, SwitchRepaintsNothingThatKeepsItsPlace) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        open(english);
        auto* ticket = find<TradeOrderTicketView>();
        auto* summary = find<TradeDetailDataView>();
        auto* depth = find<TradingOfBuySell_MiniView>();
        ASSERT_NE(ticket, nullptr);
        ASSERT_NE(summary, nullptr);
        ASSERT_NE(depth, nullptr);
        const QWidget* orderLists = m_window->child(TradeWindowSlot::OrderTabs);
        const QRect ticketAt = ticket->geometry();
        // The depth's rectangle in the ticket's coordinates (both lie in the order panel).
        const auto inTicket = [ticket](const QWidget* depth) {
            return QRect(depth->mapTo(ticket->parentWidget(), QPoint(0, 0)) - ticket->pos(), depth->size());
        };
        bool shownTen = false;
        for (const bool ten : {true, false, true, true, false}) {
            SCOPED_TRACE(ten ? "ten levels" : "five levels");
            const QRect depthBefore = inTicket(depth);
            const std::map<const QWidget*, QRegion> painted = switchTo(ten);
            const QRect depthAfter = inTicket(depth);
            EXPECT_EQ(shown(), fresh());
            if (ten == shownTen) {
                // A repeated report moves nothing and paints nothing.
                EXPECT_TRUE(painted.empty());
            } else {
                EXPECT_TRUE(painted.count(orderLists));
            }
            shownTen = ten;
            // The ticket keeps its place in the order panel and is painted only where the depth beside it
            // lies over it (the English ticket is wider than the panel leaves it); the summary's figures
            // keep their place too.
            EXPECT_EQ(ticket->geometry(), ticketAt);
            for (const auto& [widget, region] : painted) {
                if (widget == ticket) {
                    EXPECT_TRUE((region - depthBefore - depthAfter).isEmpty());
                } else {
                    EXPECT_FALSE(ticket->isAncestorOf(widget))
                        << "the ticket's " << typeid(*widget).name() << " was painted";
                }
                EXPECT_FALSE(dynamic_cast<const QLabel*>(widget) && summary->isAncestorOf(widget))
                    << "a label of the quote summary was painted";
                // The summary draws its figures itself: a switch paints at most the strip it uncovers.
                if (widget == summary) {
                    for (const auto* figure : {summary->stockNameTextField(), summary->labelhightprice(),
                                               summary->labelhightpricetext(), summary->labelmoneytext(),
                                               summary->labelVoltext(), summary->labelupdatetime()}) {
                        EXPECT_FALSE(region.intersects(figure->geometry()))
                            << figure->text().toStdString() << " of the quote summary was painted";
                    }
                }
            }
        }
        m_window.reset();
    }
}

}  // namespace
}  // namespace kq::test
