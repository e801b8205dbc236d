#include "ui/CachedControlsStyle.h"

#include "ScreenTest.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>

#include <gtest/gtest.h>

namespace kq::test {
namespace {

class CachedControlsStyleTest : public ScreenTest {};

QImage drawn(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A bar drawn from the cache, the first time and again, has the pixels of the same bar drawn by the style
// itself, in each orientation, position and state.
TEST_F(CachedControlsStyleTest, BarsFromTheCacheMatchTheStylesOwn) {
    struct Case {
        Qt::Orientation orientation;
        QSize size;
        int value;
        bool enabled;
    };
    const Case cases[] = {
        {Qt::Horizontal, {844, 14}, 0, true},   {Qt::Horizontal, {666, 14}, 40, true},
        {Qt::Horizontal, {666, 14}, 100, true}, {Qt::Vertical, {14, 420}, 0, true},
        {Qt::Vertical, {14, 420}, 70, true},    {Qt::Vertical, {14, 420}, 70, false},
    };
    for (const Case& c : cases) {
        QScrollBar plain(c.orientation);
        QScrollBar cached(c.orientation);
        cached.setStyle(CachedControlsStyle::shared());
        for (QScrollBar* bar : {&plain, &cached}) {
            bar->setRange(0, 100);
            bar->setPageStep(20);
            bar->setValue(c.value);
            bar->setEnabled(c.enabled);
            bar->resize(c.size);
        }
        const QImage expected = drawn(plain);
        EXPECT_EQ(drawn(cached), expected) << c.size.width() << "x" << c.size.height() << " at " << c.value;
        EXPECT_EQ(drawn(cached), expected) << "from the cache, " << c.size.width() << " at " << c.value;
    }
}

// A table's header and bars drawn from the cache, with and without a table style sheet that draws neither
// (it hands them to the cache), match the same table drawn without it; a header whose texts, text colour,
// sort arrow or font change is drawn anew.
TEST_F(CachedControlsStyleTest, TableHeadersAndBarsMatchWithAndWithoutASheet) {
    QStandardItemModel model(40, 6);
    for (int column = 0; column < model.columnCount(); ++column) {
        model.setHeaderData(column, Qt::Horizontal, QStringLiteral("列 %1 Column").arg(column));
    }
    const auto changes = std::vector<std::function<void(QTableView&)>>{
        [](QTableView&) {},
        [&](QTableView&) { model.setHeaderData(2, Qt::Horizontal, QStringLiteral("changed 已改")); },
        [&](QTableView&) { model.setHeaderData(3, Qt::Horizontal, QColor(200, 40, 40), Qt::ForegroundRole); },
        [](QTableView& table) {
            table.setSortingEnabled(true);
            table.horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
        },
        [](QTableView& table) {
            QFont font = table.horizontalHeader()->font();
            font.setPixelSize(17);
            font.setBold(true);
            table.horizontalHeader()->setFont(font);
        },
    };
    for (const bool sheet : {false, true}) {
        for (size_t change = 0; change < changes.size(); ++change) {
            QImage expected[2];
            for (const bool cached : {false, true}) {
                QTableView table;
                table.setModel(&model);
                table.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
                if (sheet) {
                    table.setStyleSheet(
                        QStringLiteral("QTableView { background: #102030; gridline-color: #405060; }"));
                }
                if (cached) {
                    for (QWidget* part : std::initializer_list<QWidget*>{table.horizontalHeader(),
                                                                         table.horizontalScrollBar(),
                                                                         table.verticalScrollBar()}) {
                        part->setStyle(CachedControlsStyle::shared());
                    }
                }
                changes[change](table);
                table.resize(300, 200);
                table.show();
                ASSERT_TRUE(table.horizontalScrollBar()->isVisible());
                table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum() / 2);
                if (!cached) {
                    expected[0] = drawn(*table.horizontalHeader());
                    expected[1] = drawn(*table.horizontalScrollBar());
                    continue;
                }
                for (const char* round : {"drawn", "from the cache"}) {
                    EXPECT_EQ(drawn(*table.horizontalHeader()), expected[0])
                        << "header " << round << ", sheet " << sheet << ", change " << change;
                    EXPECT_EQ(drawn(*table.horizontalScrollBar()), expected[1])
                        << "bar " << round << ", sheet " << sheet << ", change " << change;
                }
            }
        }
    }
}

// The application's style, counting the radio buttons it draws itself.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override {
        if (element == CE_RadioButton) ++drawn;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable int drawn = 0;
};

// A panel in a background of its own, as the order lists' filters sit in theirs.
struct Panel {
    explicit Panel(const QColor& background) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, background);
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
        widget.resize(260, 40);
    }
    QWidget widget;
};

// Drawn from the cache over the widget's own fill in the background under it, as the lists draw them.
void fillOwnBackground(QWidget& control, QStyle& style) {
    control.setStyle(&style);
    control.setBackgroundRole(QPalette::Window);
    control.setAutoFillBackground(true);
}

// Radio buttons over their own fill in the panel's background have the pixels of the style's own drawing
// over the panel, in each state, drawn first and from the cache; from the cache the style draws nothing.
// Without a fill of their own they are drawn in place, every time.
TEST_F(CachedControlsStyleTest, RadioButtonsOverTheirOwnFillMatchTheStylesOwn) {
    auto* counting = new CountingStyle;
    CachedControlsStyle style(counting);
    const QColor background(23, 41, 67);
    struct Case {
        bool checked;
        bool enabled;
        int fontPixels;
    };
    const Case cases[] = {
        {true, true, 12}, {false, true, 12}, {true, false, 12}, {false, false, 12}, {false, true, 17}};
    for (const Case& c : cases) {
        const auto radioIn = [&](Panel& panel) {
            auto* radio = new QRadioButton(QStringLiteral("全部订单 All"), &panel.widget);
            QFont font = radio->font();
            font.setPixelSize(c.fontPixels);
            radio->setFont(font);
            QPalette palette = radio->palette();
            palette.setColor(QPalette::WindowText, QColor(200, 180, 40));
            radio->setPalette(palette);
            radio->setChecked(c.checked);
            radio->setEnabled(c.enabled);
            radio->setGeometry(6, 8, 130, 24);
            return radio;
        };
        Panel plain(background);
        radioIn(plain);
        const QImage expected = drawn(plain.widget);

        Panel cached(background);
        fillOwnBackground(*radioIn(cached), style);
        EXPECT_EQ(drawn(cached.widget), expected)
            << "drawn, checked " << c.checked << ", enabled " << c.enabled;
        const int drawnBefore = counting->drawn;
        EXPECT_EQ(drawn(cached.widget), expected)
            << "cached, checked " << c.checked << ", enabled " << c.enabled;
        EXPECT_EQ(counting->drawn, drawnBefore) << "checked " << c.checked << ", enabled " << c.enabled;

        Panel unfilled(background);
        radioIn(unfilled)->setStyle(&style);
        const int unfilledBefore = counting->drawn;
        EXPECT_EQ(drawn(unfilled.widget), expected);
        EXPECT_EQ(drawn(unfilled.widget), expected);
        EXPECT_GE(counting->drawn, unfilledBefore + 2) << "drawn in place at each paint";
    }
}

}  // namespace
}  // namespace kq::test
