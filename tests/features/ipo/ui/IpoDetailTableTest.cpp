#include "features/ipo/core/HkBriefRows.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewCell.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"

#include "EnglishScreens.h"
#include "IndustryPanelRecord.h"
#include "ScreenTest.h"
#include "ServerTextChecks.h"
#include "support/QuietPort.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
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
    // The reference tables the rows' windows read: the port's own.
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
    KQIPO_A_MarketContentViewCell cell(m_reference, {});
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
    ASSERT_NO_FATAL_FAILURE(test::readIndustrySectors(m_dir.path(), m_reference.blockTree()));
    KQIPO_A_MarketContentViewCell cell(m_reference, test::recordingIndustryTable(&record));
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
    KQIPO_A_MarketContentViewCell cell(m_reference, {});
    cell.resize(400, 30);
    for (const Row& row : rows) {
        cell.showData(row);
        QLabel* key = cell.keyLabel();
        SCOPED_TRACE(key->text().toStdString());
        EXPECT_TRUE(test::showsWhole(key->fontMetrics(), key->text(), key->width()));
    }
}

// The key column keeps its width in both languages: the management and cornerstone sections' titles show
// whole in it ("Senior managem" and "Cornerstone inve" were clipped), and a key longer than the widest column
// (a long manager's name) ends cut there with the whole key as its tooltip; a key that fits has none.
TEST_F(IpoDetailTableTest, AKeyTooLongForItsColumnShowsWholeInItsTooltip) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, m_dir / "resources");
        ManagerinfoModel manager;
        manager.managername =
            english ? "Alexander Montgomery-Fitzgerald of Kowloon" : "欧阳慕容司马诸葛上官东方先生";
        manager.post = english ? "Chairman" : "主席";
        InvestorinfoModel investor;
        investor.institutionname = english ? "Harbour" : "港湾";
        investor.shareholding = "100";
        std::vector<Row> rows = HkBriefRows::managerRows({manager});
        for (Row& row : HkBriefRows::investorRows({investor}))
            rows.push_back(std::move(row));
        const int keyWidth = KQIPO_A_MarketContentViewCell::keyWidthFor(rows);
        KQIPO_A_MarketContentViewCell cell(m_reference, {});
        cell.resize(306, 30);
        int cut = 0;
        for (const Row& row : rows) {
            cell.showData(row, keyWidth);
            const QLabel* key = cell.keyLabel();
            const QString whole = QString::fromStdString(row.name.value_or("--"));
            SCOPED_TRACE(whole.toStdString());
            EXPECT_TRUE(test::showsWhole(key->fontMetrics(), key->text(), key->width()))
                << key->text().toStdString();
            if (row.isHeading()) {
                EXPECT_EQ(key->text(), whole) << "a section's title shows whole";
            }
            if (key->text() == whole) {
                EXPECT_TRUE(key->toolTip().isEmpty());
            } else {
                ++cut;
                EXPECT_TRUE(key->text().endsWith(QChar(0x2026))) << key->text().toStdString();
                EXPECT_EQ(key->toolTip(), whole);
            }
        }
        EXPECT_EQ(cut, 1) << "the long name alone";
    }
}

