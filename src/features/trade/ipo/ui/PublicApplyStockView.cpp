#include "features/trade/ipo/ui/PublicApplyStockView.h"

#include "features/trade/core/TradeColumns.h"
#include "features/trade/ipo/ui/IpoFormParts.h"
#include "foundation/AppSetting.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/Fonts.h"
#include "ui/FrameGridTableStyle.h"
#include "ui/KQMyScrollView.h"
#include "ui/KQMyScroller.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/NSHighLightButton.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSSelectedButton.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTableWidget>

namespace kq {

namespace {

// Row by row down the left column: each caption with its value controls, in points from the form's top-left
// corner. Boxes of a row sit one point above their caption where they are a point taller.
constexpr int kCaptionLeft = 10;
constexpr int kCaptionHeight = 20;
constexpr int kBoxLeft = 77;  // the caption's right edge + 2
constexpr int kBoxWidth = 110;
constexpr int kBoxHeight = 21;
constexpr int kRuleLeft = 195;
constexpr int kTableTop = 10;
constexpr int kQuantityTableWidth = 185;
constexpr int kRateTableWidth = 190;
constexpr int kQuantityTableHeight = 230;
constexpr int kRateTableHeight = 220;
constexpr int kTableGap = 10;
constexpr int kRightRowLeft = kRuleLeft + 1 + 10;
constexpr int kRightCaptionWidth = 160;
constexpr int kRightBoxWidth = 120;
constexpr int kCancelLeft = 300;
constexpr int kButtonGap = 30;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 20;
constexpr double kCaptionFontSize = 12;
constexpr int kTableRowHeight = 20;

void fill(QWidget* widget, QPalette::ColorRole role, std::string_view key) {
    QPalette palette = widget->palette();
    palette.setColor(role, ThemeColors::colorWithName(key));
    widget->setPalette(palette);
}

// The inner field only, and the box redrawn: its outline shows whether the field is being edited.
void enableField(NSBackgroundTextField* box, bool enabled) {
    box->textField()->setEnabled(enabled);
    box->update();
}

// A tier table with its columns from the trade column catalogue, in the look of the trade tables.
QTableWidget* tierTable(QWidget* parent, const std::vector<TradeColumns::Column>& columns) {
    auto* table = IpoFormParts::table(parent, "", "", true);
    table->setColumnCount(static_cast<int>(columns.size()));
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const auto& column = columns[static_cast<size_t>(i)];
        table->setHorizontalHeaderItem(i, new QTableWidgetItem(localizedText(column.titleKey) +
                                                               QString::fromStdString(column.titleSuffix)));
    }
    table->horizontalHeader()->setStretchLastSection(false);
    table->verticalHeader()->setMinimumSectionSize(kTableRowHeight);
    table->verticalHeader()->setDefaultSectionSize(kTableRowHeight);
    table->setAlternatingRowColors(true);
    table->setShowGrid(true);
    table->setGridStyle(Qt::SolidLine);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setFrameShape(QFrame::NoFrame);
    table->setStyle(frameGridTableStyle());
    fill(table, QPalette::Base, "market-background0");
    return table;
}

}  // namespace

