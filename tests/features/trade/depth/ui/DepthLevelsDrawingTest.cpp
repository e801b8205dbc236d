#include "DepthTestRights.h"
#include "ScreenTest.h"
#include "features/trade/core/TradeWindowGeometry.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniView.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniViewCell.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/service/ReportQuote.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/TextLineCache.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQPercent_view.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <memory>
#include <vector>

namespace kq::test {
namespace {

std::shared_ptr<ItemReport> report(float bidVolume, float askVolume, size_t levels = BidAskLadder::kLevels) {
    auto out = std::make_shared<ItemReport>();
    out->setStockCode("E00700");
    out->setNominal(350.0f);
    out->setPrevclose(350.1f);
    BidAskLadder ladder;
    for (size_t i = 0; i < levels; ++i) {
        ladder.bid[i] = 350.0f - 0.2f * static_cast<float>(i);
        ladder.ask[i] = 350.2f + 0.2f * static_cast<float>(i);
        ladder.BidQunlity[i] = bidVolume * static_cast<float>(i + 1);
        ladder.AskQunlity[i] = askVolume * static_cast<float>(i + 1);
    }
    out->setBid_Ask(ladder);
    return out;
}

// A level drawn by a widget of its own, as the panel's cells were drawn before the panel drew them itself:
// the same drawing from the cell's values, its rectangles measured afresh at each paint.
class LevelWidget : public QWidget {
public:
    LevelWidget(const TradingOfBuySell_MiniViewCell& cell, QWidget* parent) : QWidget(parent), m_cell(cell) {
        setGeometry(cell.geometry());
        setVisible(!cell.isHidden());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        constexpr int kTop = 4;
        constexpr int kLine = 14;
        constexpr int kInset = 4;
        const QFontMetrics metrics(Fonts::boldSystemFontOfSize(12));
        const int mark = TradingOfBuySell_MiniViewCell::markWidth();
        const QRect price(2 + mark + kLine + kInset, kTop, metrics.horizontalAdvance(m_cell.priceText()),
                          kLine);
        const int volumeWidth = metrics.horizontalAdvance(m_cell.volumeText());
        const QRect volume(width() - kInset - volumeWidth, kTop, volumeWidth, kLine);

        QPainter painter(this);
        painter.fillRect(rect(), ThemeColors::colorWithName(ThemeColor::kBackground1));
        if (const auto flash = m_cell.flashColors()) {
            const QRect area(TradingOfBuySell_MiniViewCell::kFlashX, 0,
                             TradingOfBuySell_MiniViewCell::kFlashWidth,
                             TradingOfBuySell_MiniViewCell::kHeight);
            painter.fillRect(area, flash->first);
            painter.setPen(flash->second);
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
        if (m_cell.isPricePressed()) painter.fillRect(price, QColor(Qt::darkGray));
        if (m_cell.isVolumePressed()) painter.fillRect(volume, QColor(Qt::darkGray));
        painter.setFont(Fonts::systemFontOfSize(12));
        painter.setPen(ThemeColors::colorWithName(ThemeColor::kAppColor));
        painter.drawText(QRect(2, kTop, mark, kLine), Qt::AlignLeft | Qt::AlignVCenter, m_cell.sideText());
        const QRect imageRect(2 + mark, kTop, kLine, kLine);
        const QImage image = ImageUtils::imageNamed(m_cell.levelImageName().toStdString());
        if (!image.isNull()) {
            painter.drawImage(imageRect, image);
        } else {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_cell.volumeColor());
            painter.drawRoundedRect(QRectF(imageRect).adjusted(1, 1, -1, -1), 2, 2);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(TradingOfBuySell_MiniViewCell::levelNumberColor());
            painter.setFont(Fonts::systemFontOfSize(8));
            painter.drawText(imageRect, Qt::AlignCenter, QString::number(m_cell.levelNumber() + 1));
        }
        painter.setFont(Fonts::boldSystemFontOfSize(12));
        painter.setPen(m_cell.priceColor());
        painter.drawText(price, Qt::AlignLeft | Qt::AlignVCenter, m_cell.priceText());
        painter.setPen(m_cell.volumeColor());
        painter.drawText(volume, Qt::AlignRight | Qt::AlignVCenter, m_cell.volumeText());
    }

private:
    const TradingOfBuySell_MiniViewCell& m_cell;
};

// The panel's levels as twenty widgets over the panel's background, with the grid line under them.
class LevelWidgets : public QWidget {
public:
    explicit LevelWidgets(const TradingOfBuySell_MiniView& view)
        : m_tenLevels(view.isDang10()), m_line(view.shownColumnWidth()) {
        resize(view.size());
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ThemeColors::colorWithName(ThemeColor::kBackground1));
        setPalette(palette);
        for (int column = 0; column < 2; ++column) {
            for (int row = 0; row < DepthRows::kRows; ++row)
                new LevelWidget(*view.cell(column, row), this);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_tenLevels) return;
        QPainter painter(this);
        painter.setPen(ThemeColors::colorWithName("g-seperator"));
        painter.drawLine(m_line,
                         TradingOfBuySell_MiniView::kHeaderHeight + TradingOfBuySell_MiniView::kBarHeight,
                         m_line, TradingOfBuySell_MiniView::kContentHeight);
    }

private:
    const bool m_tenLevels;
    const int m_line;
};

// Pixels differing between the two images below the header and the bar.
int levelPixelsDiffering(const QImage& drawn, const QImage& reference) {
    if (drawn.size() != reference.size()) return -1;
    int differing = 0;
    for (int y = TradingOfBuySell_MiniView::kHeaderHeight + TradingOfBuySell_MiniView::kBarHeight;
         y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != reference.pixel(x, y)) ++differing;
        }
    }
    return differing;
}

