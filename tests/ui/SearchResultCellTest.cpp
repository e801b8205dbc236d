// The row of a search list: a name longer than its room ends before the market column in every list the row
// is drawn in, whichever the language.
#include "EnglishScreens.h"
#include "ScreenTest.h"

#include "marketdata/reference/StockBaseInfor.h"
#include "ui/Fonts.h"
#include "ui/controls/SearchResultListModel.h"
#include "ui/controls/StockBaseInforTableCellView.h"

#include <QImage>
#include <QListView>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace kq::test {
namespace {

using Cell = StockBaseInforTableCellView;

class SearchResultCellTest : public ScreenTest {
protected:
    // A list `width` wide of two rows of one security: with `name`, then without a name.
    static QImage rowsOf(const std::string& name, int width) {
        SearchResultListModel model;
        auto named = std::make_shared<StockBaseInfor>();
        named->stockCode = "E00700";
        named->stockName = name;
        auto nameless = std::make_shared<StockBaseInfor>(*named);
        nameless->stockName.clear();
        model.setRows({named, nameless});
        QListView list;
        list.setModel(&model);
        Cell delegate;
        list.setItemDelegate(&delegate);
        list.setFrameShape(QFrame::NoFrame);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.resize(width, 2 * Cell::kRowHeight);
        list.show();
        return list.viewport()->grab().toImage();
    }

    // The popovers the row is drawn in: the quick search's (250), the price alert's (230) and the search
    // field's (210).
    static void expectNamesEndBeforeTheMarket(const std::string& name) {
        const QFontMetrics metrics(Fonts::systemFontOfSize(Cell::kFontSize));
        for (const int width : {250, 230, 210}) {
            SCOPED_TRACE(width);
            const int nameLeft = Cell::kCodeLeft + Cell::kCodeWidth + Cell::kNameGap;
            const int marketLeft = width - Cell::kMarketWidth;
            EXPECT_LE(nameLeft + Cell::nameWidth(width) + Cell::kMarketGap, marketLeft);
            const QString shown =
                metrics.elidedText(QString::fromStdString(name), Qt::ElideRight, Cell::nameWidth(width));
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            // The market column is drawn as it is without the name: nothing of the name runs under it.
            const QImage rows = rowsOf(name, width);
            const int scale = qRound(rows.devicePixelRatio());
            for (int y = 0; y < Cell::kRowHeight * scale; ++y) {
                for (int x = marketLeft * scale; x < width * scale; ++x) {
                    ASSERT_EQ(rows.pixel(x, y), rows.pixel(x, y + Cell::kRowHeight * scale))
                        << "at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(Cell::nameWidth(250), Cell::kNameWidth);
    }
};

TEST_F(SearchResultCellTest, ALongNameEndsBeforeTheMarketColumnInBothLanguages) {
    {
        SCOPED_TRACE("zh");
        expectNamesEndBeforeTheMarket("海星医药控股集团有限公司");
    }
    SCOPED_TRACE("en");
    const EnglishScreens english(m_dir / "resources");
    expectNamesEndBeforeTheMarket("Haixing Pharmaceutical Holdings");
}

}  // namespace
}  // namespace kq::test
