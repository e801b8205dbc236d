#include "ScreenTest.h"

#include "platform/StringsTable.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLetterButtonView.h"
#include "ui/controls/KQLetterCell.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/NSTrackingButton.h"

#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kq {
namespace {

class LetterPickerTest : public test::ScreenTest {
protected:
    // For a look by eye: KQ_SCREENSHOT_DIR names a folder for pictures of the picker.
    static QImage screenshot(QWidget& view, const char* name) {
        const QImage image = view.grab().toImage();
        if (const char* dir = std::getenv("KQ_SCREENSHOT_DIR")) {
            image.save(QString(dir) + "/" + name);
        }
        return image;
    }

    // `count` names with distinct two-letter starts, all under the capital letters.
    static QStringList names(int count) {
        QStringList list;
        for (int i = 0; i < count; ++i) {
            list.append(QString(QChar(u'A' + i % 26)) + QStringLiteral("name%1").arg(i));
        }
        return list;
    }
};

TEST_F(LetterPickerTest, SizeClassesAtTheirEdges) {
    struct Case {
        qsizetype count;
        int type;
        int columns;
        QSize size;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, {88, 0}},     {10, 0, 1, {88, 220}},   {11, 1, 2, {176, 132}}, {20, 1, 2, {176, 220}},
        {50, 1, 4, {352, 286}}, {99, 1, 5, {440, 440}},  {100, 2, 5, {455, 440}}, {1000, 2, 5, {455, 440}},
        // 36 / 4 = 9, its root 3; 42 / 4 = 10.5, its root 3.24 → 3; 49 / 4 → 3.5, a half goes up.
        {36, 1, 3, {264, 264}}, {49, 1, 4, {352, 286}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const int type = KQLetterTableView::typeOfTotalCount(c.count);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(KQLetterTableView::estimateColumnCountWithTotalCount(c.count, type), c.columns);
        EXPECT_EQ(KQLetterTableView::estimateFrameWithTotalCount(c.count, type), QRect(QPoint(0, 0), c.size));
    }
    EXPECT_EQ(KQLetterTableView::estimateColumnCountWithTotalCount(30, 7), 5);
    EXPECT_EQ(KQLetterTableView::estimateFrameWithTotalCount(30, 7), QRect(0, 0, 455, 440));
    EXPECT_EQ(KQLetterTableView::estimateFrameWithColumnCount(4), QRect(0, 0, 352, 300));
    EXPECT_EQ(KQLetterTableView::estimateFrameWithColumnCount(5), QRect(0, 0, 440, 400));
}

TEST_F(LetterPickerTest, GroupsByFirstLetterAcrossScripts) {
    const QStringList items = {QStringLiteral("apple"), QStringLiteral("Apple"), QStringLiteral("中国平安"),
                               QStringLiteral("1st"),   QStringLiteral(" gap"), QStringLiteral("招商"),
                               QStringLiteral("Zeta"),  QStringLiteral("*star"), QStringLiteral("")};
    const auto groups = KQLetterTableView::makeupPinYinWithItems(items, QStringList{QStringLiteral("Zeta")});
    EXPECT_EQ(groups.value(QStringLiteral("＊")), QStringList{QStringLiteral("Zeta")});
    EXPECT_EQ(groups.value(QStringLiteral("a")), QStringList{QStringLiteral("apple")});
    EXPECT_EQ(groups.value(QStringLiteral("A")), QStringList{QStringLiteral("Apple")});
    // Chinese names go under their pinyin initial, in input order beside the Latin ones.
    EXPECT_EQ(groups.value(QStringLiteral("Z")), QStringList{QStringLiteral("中国平安")} << QStringLiteral("招商"));
    EXPECT_EQ(groups.value(QStringLiteral("#")),
              (QStringList{QStringLiteral("1st"), QStringLiteral(" gap"), QStringLiteral("*star"), QString()}));
    EXPECT_EQ(KQLetterTableView::sortedKeys(groups),
              (QStringList{QStringLiteral("＊"), QStringLiteral("#"), QStringLiteral("A"), QStringLiteral("Z"),
                           QStringLiteral("a")}));
}

TEST_F(LetterPickerTest, RowsRunDownTheColumns) {
    QMap<QString, QStringList> groups;
    groups.insert(QStringLiteral("A"), {QStringLiteral("A1"), QStringLiteral("A2")});
    groups.insert(QStringLiteral("B"), {QStringLiteral("B1")});
    // Five entries in four columns: two rows, the fourth column empty.
    const auto rows = KQLetterTableView::rowsWithDictionary(groups, 4);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("A"), QStringLiteral("A2"), QStringLiteral("B1")}));
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("A1"), QStringLiteral("B")}));
    EXPECT_TRUE(KQLetterTableView::rowsWithDictionary({}, 1).isEmpty());
}