// The header's texts as labels of the same font, colour, text and geometry over the panel's background.
class HeaderLabels : public QWidget {
public:
    explicit HeaderLabels(const TradingOfBuySell_MiniView& view) {
        resize(view.size());
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ThemeColors::colorWithName(ThemeColor::kBackground1));
        setPalette(palette);
        for (size_t index = 0; index < view.headerTexts().size(); ++index) {
            const DrawnCaptions::Text* text = &view.headerTexts().at(index);
            auto* label = new QLabel(text->text(), this);
            label->setFont(text->font);
            QPalette colours = label->palette();
            colours.setColor(QPalette::WindowText, text->color);
            label->setPalette(colours);
            label->setGeometry(text->geometry());
            label->setVisible(text->isVisible());
        }
    }
};

// Pixels differing in the header, outside the panel's shown children.
int headerPixelsDiffering(const TradingOfBuySell_MiniView& view, const QImage& drawn,
                          const QImage& reference) {
    if (drawn.size() != reference.size()) return -1;
    QRegion compared(0, 0, view.width(), TradingOfBuySell_MiniView::kHeaderHeight);
    for (const QWidget* child : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(&view)) compared -= child->geometry();
    }
    int differing = 0;
    for (const QRect& part : compared) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                if (drawn.pixel(x, y) != reference.pixel(x, y)) ++differing;
            }
        }
    }
    return differing;
}

class DepthLevelsDrawingTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        m_user.types = {{"E00700", "A"}};
    }

    void expectAsTwentyWidgets(TradingOfBuySell_MiniView& view, const char* state) {
        const QImage drawn = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        LevelWidgets reference(view);
        const QImage expected = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(levelPixelsDiffering(drawn, expected), 0) << state;
        HeaderLabels labels(view);
        const QImage header = labels.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(headerPixelsDiffering(view, drawn, header), 0) << state;
    }

    DepthTestUser m_user;
};

