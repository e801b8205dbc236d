#include "ui/CachedScrollBarStyle.h"

#include "ScreenTest.h"

#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace kq::test {
namespace {

class CachedScrollBarStyleTest : public ScreenTest {};

QImage drawn(QScrollBar& bar) {
    return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A bar drawn from the cache, the first time and again, has the pixels of the same bar drawn by the style
// itself, in each orientation, position and state.
TEST_F(CachedScrollBarStyleTest, BarsFromTheCacheMatchTheStylesOwn) {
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
        cached.setStyle(CachedScrollBarStyle::shared());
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

// Under a table's style sheet that draws no bar of its own, the sheet hands the bar to the cache, and the
// pixels are those of the sheet's own bar.
TEST_F(CachedScrollBarStyleTest, BarsUnderATablesStyleSheetMatchTheSheetsOwn) {
    QStandardItemModel model(40, 12);
    QImage expected;
    for (const bool cached : {false, true}) {
        QTableView table;
        table.setModel(&model);
        table.setStyleSheet(QStringLiteral("QTableView { background: #102030; gridline-color: #405060; }"));
        if (cached) table.horizontalScrollBar()->setStyle(CachedScrollBarStyle::shared());
        table.resize(300, 200);
        table.show();
        QScrollBar& bar = *table.horizontalScrollBar();
        ASSERT_TRUE(bar.isVisible());
        bar.setValue(bar.maximum() / 2);
        if (!cached) {
            expected = drawn(bar);
        } else {
            EXPECT_EQ(drawn(bar), expected);
            EXPECT_EQ(drawn(bar), expected) << "from the cache";
        }
    }
}

}  // namespace
}  // namespace kq::test
