#include "features/ipo/core/HkBriefRows.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewCell.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"

#include "EnglishScreens.h"
#include "IndustryPanelRecord.h"
#include "ScreenTest.h"
#include "support/QuietPort.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using Row = ANewStockInstitutioninfoModel;

Row rowOf(std::string_view key, std::optional<std::string> value, bool isButton = false,
          bool isJiShi = false) {
    Row row;
    row.name = LocalizedString(key);
    row.value = std::move(value);
    row.isButton = isButton;
    row.isJiShi = isJiShi;
    return row;
}

class IpoDetailTableTest : public test::ScreenTest {
protected:
    // The reference tables the rows' windows read: the process's.
    test::QuietPort m_reference;
};

TEST_F(IpoDetailTableTest, RowsHeightsAndTheSpinnerFollowTheOwner) {
    KQIPO_A_MarketContentViewController table(m_reference);
    table.view()->resize(320, 400);
    const std::vector<Row> rows = {rowOf("NewStock_baojianren", "A,B,C", true),
                                   rowOf("NewStock_gpmc", std::nullopt), rowOf("NewStock_gpmc", "--"),
                                   rowOf("NewStock_zgsms", "https://a/b.pdf")};
    table.showData(rows);
    ASSERT_EQ(table.dataSource().size(), 4u);
    EXPECT_EQ(table.heightOfRow(0), 62);
    EXPECT_EQ(table.heightOfRow(1), table.heightOfRow(2));
    EXPECT_EQ(table.heightOfRow(3), 20);
    EXPECT_EQ(table.cellAt(0)->height(), 62);
    table.showData(std::nullopt);
    EXPECT_EQ(table.dataSource().size(), 4u);
    table.showData(std::vector<Row>());
    EXPECT_TRUE(table.dataSource().empty());
    EXPECT_EQ(table.cellAt(0), nullptr);

    table.startLoading();
    table.startLoading();
    EXPECT_TRUE(table.isLoading());
    table.stopLoading();
    EXPECT_FALSE(table.isLoading());
}

TEST_F(IpoDetailTableTest, AReusedCellSetsEveryPartFromItsNewRow) {
    KQIPO_A_MarketContentViewCell cell(m_reference);
    cell.resize(320, 62);
    cell.show();
    cell.showData(rowOf("NewStock_baojianren", "A\nB，C", true));
    EXPECT_EQ(cell.baojianrenArray(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(cell.type(), "0");
    EXPECT_TRUE(cell.verticalButton()->isVisible());
    EXPECT_FALSE(cell.volueLabel()->isVisible());

    Row investor = rowOf("", "600", false, true);
    investor.name = "Fund";
    investor.three = "5.5%";
    cell.showData(investor);
    EXPECT_FALSE(cell.verticalButton()->isVisible());
    EXPECT_TRUE(cell.chgLabel()->isVisible());
    EXPECT_EQ(cell.chgLabel()->text(), "5.5%");

    cell.showData(Row::heading("Heading"));
    EXPECT_TRUE(cell.isHeading());
    cell.showData(rowOf("NewStock_gpmc", ""));
    EXPECT_FALSE(cell.isHeading());
    EXPECT_EQ(cell.volueLabel()->text(), "--");
    EXPECT_FALSE(cell.chgLabel()->isVisible());

    // A single link under a key other than the prospectus opens nothing.
    std::vector<std::string> opened;
    cell.setOpenDocument([&](const std::string& address) { opened.push_back(address); });
    cell.showData(rowOf("NewStock_gpmc", "https://a/b.pdf"));
    EXPECT_TRUE(cell.sycsButton()->isVisible());
    cell.sycsButtonAction();
    EXPECT_TRUE(opened.empty());
    cell.showData(rowOf("NewStock_zgsms", "https://a/b.pdf"));
    cell.sycsButtonAction();
    EXPECT_EQ(opened, std::vector<std::string>{"https://a/b.pdf"});
}

// The industry link opens the stocks of its sector under the industry's name, an empty list for an id the
// sector tree lacks.
TEST_F(IpoDetailTableTest, TheIndustryLinkRunsItsSectorsStocksInAPanel) {
    test::IndustryPanelRecord record;
    test::lendRecordingIndustryTable(m_dir.path(), &record);
    const auto lent = qScopeGuard([] { installBlockStocksTable(nullptr); });
    KQIPO_A_MarketContentViewCell cell(m_reference);
    cell.resize(320, 30);
    cell.show();
    const struct {
        const char* id;
        const char* block;
    } cases[] = {{"GN002", "GN002"}, {"NOSUCH", ""}};
    int panels = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Row industry = rowOf("NewStock_hangye", "新能源车", true);
        industry.three = c.id;
        cell.showData(industry);
        ASSERT_TRUE(cell.sycsButton()->isVisible());
        record.block.reset();
        test::closeIndustryPanelWhenRunning(&record);
        cell.sycsButton()->click();
        EXPECT_EQ(record.panels, ++panels);
        EXPECT_EQ(record.block, c.block);
        EXPECT_EQ(record.frameTitle, "新能源车");
        EXPECT_EQ(record.pageRows, 24);
    }
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// In English every key of the brief, the section titles among them, shows whole in the key column.
TEST_F(IpoDetailTableTest, InEnglishTheBriefsKeysShowWhole) {
    const test::EnglishScreens english(m_dir / "resources");
    std::vector<Row> rows = HkBriefRows::issuanceRows(IssuanceinfoModel{});
    for (Row& row : HkBriefRows::companyRows(InstitutioninfoModel{}))
        rows.push_back(std::move(row));
    KQIPO_A_MarketContentViewCell cell(m_reference);
    cell.resize(400, 30);
    for (const Row& row : rows) {
        cell.showData(row);
        QLabel* key = cell.keyLabel();
        SCOPED_TRACE(key->text().toStdString());
        EXPECT_TRUE(test::showsWhole(key->fontMetrics(), key->text(), key->width()));
    }
}

}  // namespace
}  // namespace kq
