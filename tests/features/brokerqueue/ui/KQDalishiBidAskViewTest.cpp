#include "features/brokerqueue/ui/KQDalishiBidAskView.h"

#include "ScreenTest.h"
#include "support/PaintedRegion.h"

#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>

#include <functional>
#include <optional>
#include <string>

namespace kq::test {
namespace {

// Everything the view and its labels repainted, in the view's coordinates.
struct PaintedInView : QObject {
    explicit PaintedInView(QWidget* view) : m_view(view) {
        view->installEventFilter(this);
        for (QWidget* child : view->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            region += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(m_view, QPoint()));
            ++paints;
        }
        return false;
    }
    QWidget* m_view;
    QRegion region;
    int paints = 0;
};

DalishiQuote sampleQuote() {
    DalishiQuote quote;
    quote.stockCode = "E00700";
    quote.nominal = 380.2f;
    for (size_t level = 0; level < KQDalishiBidAskView::kLevels; ++level) {
        quote.ladder.bid[level] = 380.0f - 0.2f * static_cast<float>(level);
        quote.ladder.ask[level] = 380.2f + 0.2f * static_cast<float>(level);
        quote.ladder.BidQunlity[level] = 1000.0f * static_cast<float>(level + 1);
        quote.ladder.AskQunlity[level] = 1200.0f * static_cast<float>(level + 1);
        quote.ladder.BidBrokerSize[level] = static_cast<int16_t>(level + 2);
        quote.ladder.AskBrokerSize[level] = static_cast<int16_t>(level + 3);
    }
    return quote;
}

// A label's place with a point's margin for antialiased edges.
QRegion around(const QWidget* label) {
    return QRegion(label->geometry().adjusted(-1, -1, 1, 1));
}

class KQDalishiBidAskViewTest : public ScreenTest {};

// A push repaints the level rows whose texts it changed and the bar when the share moves, never the block: a
// broker queue's reports come several times a second with most of the block as it was.
TEST_F(KQDalishiBidAskViewTest, APushRepaintsOnlyWhatItChanged) {
    struct Case {
        const char* name;
        std::function<void(DalishiQuote&)> change;
        // What may repaint: the changed row's place before and after, and the bar when the share moved.
        std::function<QRegion(KQDalishiBidAskView&)> allowed;
    };
    const QRect bar(0, KQDalishiBidAskView::kBarTop - 1, 10000, KQDalishiBidAskView::kBarHeight + 2);
    const Case cases[] = {
        {"a broker count", [](DalishiQuote& q) { q.ladder.BidBrokerSize[3] = 9; },
         [](KQDalishiBidAskView& v) { return around(v.bidRow(3)); }},
        {"a quantity", [](DalishiQuote& q) { q.ladder.AskQunlity[2] = 5000.0f; },
         [bar](KQDalishiBidAskView& v) { return around(v.askRow(2)) + bar; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KQDalishiBidAskView view;
        view.resize(296, 330);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        DalishiQuote quote = sampleQuote();
        view.setReportData(quote, false);
        QApplication::processEvents();

        PaintedInView painted(&view);
        view.setReportData(quote, false);
        c.change(quote);
        const QRegion before = c.allowed(view);
        view.setReportData(quote, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }));
        const QRegion allowed = before + c.allowed(view);
        EXPECT_TRUE((painted.region - allowed).isEmpty())
            << "repainted " << painted.region.boundingRect().width() << "x"
            << painted.region.boundingRect().height() << " of the block";
    }
}

// The columns of ink in a band of the grab: where a text drawn there begins and ends.
struct Ink {
    int left = -1;
    int right = -1;
};

Ink inkIn(const QImage& shot, const QRect& band) {
    const QRgb background = shot.pixel(band.left(), band.top());
    Ink ink;
    for (int x = band.left(); x <= band.right(); ++x) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            if (shot.pixel(x, y) != background) {
                if (ink.left < 0) ink.left = x;
                ink.right = x;
                break;
            }
        }
    }
    return ink;
}

// A level's figures end at their half's right edge however wide they grow: the rows keep their places while
// the pushes change their texts.
TEST_F(KQDalishiBidAskViewTest, ALevelEndsAtItsHalfsEdgeWhateverItsWidth) {
    KQDalishiBidAskView view;
    view.resize(296, 330);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    DalishiQuote quote = sampleQuote();
    const int centre = view.width() / 2;
    const auto inkOfFirstBid = [&] {
        const QRect row = view.bidRow(0)->geometry();
        return inkIn(view.grab().toImage(), QRect(1, row.top(), centre - 2, row.height()));
    };
    quote.ladder.BidQunlity[0] = 5.0f;
    view.setReportData(quote, false);
    const Ink narrow = inkOfFirstBid();
    quote.ladder.BidQunlity[0] = 98765.0f;
    quote.ladder.BidBrokerSize[0] = 123;
    view.setReportData(quote, false);
    const Ink wide = inkOfFirstBid();
    ASSERT_GE(narrow.left, 0);
    ASSERT_GE(wide.left, 0);
    EXPECT_LT(wide.left, narrow.left);
    EXPECT_NEAR(wide.right, narrow.right, 1);
    EXPECT_LE(wide.right, centre - 5);
    EXPECT_GE(wide.right, centre - 8);
}

// A level's figures are filled with their half's colour: a new one repaints its label alone, not the block
// beneath, and the window then shows what a whole repaint draws, with nothing left of a wider figure. Over
// the grey-market badge the labels let it show through.
TEST_F(KQDalishiBidAskViewTest, ANewFigureRepaintsItsLabelAloneCleanly) {
    for (const bool anpan : {false, true}) {
        SCOPED_TRACE(anpan ? "over the grey-market badge" : "on the halves' colours");
        KQDalishiBidAskView view;
        view.resize(296, 330);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        if (anpan) view.showAnPan(true, std::string("A"), std::nullopt);
        DalishiQuote quote = sampleQuote();
        view.setReportData(quote, false);
        QApplication::processEvents();
        PaintedRegion block;
        PaintedRegion bid;
        PaintedRegion ask;
        view.installEventFilter(&block);
        view.bidRow(9)->installEventFilter(&bid);
        view.askRow(9)->installEventFilter(&ask);
        const auto shown = [&view] {
            return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto drawn = [&view] { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        // The broker counts move the level's texts and leave the bar's share alone.
        for (const int16_t brokers : {123, 1}) {
            block.region = bid.region = ask.region = {};
            quote.ladder.BidBrokerSize[9] = brokers;
            quote.ladder.AskBrokerSize[9] = brokers;
            view.setReportData(quote, false);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !bid.region.isEmpty() && !ask.region.isEmpty(); }))
                << brokers;
            EXPECT_EQ(!block.region.isEmpty(), view.showAnpan()) << brokers;
            EXPECT_EQ(shown(), drawn()) << brokers;
        }
    }
}

}  // namespace
}  // namespace kq::test