// The levels and header texts the panel draws have the pixels of the twenty widgets and the labels they were
// drawn by: five and ten levels, narrow and wide, both sides' colours, the flashes of a rise and a fall,
// empty levels, a pressed price, the click-quote time and the English marks.
TEST_F(DepthLevelsDrawingTest, LevelsLookAsTheyDidAsAWidgetEach) {
    struct Case {
        const char* name;
        uint64_t lang;
        bool tenLevels;
        int width;
    };
    const int orderColumn = TradeWindowGeometry::kOrderWidthTen[0] - 200;
    for (const Case& c :
         {Case{"five", AppSetting::kLangSimplifiedChinese, false, 175},
          Case{"five wide", AppSetting::kLangSimplifiedChinese, false, 260},
          Case{"ten in the order column", AppSetting::kLangSimplifiedChinese, true, orderColumn},
          Case{"ten wide", AppSetting::kLangSimplifiedChinese, true, 400},
          Case{"five English", AppSetting::kLangEnglish, false, 185},
          Case{"ten English", AppSetting::kLangEnglish, true, orderColumn}}) {
        settings().setLang(c.lang);
        TradingOfBuySell_MiniView view(m_user.rights());
        view.resize(c.width, TradingOfBuySell_MiniView::kContentHeight + 5);
        view.onItemChangeWithStockCode("E00700");
        if (c.tenLevels) view.chooseButtonAction();
        ASSERT_EQ(view.isDang10(), c.tenLevels) << c.name;
        expectAsTwentyWidgets(view, (std::string(c.name) + ", before any push").c_str());

        // Three levels a side, the rest empty.
        view.showL5L1L10Data(screenQuoteOfReport(*report(300, 100, 3)));
        expectAsTwentyWidgets(view, (std::string(c.name) + ", empty levels").c_str());
        view.showL5L1L10Data(screenQuoteOfReport(*report(99999.99f, 88888.88f)));
        expectAsTwentyWidgets(view, (std::string(c.name) + ", full").c_str());
        // Switched and back: the levels drawn from what was kept at each column width.
        if (c.tenLevels) {
            view.chooseButtonAction();
            expectAsTwentyWidgets(view, (std::string(c.name) + ", switched to five").c_str());
            view.chooseButtonAction();
            expectAsTwentyWidgets(view, (std::string(c.name) + ", switched back").c_str());
        }
        // The time of the last click quote, right of the change.
        view.showVQPower(3);
        ASSERT_TRUE(view.reflshDateTime()->isVisible());
        expectAsTwentyWidgets(view, (std::string(c.name) + ", click-quote time").c_str());

        // The bids grow and the asks shrink: both flashes.
        view.showL5L1L10Data(screenQuoteOfReport(*report(120000, 100)));
        ASSERT_TRUE(view.cell(0, 5)->isFlashing() && view.cell(0, 4)->isFlashing()) << c.name;
        EXPECT_NE(view.cell(0, 5)->flashColors(), view.cell(0, 4)->flashColors()) << c.name;
        expectAsTwentyWidgets(view, (std::string(c.name) + ", flashing").c_str());

        // A press on a price highlights it until the release.
        const TradingOfBuySell_MiniViewCell* bid1 = view.cell(0, 5);
        QTest::mousePress(&view, Qt::LeftButton, {}, bid1->geometry().topLeft() + bid1->priceRect().center());
        ASSERT_TRUE(bid1->isPricePressed()) << c.name;
        expectAsTwentyWidgets(view, (std::string(c.name) + ", pressed").c_str());
        QTest::mouseRelease(&view, Qt::LeftButton, {},
                            bid1->geometry().topLeft() + bid1->priceRect().center());
        EXPECT_FALSE(bid1->isPricePressed()) << c.name;

        view.removeDataSourceWithMarket(1);
        expectAsTwentyWidgets(view, (std::string(c.name) + ", cleared").c_str());
    }
}

// The share bar under the header is drawn by the panel: no widget of its own, and the pixels of the filled
// strip with a percentage bar over it that drew it, at no share, a share, every share, after a clear and
// in a narrow and a wide panel.
TEST_F(DepthLevelsDrawingTest, TheShareBarLooksAsItsTwoWidgetsDid) {
    for (const int width : {175, 400}) {
        TradingOfBuySell_MiniView view(m_user.rights());
        view.resize(width, TradingOfBuySell_MiniView::kContentHeight + 5);
        view.onItemChangeWithStockCode("E00700");
        // The click-quote button and the level switch: the panel's only widgets.
        EXPECT_EQ(view.findChildren<QWidget*>().size(), 2);
        const auto expectAsTheWidgets = [&](const char* state) {
            QWidget strip;
            strip.resize(view.shareBarRect().size());
            strip.setAutoFillBackground(true);
            QPalette palette = strip.palette();
            palette.setColor(QPalette::Window, ThemeColors::colorWithValue(1));
            strip.setPalette(palette);
            auto* bar = new KQPercent_view(&strip);
            bar->setBackColor(ThemeColors::colorWithValue(-1));
            bar->setGeometry(strip.rect());
            bar->showData(view.askShare(), 0, ThemeColors::colorWithValue(-1));
            const QImage expected = strip.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage drawn =
                view.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(view.shareBarRect());
            EXPECT_EQ(drawn, expected) << width << ", " << state;
        };
        expectAsTheWidgets("before any push");
        view.showL5L1L10Data(screenQuoteOfReport(*report(300, 100)));
        ASSERT_GT(view.askShare(), 0.0f);
        ASSERT_LT(view.askShare(), 1.0f);
        expectAsTheWidgets("a share");
        view.showL5L1L10Data(screenQuoteOfReport(*report(0, 100)));
        expectAsTheWidgets("asks only");
        view.removeDataSourceWithMarket(1);
        EXPECT_EQ(view.askShare(), 0.0f);
        expectAsTheWidgets("cleared");
    }
}