// In a detail pane narrower than the table was drawn for, in either language, no row reaches past the pane:
// a wrapped value gets the lines it takes at its own width, and the use of proceeds is cut at the end of
// its own label with the whole text as its tooltip.
TEST_F(IpoDetailTableTest, InANarrowPaneEveryValueShowsWithinIt) {
    struct Case {
        bool english;
        std::string name;
        std::string proceeds;
        std::string address;
    };
    const Case cases[] = {
        {true, "Longyun Motors Holdings Limited",
         "About 60% for research and development; about 30% to expand capacity; the rest for working capital",
         "10 Queen's Road Central, Central, Hong Kong Special Administrative Region"},
        {false, "龙运汽车控股有限公司龙运汽车控股有限公司",
         "约60%用于研发；约30%用于扩充产能；其余用作营运资金及一般企业用途",
         "香港特别行政区中环皇后大道中10号龙运大厦二十八楼全层"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "en" : "zh");
        std::optional<test::EnglishScreens> english;
        if (c.english)
            english.emplace(m_dir / "resources");
        else
            settings().setLang(AppSetting::kLangSimplifiedChinese);
        KQIPO_A_MarketContentViewController table(m_reference);
        table.view()->resize(306, 300);
        table.view()->show();
        table.showData(std::vector<Row>{rowOf("NewStock_gpmc", c.name), rowOf("NewStock_mjzjyt", c.proceeds),
                                        rowOf("Stock_gsdz", c.address)});
        QApplication::processEvents();
        const QWidget* viewport = table.tableView()->viewport();
        for (size_t row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            KQIPO_A_MarketContentViewCell* cell = table.cellAt(row);
            const QLabel* value = cell->volueLabel();
            const QRect shown(value->mapTo(viewport, QPoint(0, 0)), value->size());
            EXPECT_LE(shown.right(), viewport->rect().right());
            const QString text = value->text();
            if (row == 1) {
                EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
                EXPECT_TRUE(test::showsWhole(value->fontMetrics(), text, value->contentsRect().width()));
                EXPECT_EQ(value->toolTip().toStdString(), c.proceeds);
            } else {
                const QRect laid =
                    value->fontMetrics().boundingRect(QRect(0, 0, value->contentsRect().width(), 1 << 20),
                                                      Qt::TextWordWrap | Qt::AlignLeft, text);
                EXPECT_LE(laid.width(), value->contentsRect().width()) << text.toStdString();
                EXPECT_LE(laid.height(), value->contentsRect().height() + 3) << text.toStdString();
            }
        }
    }
}

// A server's markup asking for a 30,000-pixel picture, as a key and as values of the detail, shows
// literally in both languages: the key cut with its whole as its tip, a wrapped value, and the use of
// proceeds cut with its whole as its tip; the process barely grows.
TEST_F(IpoDetailTableTest, AServersMarkupShowsLiterallyInKeysValuesAndTips) {
    using test::kImageMarkup;
    struct Case {
        const char* name;
        Row row;
        bool keyTip;
        bool valueTip;
    };
    // One case at a time: a case that fails shows nothing, and the others are still tried.
    const auto check = [this](const Case& c) {
        KQIPO_A_MarketContentViewCell cell(m_reference, {});
        cell.resize(306, 60);
        cell.showData(c.row);
        QLabel* key = cell.keyLabel();
        QLabel* value = cell.volueLabel();
        ASSERT_NO_FATAL_FAILURE(test::expectPlainLabel(*key));
        ASSERT_NO_FATAL_FAILURE(test::expectPlainLabel(*value));
        // Read before anything is shown: a tip that would be laid out as rich text never is.
        if (c.keyTip) {
            ASSERT_EQ(test::toolTipReads(key->toolTip()), kImageMarkup);
        }
        if (c.valueTip) {
            ASSERT_EQ(test::toolTipReads(value->toolTip()), kImageMarkup);
        }
        cell.show();
        QApplication::processEvents();
        EXPECT_TRUE((c.keyTip ? key : value)->text().startsWith(QStringLiteral("<b>x")));
        EXPECT_FALSE(cell.grab().isNull());
        if (c.keyTip) test::expectToolTipShowsLiterally(*key, QPoint(3, 3), kImageMarkup);
        if (c.valueTip) test::expectToolTipShowsLiterally(*value, QPoint(3, 3), kImageMarkup);
    };
    const size_t before = test::residentBytes();
    for (const bool english : {false, true}) {
        const test::ScreensInLanguage language(english, m_dir / "resources");
        // The keys in the language shown: the use of proceeds is known by its key.
        Row markedKey;
        markedKey.name = kImageMarkup.toStdString();
        markedKey.value = "1";
        const Case cases[] = {
            {"key", markedKey, true, false},
            {"value", rowOf("NewStock_gpmc", kImageMarkup.toStdString()), false, false},
            {"use of proceeds", rowOf("NewStock_mjzjyt", kImageMarkup.toStdString()), false, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (english ? " (en)" : " (zh)"));
            check(c);
        }
    }
    EXPECT_LT(test::grownSince(before), test::kGrowthBound);
}

}  // namespace
}  // namespace kq