TEST_F(LetterPickerTest, EmptyAndTenDistinctItems) {
    KQLetterTableView picker;
    picker.setItems({});
    EXPECT_EQ(picker.geometry(), QRect(0, 0, 88, 0));
    EXPECT_TRUE(picker.dataSource().isEmpty());
    EXPECT_FALSE(picker.letterButtonView()->isVisibleTo(&picker));

    picker.setItems(names(10));
    EXPECT_EQ(picker.geometry(), QRect(0, 0, 176, 220));
    EXPECT_EQ(picker.tableView()->columnCount(), 2);
    EXPECT_EQ(picker.dataSource().size(), 10);
}

TEST_F(LetterPickerTest, ClickReportsNamesButNotHeadings) {
    KQLetterTableView picker;
    std::vector<QString> chosen;
    picker.addTarget([&chosen](const QString& name) { chosen.push_back(name); });
    picker.setItems({QStringLiteral("Bank"), QStringLiteral("B"), QStringLiteral("Long name here")},
                    QStringList{QStringLiteral("Bank")});
    picker.show();
    // ＊, Bank, B (heading), B (a name that looks like a heading), L, Long name here.
    const auto cellOf = [&picker](int row, int column) {
        return static_cast<KQLetterCell*>(picker.tableView()->cellWidget(row, column));
    };
    ASSERT_EQ(picker.dataSource().size(), 6);
    EXPECT_TRUE(cellOf(0, 0)->isLetter());
    EXPECT_EQ(cellOf(0, 0)->titleColor(), KQLetterTableView::kHeadingColor);
    EXPECT_EQ(cellOf(1, 0)->titleColor(), ThemeColors::colorWithName(KQLetterTableView::kNameColorKey));
    EXPECT_TRUE(cellOf(0, 0)->titleFont().bold());
    QTest::mouseClick(cellOf(0, 0), Qt::LeftButton);
    QTest::mouseClick(cellOf(1, 0), Qt::LeftButton);
    QTest::mouseClick(cellOf(3, 0), Qt::LeftButton);  // "B" the name is a heading too
    QTest::mouseClick(cellOf(5, 0), Qt::LeftButton);
    EXPECT_EQ(chosen, (std::vector<QString>{QStringLiteral("Bank"), QStringLiteral("Long name here")}));
    EXPECT_EQ(cellOf(5, 0)->toolTip(), QStringLiteral("Long name here"));
    EXPECT_TRUE(cellOf(1, 0)->toolTip().isEmpty());

    // Return on a heading reaches the picker, which ignores it.
    cellOf(0, 0)->insertNewline();
    EXPECT_EQ(chosen.size(), 2u);
}

// The relative luminance of a colour and the contrast of two, as readers' guidelines reckon them.
double luminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// Every skin draws the names in its own text colour on the ground of its pop-up's face: a name pixel and a
// ground pixel of the grab are the test skin's colours of those keys.
TEST_F(LetterPickerTest, NamesAndGroundComeFromTheSkinInEverySkin) {
    for (const int64_t skin : {AppSetting::kSkinWhite, int64_t{1}, int64_t{2}}) {
        SCOPED_TRACE(skin);
        settings().setSkinType(skin);
        KQLetterTableView picker;
        picker.setItems(names(30));
        picker.show();
        const QImage image = picker.grab().toImage();
        const QColor ground = skinColor(KQLetterTableView::kBackgroundColorKey, skin);
        const QColor name = skinColor(KQLetterTableView::kNameColorKey, skin);
        ASSERT_TRUE(ground.isValid() && name.isValid());
        const qreal ratio = image.devicePixelRatio();
        EXPECT_TRUE(sameRgb(image.pixelColor(QPoint(1, 22 + 1) * ratio), ground));
        // Row 1 of the first column holds a name ("Aname0").
        bool nameDrawn = false;
        for (int y = 22; y < 44 && !nameDrawn; ++y) {
            for (int x = 0; x < 88 && !nameDrawn; ++x) {
                nameDrawn = sameRgb(image.pixelColor(QPoint(x, y) * ratio), name, 8);
            }
        }
        EXPECT_TRUE(nameDrawn);
    }
}