// A level painted a second time is kept, once for each column width a switch goes between, until its look or
// the skin's colours change.
TEST_F(DepthLevelsDrawingTest, ALevelIsDrawnAgainOnlyWhenItsLookChanges) {
    TradingOfBuySell_MiniView view(m_user.rights());
    view.resize(TradeWindowGeometry::kOrderWidthTen[0] - 200, TradingOfBuySell_MiniView::kContentHeight);
    view.onItemChangeWithStockCode("E00700");
    view.showL5L1L10Data(screenQuoteOfReport(*report(300, 100)));
    const TradingOfBuySell_MiniViewCell* bid1 = view.cell(0, 5);
    // The first paint of a look draws it straight; the second keeps it.
    view.grab();
    EXPECT_FALSE(bid1->isDrawingKept(1));
    view.grab();
    ASSERT_TRUE(bid1->isDrawingKept(1));
    const qint64 five = bid1->keptDrawing(1).cacheKey();
    EXPECT_EQ(bid1->keptDrawing(1).cacheKey(), five);
    view.chooseButtonAction();
    ASSERT_TRUE(view.isDang10());
    const qint64 ten = bid1->keptDrawing(1).cacheKey();
    EXPECT_NE(ten, five) << "another column width";
    view.chooseButtonAction();
    EXPECT_EQ(bid1->keptDrawing(1).cacheKey(), five);
    view.chooseButtonAction();
    EXPECT_EQ(bid1->keptDrawing(1).cacheKey(), ten);

    // The same values again keep the drawing; a changed volume and its flash do not.
    view.showL5L1L10Data(screenQuoteOfReport(*report(300, 100)));
    EXPECT_EQ(bid1->keptDrawing(1).cacheKey(), ten);
    view.showL5L1L10Data(screenQuoteOfReport(*report(400, 100)));
    ASSERT_TRUE(bid1->isFlashing());
    EXPECT_NE(bid1->keptDrawing(1).cacheKey(), ten);
    // Another pixel ratio, another drawing.
    const qint64 flashing = bid1->keptDrawing(1).cacheKey();
    EXPECT_NE(bid1->keptDrawing(2).cacheKey(), flashing);
    EXPECT_EQ(bid1->keptDrawing(2).devicePixelRatio(), 2);
}

// A header text is laid out once, and again when it changes.
TEST_F(DepthLevelsDrawingTest, HeaderTextsAreLaidOutOnceUntilTheyChange) {
    TradingOfBuySell_MiniView view(m_user.rights());
    view.resize(TradingOfBuySell_MiniView::kColumnWidth, TradingOfBuySell_MiniView::kContentHeight);
    view.onItemChangeWithStockCode("E00700");
    view.showL5L1L10Data(screenQuoteOfReport(*report(300, 100)));
    view.grab();
    const DrawnCaptions::Text* change = view.chgPerTextField();
    ASSERT_TRUE(change->kept);
    const auto* laidOut = change->kept.get();
    view.grab();
    EXPECT_EQ(change->kept.get(), laidOut);
    auto moved = report(300, 100);
    moved->setChg(-1.2f);
    view.showL5L1L10Data(screenQuoteOfReport(*moved));
    ASSERT_NE(change->text(), QString("--"));
    view.grab();
    EXPECT_NE(change->kept.get(), laidOut);
}

