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
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <numeric>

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
constexpr int kRightCaptionWidth = 160;
constexpr int kRightBoxWidth = 120;
constexpr int kCancelLeft = 300;
constexpr int kButtonGap = 30;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 20;
constexpr double kCaptionFontSize = 12;
constexpr int kTableRowHeight = 20;
// Room a caption keeps beside its words, and a cell beside its text (the cell's own margins and grid line).
constexpr int kCaptionPadding = 4;
constexpr int kCellPadding = 12;
// Right of the financing-rate table to the form's edge: 584 points of controls in the Part's 640-point form.
constexpr int kRightMargin = 56;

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
    // Each row's caption with the Part's width; the captions and the tables take more room only where their
    // words need it (English), and everything to their right moves along by as much.
    m_captions = {
        {caption("可用资金", {}), 65},   {caption("可买", {}), 65},       {caption("代码", {}), 65},
        {caption("名称", {}), 65},       {caption("申购数量", {}), 65},   {caption("申购费用", {}), 65},
        {caption("融资金额", {}), 55},   {caption("最大融资额", {}), 65}, {caption("融资比例", {}), 55},
        {caption("最大融资比", {}), 80}, {caption("自有资金", {}), 65},   {caption("费用", {}), 65},
    };
    m_availMoney = valueBox({});
    m_maxVolume = valueBox({});
    m_code = valueBox({});
    m_name = valueBox({});
    m_volume = valueBox({});
    m_applyAmount = valueBox({});

    m_financing = new KQMyCheckBox(false, this);
    m_financing->label()->setText(localizedText("融资"));
    m_financing->label()->setFont(Fonts::boldSystemFontOfSize(kCaptionFontSize));
    fill(m_financing->label(), QPalette::WindowText, "trade-title");
    // The form's action replaces the box's own toggling and flips the box itself.
    m_financing->button()->setSelected(false);
    m_financing->button()->addTarget([this] { idneedcaleaction(); });

    // The mode buttons show only their radio mark: the caption to their left names them.
    m_byAmount = new QRadioButton(this);
    m_byRatio = new QRadioButton(this);
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_byAmount);
    modes->addButton(m_byRatio);
    m_loanAmount = valueBox({});
    m_maxLoan = caption("", {});
    m_ratio = valueBox({});
    m_percent = caption("%", {});
    m_maxRatio = caption("90%", {});
    m_ownFunds = valueBox({});
    m_chargeFee = valueBox({});

    // The two tables, each between two rules.
    for (auto*& line : m_rules)
        line = new KQLineView(this);
    m_tiers = tierTable(this, TradeColumns::NewStockApplyQtyTableColumns());
    m_tiersScroll = tableScrollView(m_tiers, {});
    m_rates = tierTable(this, TradeColumns::NewStockFinancerateTableColumns());
    m_ratesScroll = tableScrollView(m_rates, {});

    m_maxApplyCaption = caption("用户最大可申购股数", {});
    m_maxApply = valueBox({});
    m_multipleCaption = caption("申购认购表以上股数的有效倍数", {});
    m_multiple = valueBox({});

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
    layoutControls();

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

int PublicApplyStockView::captionNeed(const NSLabel* label) {
    return QFontMetrics(label->font()).horizontalAdvance(label->text().value_or(QString())) + kCaptionPadding;
}

// The room each column's header and cells need.
std::vector<int> PublicApplyStockView::columnNeeds(QTableWidget* table) {
    // Measured in the fonts the table draws with, which its style gives it once polished.
    table->ensurePolished();
    table->horizontalHeader()->ensurePolished();
    const QFontMetrics headerMetrics(table->horizontalHeader()->font());
    const QFontMetrics cellMetrics(table->font());
    std::vector<int> needs;
    for (int column = 0; column < table->columnCount(); ++column) {
        int widest = 0;
        if (const auto* header = table->horizontalHeaderItem(column))
            widest = headerMetrics.horizontalAdvance(header->text());
        for (int row = 0; row < table->rowCount(); ++row) {
            if (const auto* cell = table->item(row, column))
                widest = std::max(widest, cellMetrics.horizontalAdvance(cell->text()));
        }
        needs.push_back(widest + kCellPadding);
    }
    return needs;
}

// The table keeps the Part's width when its columns fit in it; the vertical bar takes its room once the tiers
// outgrow the table.
int PublicApplyStockView::tableNeed(QTableWidget* table) {
    const auto needs = columnNeeds(table);
    return std::accumulate(needs.begin(), needs.end(), 0) + table->verticalScrollBar()->sizeHint().width();
}

// The columns share the table evenly, as the Part's tables show them, unless a column's words need more:
// then each is as wide as its words and the last takes the room left over.
void PublicApplyStockView::sizeColumns(QTableWidget* table, int tableWidth) {
    const auto needs = columnNeeds(table);
    if (needs.empty()) return;
    const int width = tableWidth - table->verticalScrollBar()->sizeHint().width();
    const int columns = static_cast<int>(needs.size());
    const int even = width / columns;
    const bool evenFits = std::all_of(needs.begin(), needs.end(), [even](int need) { return need <= even; });
    int used = 0;
    for (int column = 0; column + 1 < columns; ++column) {
        table->setColumnWidth(column, evenFits ? even : needs[static_cast<size_t>(column)]);
        used += table->columnWidth(column);
    }
    table->setColumnWidth(columns - 1, std::max(width - used, needs.back()));
}