PublicApplyStockView::PublicApplyStockView(QWidget* parent) : QWidget(parent) {
    caption("可用资金", {kCaptionLeft, 10, 65, kCaptionHeight});
    m_availMoney = valueBox({kBoxLeft, 10, kBoxWidth, 20});
    caption("可买", {kCaptionLeft, 38, 65, kCaptionHeight});
    m_maxVolume = valueBox({kBoxLeft, 38, kBoxWidth, kBoxHeight});
    caption("代码", {kCaptionLeft, 67, 65, kCaptionHeight});
    m_code = valueBox({kBoxLeft, 66, kBoxWidth, kBoxHeight});
    caption("名称", {kCaptionLeft, 96, 65, kCaptionHeight});
    m_name = valueBox({kBoxLeft, 95, kBoxWidth, kBoxHeight});
    caption("申购数量", {kCaptionLeft, 125, 65, kCaptionHeight});
    m_volume = valueBox({kBoxLeft, 124, kBoxWidth, kBoxHeight});
    caption("申购费用", {kCaptionLeft, 154, 65, kCaptionHeight});
    m_applyAmount = valueBox({kBoxLeft, 153, kBoxWidth, kBoxHeight});

    m_financing = new KQMyCheckBox(false, this);
    m_financing->label()->setText(localizedText("融资"));
    m_financing->label()->setFont(Fonts::boldSystemFontOfSize(kCaptionFontSize));
    fill(m_financing->label(), QPalette::WindowText, "trade-title");
    // The form's action replaces the box's own toggling and flips the box itself.
    m_financing->button()->setSelected(false);
    m_financing->button()->addTarget([this] { idneedcaleaction(); });
    m_financing->setGeometry(kCaptionLeft, 183, 100, kCaptionHeight);

    // The mode buttons show only their radio mark: the caption to their left names them.
    m_byAmount = new QRadioButton(this);
    m_byRatio = new QRadioButton(this);
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_byAmount);
    modes->addButton(m_byRatio);
    caption("融资金额", {kCaptionLeft, 212, 55, kCaptionHeight});
    m_byAmount->setGeometry(65, 212, 20, 20);
    m_loanAmount = valueBox({87, 211, 100, kBoxHeight});
    caption("最大融资额", {kCaptionLeft, 241, 65, kCaptionHeight});
    m_maxLoan = caption("", {kBoxLeft, 240, kBoxWidth, kBoxHeight});
    caption("融资比例", {kCaptionLeft, 270, 55, kCaptionHeight});
    m_byRatio->setGeometry(67, 270, 20, 20);
    m_ratio = valueBox({89, 269, 80, kBoxHeight});
    caption("%", {171, 269, 20, kBoxHeight});
    caption("最大融资比", {kCaptionLeft, 299, 80, kCaptionHeight});
    m_maxRatio = caption("90%", {92, 298, 90, kBoxHeight});
    caption("自有资金", {kCaptionLeft, 328, 65, kCaptionHeight});
    m_ownFunds = valueBox({kBoxLeft, 327, kBoxWidth, 20});
    caption("费用", {kCaptionLeft, 357, 65, kCaptionHeight});
    m_chargeFee = valueBox({kBoxLeft, 355, kBoxWidth, 20});

    // The two tables, each between two rules.
    const auto rule = [this](int left, int height) {
        auto* line = new KQLineView(this);
        line->setGeometry(left, kTableTop, 1, height);
    };
    rule(kRuleLeft, kQuantityTableHeight);
    m_tiers = tierTable(this, TradeColumns::NewStockApplyQtyTableColumns());
    m_tiersScroll =
        tableScrollView(m_tiers, {kRuleLeft + 1, kTableTop, kQuantityTableWidth, kQuantityTableHeight});
    const int quantityRight = kRuleLeft + 1 + kQuantityTableWidth;
    rule(quantityRight, kQuantityTableHeight);
    rule(quantityRight + 1 + kTableGap, kQuantityTableHeight);
    m_rates = tierTable(this, TradeColumns::NewStockFinancerateTableColumns());
    m_ratesScroll = tableScrollView(
        m_rates, {quantityRight + 2 + kTableGap, kTableTop, kRateTableWidth, kRateTableHeight});
    rule(quantityRight + 2 + kTableGap + kRateTableWidth, kRateTableHeight);

    const int belowTables = kTableTop + kQuantityTableHeight + 10;
    const int boxLeft = kRightRowLeft + kRightCaptionWidth + 10;
    caption("用户最大可申购股数", {kRightRowLeft, belowTables, kRightCaptionWidth, kCaptionHeight});
    m_maxApply = valueBox({boxLeft, belowTables, kRightBoxWidth, kCaptionHeight});
    caption("申购认购表以上股数的有效倍数",
            {kRightRowLeft, belowTables + kCaptionHeight + 10, kRightCaptionWidth, kCaptionHeight});
    m_multiple = valueBox({boxLeft, belowTables + kCaptionHeight + 10, kRightBoxWidth, kCaptionHeight});

    const auto command = [this](const char* key, const QColor& fillColor, const QColor& titleColor) {
        auto* button = new NSHighLightButton(this);
        button->setNormalColor(fillColor);
        button->updateAttributedTitle(localizedText(key),
                                      TextAttributes{Fonts::systemFontOfSize(kCaptionFontSize), titleColor});
        return button;
    };
    m_cancel = command("取消", ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"),
                       ThemeColors::colorWithName("g-appColor"));
    m_cancel->setDrawBoard(true);
    m_ok = command("确定", kOKFill, Qt::white);
    m_ok->setFocusPolicy(Qt::StrongFocus);
    placeButtons();

    IpoFormParts::onTierPicked(m_tiers, this, [this](int row) { LoadChooseData(row); });
    QObject::connect(m_byAmount, &QRadioButton::clicked, this, [this] { ChooseShowOrder(false); });
    QObject::connect(m_byRatio, &QRadioButton::clicked, this, [this] { ChooseShowOrder(true); });
    QObject::connect(m_ratio->textField(), &QLineEdit::textEdited, this, [this] {
        auto now = fields();
        IpoPublicOfferForm::ratioTyped(now);
        show(now);
    });
    QObject::connect(m_loanAmount->textField(), &QLineEdit::textEdited, this, [this] {
        auto now = fields();
        IpoPublicOfferForm::loanTyped(now);
        show(now);
    });
    m_ok->addTarget([this] {
        if (confirmClicked) confirmClicked();
    });
    m_cancel->addTarget([this] {
        if (cancelClicked) cancelClicked();
    });
}