// The levels' and header's texts are laid out and measured once for the process: a panel made again (a
// window opened again) over the same quote lays out and measures nothing, in Chinese and English.
TEST_F(DepthLevelsDrawingTest, APanelMadeAgainLaysOutNoTextTheFirstLaidOut) {
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        settings().setLang(lang);
        const auto grabbedPanel = [&] {
            TradingOfBuySell_MiniView view(m_user.rights());
            view.resize(TradingOfBuySell_MiniView::kColumnWidth, TradingOfBuySell_MiniView::kContentHeight);
            view.onItemChangeWithStockCode("E00700");
            view.showL5L1L10Data(screenQuoteOfReport(*report(300, 100)));
            return view.grab().toImage();
        };
        const QImage first = grabbedPanel();
        const TextLineCache& lines = TextLineCache::shared();
        const size_t laidOut = lines.laidOutCount();
        const size_t measured = lines.measuredCount();
        EXPECT_EQ(grabbedPanel(), first) << lang;
        EXPECT_EQ(lines.laidOutCount(), laidOut) << lang;
        EXPECT_EQ(lines.measuredCount(), measured) << lang;
    }
}

// The levels are no widgets of their own, and a push repaints the levels whose look it changed, no more.
TEST_F(DepthLevelsDrawingTest, APushRepaintsOnlyTheLevelsItChanged) {
    TradingOfBuySell_MiniView view(m_user.rights());
    view.resize(TradingOfBuySell_MiniView::kColumnWidth, TradingOfBuySell_MiniView::kContentHeight);
    view.onItemChangeWithStockCode("E00700");
    // The header's two buttons: none of them over a level, and no text or bar a widget of its own.
    const QList<QWidget*> children = view.findChildren<QWidget*>();
    EXPECT_EQ(children.size(), 2);
    EXPECT_TRUE(view.findChildren<QLabel*>().isEmpty());
    for (const QWidget* child : children) {
        EXPECT_LE(child->geometry().bottom(),
                  TradingOfBuySell_MiniView::kHeaderHeight + TradingOfBuySell_MiniView::kBarHeight - 1)
            << child->metaObject()->className();
    }

    struct PaintRecorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } recorder;
    view.installEventFilter(&recorder);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.showL5L1L10Data(screenQuoteOfReport(*report(300, 100)));
    // What is waiting to be painted goes with the next paint: a marker pixel tells when it has been.
    const QRect marker(0, 0, 1, 1);
    const auto paintedWithMarker = [&] {
        recorder.painted = QRegion();
        view.update(marker);
        return pumpEventsUntil([&] { return recorder.painted.contains(marker.topLeft()); });
    };
    ASSERT_TRUE(paintedWithMarker());

    // The same push again: nothing of the levels.
    view.showL5L1L10Data(screenQuoteOfReport(*report(300, 100)));
    ASSERT_TRUE(paintedWithMarker());
    EXPECT_EQ(recorder.painted, QRegion(marker));

    // Bid level 1 grows: its cell, where it shows the new volume and the flash, and the share bar.
    auto grown = report(300, 100);
    BidAskLadder ladder;
    grown->copyBid_Ask(&ladder);
    ladder.BidQunlity[0] = 500;
    grown->setBid_Ask(ladder);
    view.showL5L1L10Data(screenQuoteOfReport(*grown));
    ASSERT_TRUE(view.cell(0, 5)->isFlashing());
    ASSERT_TRUE(paintedWithMarker());
    EXPECT_EQ(recorder.painted,
              QRegion(marker) + QRegion(view.shareBarRect()) + QRegion(view.cell(0, 5)->geometry()));

    // The flash's end repaints its area.
    recorder.painted = QRegion();
    ASSERT_TRUE(pumpEventsUntil([&] { return !view.cell(0, 5)->isFlashing(); }, std::chrono::seconds(30)));
    ASSERT_TRUE(pumpEventsUntil([&] { return !recorder.painted.isEmpty(); }));
    const QRect flash =
        QRect(TradingOfBuySell_MiniViewCell::kFlashX, 0, TradingOfBuySell_MiniViewCell::kFlashWidth,
              TradingOfBuySell_MiniViewCell::kHeight)
            .intersected(QRect(QPoint(), view.cell(0, 5)->geometry().size()))
            .translated(view.cell(0, 5)->geometry().topLeft());
    EXPECT_EQ(recorder.painted, QRegion(flash));
    view.removeEventFilter(&recorder);
}

}  // namespace
}  // namespace kq::test