// The shipped tables pair those keys so that a reader can read the names: at least 4.5 : 1 in each skin.
TEST_F(LetterPickerTest, ShippedSkinsGiveTheNamesAReadableContrast) {
    const auto strings =
        test::sourceFile(__FILE__).parent_path().parent_path().parent_path() / "resources" / "strings";
    for (const char* table : {"WhiteSkin", "BlackSkin", "DarkMode"}) {
        SCOPED_TRACE(table);
        const auto loaded = StringsTable::load(strings / (std::string(table) + ".strings"));
        ASSERT_TRUE(loaded);
        const auto colour = [&loaded](std::string_view key) {
            const std::string* value = loaded->find(key);
            return value ? QColor(QString::fromStdString("#" + *value)) : QColor();
        };
        const QColor name = colour(KQLetterTableView::kNameColorKey);
        const QColor ground = colour(KQLetterTableView::kBackgroundColorKey);
        ASSERT_TRUE(name.isValid() && ground.isValid());
        EXPECT_GE(contrast(name, ground), 4.5)
            << name.name().toStdString() << " on " << ground.name().toStdString();
    }
}

TEST_F(LetterPickerTest, ScreenshotsOfEachClass) {
    KQLetterTableView picker;
    picker.setItems(names(4));
    picker.show();
    QImage image = screenshot(picker, "letter-picker-0.png");
    EXPECT_EQ(image.size(), QSize(88, 22 * 8) * image.devicePixelRatio());
    EXPECT_FALSE(picker.letterButtonView()->isVisibleTo(&picker));

    picker.setItems(names(30));
    image = screenshot(picker, "letter-picker-1.png");
    // 30 names under 26 letters: N = 56, 4 columns.
    EXPECT_EQ(picker.size(), QSize(352, 22 * 14));
    EXPECT_FALSE(picker.letterButtonView()->isVisibleTo(&picker));

    picker.setItems(names(120), QStringList{QStringLiteral("Top")});
    EXPECT_EQ(picker.size(), QSize(455, 440));
    ASSERT_TRUE(picker.letterButtonView()->isVisibleTo(&picker));
    EXPECT_EQ(picker.letterButtonView()->geometry(), QRect(440, 0, 15, 440));
    EXPECT_EQ(picker.letterButtonView()->keys().front(), QStringLiteral("＊"));
    EXPECT_EQ(picker.letterButtonView()->buttons().size(), 27u);
    // The stack of keys: each key as wide as its title, centred, 2 points apart.
    const auto& keys = picker.letterButtonView()->buttons();
    EXPECT_GT(keys[1]->width(), 0);
    EXPECT_EQ(keys[1]->y(), keys[0]->y() + 10 + 2);
    EXPECT_EQ(keys[0]->y() + 10, qRound(440 / 2.0 - 27 / 2.0 * 12));

    // A letter of the strip brings its heading to the top and marks it grey-blue.
    const int headingRow = [&picker] {
        for (int row = 0; row < picker.dataSource().size(); ++row) {
            if (picker.dataSource()[row].indexOf(QStringLiteral("B")) >= 0) {
                return row;
            }
        }
        return -1;
    }();
    ASSERT_GT(headingRow, 0);
    picker.letterButtonView()->buttons().back()->click();  // "Z": at the end, only scrolled as far as it goes
    picker.letterButtonView()->buttons()[2]->click();      // "B"
    EXPECT_EQ(picker.highlightPosition().first, headingRow);
    EXPECT_EQ(picker.tableView()->verticalScrollBar()->value(), headingRow * 22);
    QTest::qWait(0);
    image = screenshot(picker, "letter-picker-2.png");
    const int column = picker.highlightPosition().second;
    const QPoint corner = QPoint(column * 88 + 1, 3) * image.devicePixelRatio();
    EXPECT_TRUE(sameRgb(image.pixelColor(corner), KQLetterTableView::kHighlightColor));

    // An unknown letter changes nothing; a scroll by hand removes the mark.
    picker.scrollRowToVisiable(QStringLiteral("?"));
    EXPECT_EQ(picker.highlightPosition().first, headingRow);
    picker.tableView()->verticalScrollBar()->setValue(0);
    EXPECT_EQ(picker.highlightPosition(), std::make_pair(-1, -1));

    // A short list after a long one hides the strip again.
    picker.setItems(names(3));
    EXPECT_FALSE(picker.letterButtonView()->isVisibleTo(&picker));
    EXPECT_EQ(picker.tableView()->width(), 88);
}

}  // namespace
}  // namespace kq
