#include "ScreenTest.h"

#include "features/trade/ipo/ui/PublicApplyStockView.h"
#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/KQMyScrollView.h"
#include "ui/KQMyScroller.h"
#include "ui/LocalizedText.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/NSHighLightButton.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSSelectedButton.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>

namespace kq::test {
namespace {

class PublicApplyFormLayoutTest : public ScreenTest {
protected:
    // By dynamic_cast: the label declares no meta-object of its own, so qobject_cast would take any widget.
    NSLabel* captionShowing(const PublicApplyStockView& form, const char* key) const {
        for (QObject* child : form.children()) {
            auto* label = dynamic_cast<NSLabel*>(child);
            if (label && label->text() == localizedText(key)) return label;
        }
        return nullptr;
    }
};

// Every caption by its text and place, in points from the form's top-left corner.
TEST_F(PublicApplyFormLayoutTest, CaptionsStandInTheirRows) {
    PublicApplyStockView form;
    form.resize(640, 500);
    const struct {
        const char* text;
        QRect frame;
        // The caption whose words set the width, where the Part's is too narrow for them: the two rows
        // under the table share the wider one's, so their boxes stand in one column.
        const char* widest = nullptr;
    } captions[] = {
        {"可用资金", {10, 10, 65, 20}},
        {"可买", {10, 38, 65, 20}},
        {"代码", {10, 67, 65, 20}},
        {"名称", {10, 96, 65, 20}},
        {"申购数量", {10, 125, 65, 20}},
        {"申购费用", {10, 154, 65, 20}},
        {"融资金额", {10, 212, 55, 20}},
        {"最大融资额", {10, 241, 65, 20}},
        {"融资比例", {10, 270, 55, 20}},
        {"%", {171, 269, 20, 21}},
        {"最大融资比", {10, 299, 80, 20}},
        {"90%", {92, 298, 90, 21}},
        {"自有资金", {10, 328, 65, 20}},
        {"费用", {10, 357, 65, 20}},
        {"用户最大可申购股数", {206, 250, 160, 20}, "申购认购表以上股数的有效倍数"},
        {"申购认购表以上股数的有效倍数", {206, 280, 160, 20}, "申购认购表以上股数的有效倍数"},
    };
    for (const auto& c : captions) {
        const NSLabel* label = captionShowing(form, c.text);
        ASSERT_NE(label, nullptr) << c.text;
        // A caption whose words need more than the Part's width takes their width (the valid multiple's
        // fourteen characters), from the same corner.
        QRect frame = c.frame;
        const QString widest = localizedText(c.widest ? c.widest : c.text);
        frame.setWidth(std::max(frame.width(), QFontMetrics(label->font()).horizontalAdvance(widest) + 4));
        EXPECT_EQ(label->geometry(), frame) << c.text;
        EXPECT_TRUE(label->font().bold()) << c.text;
        EXPECT_EQ(label->font(), Fonts::boldSystemFontOfSize(12)) << c.text;
        EXPECT_EQ(label->textColor(), skinColor("trade-title", 0)) << c.text;
        EXPECT_EQ(label->backgroundColor().alpha(), 0) << c.text;
        EXPECT_EQ(label->textAlignment(), NSLabel::kAlignmentLeft) << c.text;
    }
    EXPECT_TRUE(form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly).isEmpty())
        << "every caption is an NSLabel";
    // The older captions are gone.
    for (const char* old : {"最大可买", "股票代码", "股票名称", "申购金额", "最大融资金额", "手续费",
                            "最多申购股数", "有效倍数", "融资申购"}) {
        EXPECT_EQ(captionShowing(form, old), nullptr) << old;
    }
    EXPECT_EQ(form.isscaleButton()->label()->text(), localizedText("融资"));
    EXPECT_EQ(form.mTextmaxfinanscale()->text(), "90%");
}

TEST_F(PublicApplyFormLayoutTest, ValueControlsTablesAndButtonsTakeTheirPlaces) {
    PublicApplyStockView form;
    form.resize(640, 500);
    static_cast<QWidget&>(form).show();  // the form's own show() fills its fields
    const struct {
        const char* name;
        QWidget* control;
        QRect frame;
    } controls[] = {
        {"buyable", form.mTextMaxVolume(), {77, 38, 110, 21}},
        {"financing", form.isscaleButton(), {10, 183, 100, 20}},
        {"amount mode", form.financingmoneyButton(), {65, 212, 20, 20}},
        {"amount", form.mTextfinancingmoney(), {87, 211, 100, 21}},
        {"ratio mode", form.maxfinanscaleButton(), {67, 270, 20, 20}},
        {"ratio", form.mTextfinanscale(), {89, 269, 80, 21}},
        {"own funds", form.mTextmyselfmoney(), {77, 327, 110, 20}},
        {"quantity table", form.tableViewScrollView(), {196, 10, 185, 230}},
        {"rate table", form.tableViewScrollViewrate(), {393, 10, 190, 220}},
        {"cancel", form.tradeCancleButton(), {300, 465, 80, 20}},
        {"confirm", form.tradeOKButton(), {410, 465, 80, 20}},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->geometry(), c.frame) << c.name;
    }
    EXPECT_TRUE(form.financingmoneyButton()->text().isEmpty());
    EXPECT_TRUE(form.maxfinanscaleButton()->text().isEmpty());
    EXPECT_EQ(form.mTextMaxVolume()->backgroundColor(), skinColor("specialty-searchStock", 0));

