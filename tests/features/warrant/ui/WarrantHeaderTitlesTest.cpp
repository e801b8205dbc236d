#include "features/warrant/ui/WarrantTableCells.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "features/warrant/core/VQWarrantColumns.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kq::test