void PublicApplyStockView::layoutControls() {
    // The left column: captions widen to their words, the values move right by the widest row's extra.
    int leftExtra = 0;
    for (const auto& [label, width] : m_captions)
        leftExtra = std::max(leftExtra, captionNeed(label) - width);
    leftExtra = std::max(leftExtra, m_financing->sizeHint().width() - 100);
    const int x = leftExtra;
    const auto place = [](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(left, top, width, height);
    };
    static constexpr int kCaptionTops[] = {10, 38, 67, 96, 125, 154, 212, 241, 270, 299, 328, 357};
    for (size_t i = 0; i < m_captions.size(); ++i)
        place(m_captions[i].first, kCaptionLeft, kCaptionTops[i], m_captions[i].second + x, kCaptionHeight);
    place(m_availMoney, kBoxLeft + x, 10, kBoxWidth, 20);
    place(m_maxVolume, kBoxLeft + x, 38, kBoxWidth, kBoxHeight);
    place(m_code, kBoxLeft + x, 66, kBoxWidth, kBoxHeight);
    place(m_name, kBoxLeft + x, 95, kBoxWidth, kBoxHeight);
    place(m_volume, kBoxLeft + x, 124, kBoxWidth, kBoxHeight);
    place(m_applyAmount, kBoxLeft + x, 153, kBoxWidth, kBoxHeight);
    place(m_financing, kCaptionLeft, 183, 100 + x, kCaptionHeight);
    place(m_byAmount, 65 + x, 212, 20, 20);
    place(m_loanAmount, 87 + x, 211, 100, kBoxHeight);
    place(m_maxLoan, kBoxLeft + x, 240, kBoxWidth, kBoxHeight);
    place(m_byRatio, 67 + x, 270, 20, 20);
    place(m_ratio, 89 + x, 269, 80, kBoxHeight);
    place(m_percent, 171 + x, 269, 20, kBoxHeight);
    place(m_maxRatio, 92 + x, 298, 90, kBoxHeight);
    place(m_ownFunds, kBoxLeft + x, 327, kBoxWidth, 20);
    place(m_chargeFee, kBoxLeft + x, 355, kBoxWidth, 20);

    // The two tables between their rules, each as wide as the Part draws it or as its words need.
    const int quantityWidth = std::max(kQuantityTableWidth, tableNeed(m_tiers));
    const int rateWidth = std::max(kRateTableWidth, tableNeed(m_rates));
    const int ruleLeft = kRuleLeft + x;
    place(m_rules[0], ruleLeft, kTableTop, 1, kQuantityTableHeight);
    place(m_tiersScroll, ruleLeft + 1, kTableTop, quantityWidth, kQuantityTableHeight);
    const int quantityRight = ruleLeft + 1 + quantityWidth;
    place(m_rules[1], quantityRight, kTableTop, 1, kQuantityTableHeight);
    place(m_rules[2], quantityRight + 1 + kTableGap, kTableTop, 1, kQuantityTableHeight);
    place(m_ratesScroll, quantityRight + 2 + kTableGap, kTableTop, rateWidth, kRateTableHeight);
    place(m_rules[3], quantityRight + 2 + kTableGap + rateWidth, kTableTop, 1, kRateTableHeight);
    sizeColumns(m_tiers, quantityWidth);
    sizeColumns(m_rates, rateWidth);
    m_rightEdge = quantityRight + 2 + kTableGap + rateWidth + 1;

    // The rows under the quantity table: their captions widen to their words, the boxes follow.
    const int rightCaption =
        std::max({kRightCaptionWidth, captionNeed(m_maxApplyCaption), captionNeed(m_multipleCaption)});
    const int rowLeft = ruleLeft + 1 + 10;
    const int belowTables = kTableTop + kQuantityTableHeight + 10;
    const int boxLeft = rowLeft + rightCaption + 10;
    place(m_maxApplyCaption, rowLeft, belowTables, rightCaption, kCaptionHeight);
    place(m_maxApply, boxLeft, belowTables, kRightBoxWidth, kCaptionHeight);
    place(m_multipleCaption, rowLeft, belowTables + kCaptionHeight + 10, rightCaption, kCaptionHeight);
    place(m_multiple, boxLeft, belowTables + kCaptionHeight + 10, kRightBoxWidth, kCaptionHeight);
    m_rightEdge = std::max(m_rightEdge, boxLeft + kRightBoxWidth);
    m_buttonsLeft = kCancelLeft + x;
    placeButtons();
}

int PublicApplyStockView::preferredWidth() const {
    return m_rightEdge + kRightMargin;
}

void PublicApplyStockView::placeButtons() {
    const int top = height() - kButtonsFromBottom;
    m_cancel->setGeometry(m_buttonsLeft, top, kButtonWidth, kButtonHeight);
    m_ok->setGeometry(m_buttonsLeft + kButtonWidth + kButtonGap, top, kButtonWidth, kButtonHeight);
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
    m_name->textField()->setText(
        QString::fromStdString(IpoFormParts::stockName(*detail, m_names).value_or("")));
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
    // The tiers' figures may need wider columns than the headers did.
    layoutControls();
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