NSLabel* PublicApplyStockView::caption(const char* key, const QRect& frame) {
    auto* label = new NSLabel(this);
    label->setFont(Fonts::boldSystemFontOfSize(kCaptionFontSize));
    label->setTextColor(ThemeColors::colorWithName("trade-title"));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSLabel::kAlignmentLeft);
    label->setText(*key ? localizedText(key) : QString());
    label->setGeometry(frame);
    return label;
}

// A table scrolls itself and keeps its header in place, so it fills its scroll view and its own bars take
// the scroll view's settings: vertical as needed, never horizontal, and in the skins other than the white
// one the thin bar with the light knob. The scroll view's own bars stay off.
KQMyScrollView* PublicApplyStockView::tableScrollView(QTableWidget* table, const QRect& frame) {
    auto* scroll = new KQMyScrollView(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(table);
    if (AppSetting::defaultSetting().skinType() > AppSetting::kSkinWhite) {
        auto* scroller = new KQMyScroller(Qt::Vertical);
        scroller->setLightKnob(true);
        table->setVerticalScrollBar(scroller);
    }
    scroll->setGeometry(frame);
    return scroll;
}

NSBackgroundTextField* PublicApplyStockView::valueBox(const QRect& frame) {
    auto* box = new NSBackgroundTextField(this);
    box->setBackgroundColor(ThemeColors::colorWithName("specialty-searchStock"));
    fill(box->textField(), QPalette::Text, "g-appColor");
    // Only the inner field: the box keeps its own background rather than the disabled one.
    box->textField()->setEnabled(false);
    box->setGeometry(frame);
    return box;
}

void PublicApplyStockView::placeButtons() {
    const int top = height() - kButtonsFromBottom;
    m_cancel->setGeometry(kCancelLeft, top, kButtonWidth, kButtonHeight);
    m_ok->setGeometry(kCancelLeft + kButtonWidth + kButtonGap, top, kButtonWidth, kButtonHeight);
}

void PublicApplyStockView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButtons();
}

void PublicApplyStockView::loadNewStockDetailinfor(std::shared_ptr<TradeStuctData> record,
                                                   const ResEIpoDetailList* detail,
                                                   const TradeStuctData* cash) {
    if (!record || !detail) return;
    m_data = std::move(record);
    m_chargeFee->textField()->setText(QString::fromStdString(m_data->loanamount().value_or("")));
    m_code->textField()->setText(QString::fromStdString(detail->stock_code().value_or("")));
    m_multiple->textField()->setText(QString::fromStdString(detail->share_there_after().value_or("")));
    m_maxApply->textField()->setText(QString::fromStdString(detail->max_share().value_or("")));
    m_name->textField()->setText(QString::fromStdString(IpoFormParts::stockName(*detail).value_or("")));
    m_dataSource = detail->recordsqty().value_or(ResEIpoDetailList::Tiers{});
    const auto balance = cash ? cash->balance() : std::nullopt;
    m_availMoney->textField()->setText(QString::fromStdString(balance.value_or("")));
    m_maxVolume->textField()->setText(
        QString::fromStdString(IpoPublicOfferForm::largestAffordable(balance, m_dataSource)));
    // A tier's value as the reply gives it; "0.0" for none.
    IpoFormParts::fillTiers(m_tiers, m_dataSource, [](const TradeEIPOData* tier) {
        return std::pair(IpoFormParts::text(tier ? tier->apply_qty() : std::nullopt, "0.0"),
                         IpoFormParts::text(tier ? tier->apply_amount() : std::nullopt, "0.0"));
    });
    IpoFormParts::fillTiers(
        m_rates, detail->recordsrate().value_or(ResEIpoDetailList::Tiers{}), [](const TradeEIPOData* tier) {
            return std::pair(IpoFormParts::text(tier ? tier->loan_amount() : std::nullopt, "0.0"),
                             IpoFormParts::text(tier ? tier->loan_interest() : std::nullopt, "0.0"));
        });
}