    // A taller form moves the two buttons only.
    form.resize(700, 600);
    for (const auto& c : controls) {
        const bool button = c.control == form.tradeCancleButton() || c.control == form.tradeOKButton();
        EXPECT_EQ(c.control->geometry(), button ? c.frame.translated(0, 100) : c.frame) << c.name;
    }
    form.resize(640, 420);
    saveShot(form, "public-offer-form");
}

// The value boxes, the check box and the command buttons are the program's own controls in their fills, and
// the tables take their titles from the trade column catalogue.
TEST_F(PublicApplyFormLayoutTest, ControlsAreTheProgramsOwnInTheirFills) {
    PublicApplyStockView form;
    form.resize(640, 420);
    static_cast<QWidget&>(form).show();
    std::vector<const NSBackgroundTextField*> boxes;
    for (const QObject* child : form.children()) {
        if (const auto* box = dynamic_cast<const NSBackgroundTextField*>(child)) boxes.push_back(box);
    }
    EXPECT_EQ(boxes.size(), 12u);
    for (const NSBackgroundTextField* box : boxes) {
        EXPECT_TRUE(box->enabled()) << "the box keeps its own background";
        EXPECT_FALSE(box->textField()->isEnabled());
        EXPECT_EQ(box->backgroundColor(), skinColor("specialty-searchStock", 0));
        EXPECT_EQ(box->textField()->palette().color(QPalette::Text), skinColor("g-appColor", 0));
    }
    EXPECT_FALSE(form.isscaleButton()->button()->isSelected());
    EXPECT_EQ(form.tradeCancleButton()->normalColor(), skinColor("specialty-controlPopUpButtonNormal", 0));
    EXPECT_EQ(form.tradeOKButton()->normalColor(), QColor(0x2A, 0x7E, 0xE1));
    ASSERT_TRUE(form.tradeOKButton()->attributedTitle());
    EXPECT_EQ(form.tradeOKButton()->attributedTitle()->string(), localizedText("确定"));
    ASSERT_TRUE(form.tradeCancleButton()->attributedTitle());
    EXPECT_EQ(form.tradeCancleButton()->attributedTitle()->string(), localizedText("取消"));
    const QImage shot = form.grab().toImage();
    const QRect ok = form.tradeOKButton()->geometry();
    EXPECT_TRUE(sameRgb(pixel(shot, ok.left() + 5, ok.center().y()), QColor(0x2A, 0x7E, 0xE1), 2));
    const QRect cancel = form.tradeCancleButton()->geometry();
    EXPECT_TRUE(sameRgb(pixel(shot, cancel.left() + 5, cancel.center().y()),
                        skinColor("specialty-controlPopUpButtonNormal", 0), 2));

    const struct {
        QTableWidget* table;
        const char* first;
        const char* second;
    } tables[] = {{form.tableView(), "数量", "金额"}, {form.tableViewrate(), "融资金额", "融资利率"}};
    for (const auto& t : tables) {
        ASSERT_EQ(t.table->columnCount(), 2);
        EXPECT_EQ(t.table->horizontalHeaderItem(0)->text(), localizedText(t.first));
        EXPECT_EQ(t.table->horizontalHeaderItem(1)->text(), localizedText(t.second));
        EXPECT_EQ(t.table->verticalHeader()->defaultSectionSize(), 20);
        EXPECT_TRUE(t.table->alternatingRowColors());
        EXPECT_EQ(t.table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(t.table->palette().color(QPalette::Base), skinColor("market-background0", 0));
    }
    saveShot(form, "public-offer-form-controls");
}

// The financing box is the program's check box, off when made; a press on its box runs the form's action,
// which flips the box itself, and so does a click made in code.
TEST_F(PublicApplyFormLayoutTest, TheFinancingBoxTurnsFinancingOnAndOff) {
    PublicApplyStockView form;
    form.resize(640, 420);
    static_cast<QWidget&>(form).show();
    KQMyCheckBox* box = form.isscaleButton();
    ASSERT_NE(dynamic_cast<KQMyCheckBox*>(box), nullptr);
    EXPECT_FALSE(form.financing());
    const struct {
        const char* how;
        std::function<void()> press;
    } presses[] = {
        {"mouse", [box] { QTest::mousePress(box->button(), Qt::LeftButton, {}, QPoint(4, 4)); }},
        {"code", [box] { box->button()->click(); }},
    };
    for (const auto& p : presses) {
        p.press();
        EXPECT_TRUE(form.financing()) << p.how;
        EXPECT_TRUE(box->button()->isSelected()) << p.how;
        EXPECT_TRUE(form.financingmoneyButton()->isChecked()) << p.how;
        EXPECT_TRUE(form.mTextfinancingmoney()->textField()->isEnabled()) << p.how;
        EXPECT_EQ(form.mTextfinancingmoney()->textField()->text(), "0.0") << p.how;
        p.press();
        EXPECT_FALSE(form.financing()) << p.how;
        EXPECT_FALSE(form.financingmoneyButton()->isChecked()) << p.how;
        EXPECT_FALSE(form.mTextfinancingmoney()->textField()->isEnabled()) << p.how;
    }
}

// Each table fills the program's scroll view, without a frame, and scrolls down as needed but never across;
// its grid is in the skin's frame colour, which a grab of two rows shows.
TEST_F(PublicApplyFormLayoutTest, TablesFillScrollViewsOverTheFrameGrid) {
    PublicApplyStockView form;
    form.resize(640, 420);
    static_cast<QWidget&>(form).show();
    const QColor grid = skinColor("kline-frameboard", 0);
    for (QTableWidget* table : {form.tableView(), form.tableViewrate()}) {
        auto* scroll = dynamic_cast<KQMyScrollView*>(table->parentWidget()->parentWidget());
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->widget(), table);
        EXPECT_EQ(scroll->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(table->size(), scroll->viewport()->size());
        EXPECT_EQ(table->size(), scroll->size());
        EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(table->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_EQ(table->gridStyle(), Qt::SolidLine);
        EXPECT_TRUE(table->showGrid());
        table->setRowCount(2);
        for (int row = 0; row < 2; ++row) {
            table->setItem(row, 0, new QTableWidgetItem());
            table->setItem(row, 1, new QTableWidgetItem());
        }
        const QImage shot = table->viewport()->grab().toImage();
        const int lineY = table->rowViewportPosition(0) + table->rowHeight(0) - 1;
        EXPECT_TRUE(sameRgb(pixel(shot, table->columnWidth(0) / 2, lineY), grid, 2));
    }
    EXPECT_EQ(form.tableViewScrollView(), form.tableView()->parentWidget()->parentWidget());
    EXPECT_EQ(form.tableViewScrollViewrate(), form.tableViewrate()->parentWidget()->parentWidget());
}

// In the skins other than the white one the tables scroll with the thin bar and its light knob.
TEST_F(PublicApplyFormLayoutTest, TheDarkSkinsTakeTheThinScroller) {
    for (const int64_t skin : {AppSetting::kSkinWhite, AppSetting::kSkinBlack}) {
        settings().setSkinType(skin);
        PublicApplyStockView form;
        for (QTableWidget* table : {form.tableView(), form.tableViewrate()}) {
            const auto* scroller = dynamic_cast<const KQMyScroller*>(table->verticalScrollBar());
            EXPECT_EQ(scroller != nullptr, skin != AppSetting::kSkinWhite) << skin;
            if (scroller) {
                EXPECT_TRUE(scroller->isLightKnob());
            }
        }
    }
}

}  // namespace
}  // namespace kq::test
