#include "features/warrant/ui/WarrantTableCells.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "features/warrant/core/VQWarrantColumns.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace kq::test {
namespace {

class WarrantHeaderTitlesTest : public ScreenTest {};

// A header section of a table whose row is selected draws its title bold: every title the columns keep
// whole fits its column in that font, in either language, and is never cut at its start ("mplitude%").
TEST_F(WarrantHeaderTitlesTest, WholeTitlesFitTheirColumnsInASelectedRowsBold) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        std::optional<EnglishScreens> language;
        if (english) language.emplace(m_dir / "resources");
        std::vector<VQWarrantColumns::Column> columns;
        for (const char* identifier : {"nowprice", "trademoney", "zf", "lsbf", "yspcj", "relatedcj", "nxcj",
                                       "Ysbf", "JLDqr", "ConvRatio", "ShrInMarkPerc", "DTNZJZ", "ZBL"}) {
            if (const auto column = VQWarrantColumns::columnWithIndentifier(identifier)) {
                columns.push_back(*column);
            }
        }
        ASSERT_EQ(columns.size(), 13u);
        QTableWidget table;
        WarrantTableCells::setColumns(table, columns);
        QHeaderView& header = *table.horizontalHeader();
        QFont bold = header.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int i = 0; i < table.columnCount(); ++i) {
            const QTableWidgetItem* item = table.horizontalHeaderItem(i);
            ASSERT_NE(item, nullptr);
            SCOPED_TRACE(item->text().toStdString());
            EXPECT_LE(metrics.horizontalAdvance(item->text()) + 2 * margin, table.columnWidth(i));
            EXPECT_EQ(item->toolTip().isEmpty(), item->text() == QString::fromStdString(columns[i].title));
        }
    }
}

// The days-to-expiry title ends both related lists and is not a name: in English it shows whole in the room
// its column may grow to, where "Days to Matu…" was cut.
TEST_F(WarrantHeaderTitlesTest, EnglishDaysToExpiryTitleShowsWholeInBothLists) {
    EnglishScreens english(m_dir / "resources");
    for (const int page : {VQWarrantColumns::kWarrantPage, VQWarrantColumns::kBullBearPage}) {
        SCOPED_TRACE(page);
        const auto columns = VQWarrantColumns::relatedStockColumnsOfIdentifiers(
            VQWarrantColumns::relatedStockIdentifiersOfPage(page));
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [](const auto& column) { return column.identifier == "JLDqr"; });
        ASSERT_NE(found, columns.end());
        QTableWidget table;
        WarrantTableCells::setColumns(table, columns);
        const QTableWidgetItem* item = table.horizontalHeaderItem(static_cast<int>(found - columns.begin()));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), found->title);
        EXPECT_TRUE(item->toolTip().isEmpty());
    }
}

}  // namespace
}  // namespace kq::test