IpoPublicOfferForm::Mode PublicApplyStockView::mode() const {
    if (!financing()) return IpoPublicOfferForm::Mode::Off;
    return m_byAmount->isChecked() ? IpoPublicOfferForm::Mode::ByAmount : IpoPublicOfferForm::Mode::ByRatio;
}

bool PublicApplyStockView::financing() const {
    return m_financing->button()->isSelected();
}

std::string PublicApplyStockView::stockCode() const {
    return m_code->textField()->text().toStdString();
}

IpoPublicOfferForm::Fields PublicApplyStockView::fields() const {
    return {m_applyAmount->textField()->text().toStdString(),
            m_maxLoan->text().value_or(QString()).toStdString(),
            m_loanAmount->textField()->text().toStdString(), m_ratio->textField()->text().toStdString(),
            m_ownFunds->textField()->text().toStdString()};
}

void PublicApplyStockView::show(const IpoPublicOfferForm::Fields& fields) {
    m_applyAmount->textField()->setText(QString::fromStdString(fields.applyAmount));
    m_maxLoan->setText(QString::fromStdString(fields.maxLoan));
    // A field being typed into keeps the user's text.
    if (!m_loanAmount->textField()->hasFocus())
        m_loanAmount->textField()->setText(QString::fromStdString(fields.loanAmount));
    if (!m_ratio->textField()->hasFocus())
        m_ratio->textField()->setText(QString::fromStdString(fields.ratio));
    m_ownFunds->textField()->setText(QString::fromStdString(fields.ownFunds));
}

void PublicApplyStockView::LoadChooseData(int row) {
    if (row < 0 || row >= static_cast<int>(m_dataSource.size()) || !m_dataSource[static_cast<size_t>(row)])
        return;
    m_ipoData = m_dataSource[static_cast<size_t>(row)];
    m_volume->textField()->setText(QString::fromStdString(m_ipoData->apply_qty().value_or("")));
    auto now = fields();
    IpoPublicOfferForm::chooseTier(*m_ipoData, mode(), now);
    show(now);
}

void PublicApplyStockView::idneedcaleaction() {
    const bool on = !financing();
    m_financing->button()->setSelected(on);
    if (on) {
        m_byAmount->setChecked(true);
        m_loanAmount->textField()->setText(QStringLiteral("0.0"));
        enableField(m_loanAmount, true);
        m_loanAmount->textField()->setFocus();
        enableField(m_ratio, false);
    } else {
        enableField(m_loanAmount, false);
        enableField(m_ratio, false);
        m_loanAmount->textField()->clear();
        m_ratio->textField()->clear();
        auto* group = m_byAmount->group();
        group->setExclusive(false);
        m_byAmount->setChecked(false);
        m_byRatio->setChecked(false);
        group->setExclusive(true);
    }
}

void PublicApplyStockView::ChooseShowOrder(bool byRatio) {
    if (!financing()) {
        auto* group = m_byAmount->group();
        group->setExclusive(false);
        m_byAmount->setChecked(false);
        m_byRatio->setChecked(false);
        group->setExclusive(true);
        enableField(m_loanAmount, false);
        enableField(m_ratio, false);
        return;
    }
    enableField(m_loanAmount, !byRatio);
    enableField(m_ratio, byRatio);
    if (byRatio) {
        auto now = fields();
        IpoPublicOfferForm::ratioMode(now);
        m_loanAmount->textField()->setText(QString::fromStdString(now.loanAmount));
        m_ratio->textField()->setText(QString::fromStdString(now.ratio));
        m_ratio->textField()->setFocus();
    } else {
        m_loanAmount->textField()->setFocus();
    }
}

}  // namespace kq
