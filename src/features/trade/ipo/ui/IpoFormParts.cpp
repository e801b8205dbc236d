/*
 * Builds the controls that several apply forms place in their own layouts, and carries figures
 * between the offer's messages, the view-model and the fields. The functions keep no state of
 * their own: what they need comes in as arguments, and the one lasting value, a shortened field's
 * whole text, is stored on the field itself. Tables are filled in the order of the tier list, so a
 * picked row number leads straight back to its tier. The loan type in the view-model is "0" for no
 * mode, "1" for an amount and "2" for a ratio.
 */
#include "features/trade/ipo/ui/IpoFormParts.h"

#include "features/trade/ipo/core/IpoCellTexts.h"
#include "features/trade/ipo/core/IpoFormNumbers.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "marketdata/model/records/ReportBase.h"
#include "trade/messages/TradeEIPOData.h"
#include "trade/messages/TradeStuctData.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace kq {

namespace {

// The property that keeps a field's whole text. The field's own text() may be the shortened one,
// so it cannot serve as the source for the next fit.
constexpr const char* kWholeText = "kqWholeText";

// Shortens the field's text to its width whenever that changes.
class FromStartFit : public QObject {
public:
    using QObject::QObject;

    // Starts from the stored whole text each time, so a field that grows again gets back the words
    // it had lost. With a contents width of 120, no text margins and a frame, the room is 120 - 4
    // - 2 = 114 pixels.
    static void fit(QLineEdit& field) {
        const QString whole = field.property(kWholeText).toString();
        const QMargins margins = field.textMargins();
        // The frame's two pixels and the cursor's margin on either side, as the line edit keeps them.
        const int frame = field.hasFrame() ? 2 : 0;
        const int room = field.contentsRect().width() - margins.left() - margins.right() - 2 * frame - 2;
        const QFontMetrics metrics(field.font());
        const bool cut = metrics.horizontalAdvance(whole) > room;
        // A field not yet laid out can be narrower than its margins, so the width is kept from
        // going below 0.
        field.setText(cut ? metrics.elidedText(whole, Qt::ElideRight, std::max(0, room)) : whole);
        field.setCursorPosition(0);
        field.setToolTip(cut ? plainToolTip(whole) : QString());
    }

protected:
    // The cast holds because showFromStart installs the filter on line edits only. False lets the
    // field handle the event as well.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
            fit(static_cast<QLineEdit&>(*watched));
        }
        return false;
    }
};

}  // namespace

void IpoFormParts::showFromStart(QLineEdit* field, const QString& text) {
    // The property doubles as the mark that the filter is in place, so repeated calls do not stack
    // filters. The filter is a child of the field and is deleted with it.
    if (!field->property(kWholeText).isValid()) {
        field->installEventFilter(new FromStartFit(field));
    }
    // Must be set before the fit, which reads the text from this property.
    field->setProperty(kWholeText, text);
    FromStartFit::fit(*field);
}

QString IpoFormParts::text(const std::optional<std::string>& text, const char* absent) {
    return QString::fromStdString(text && !text->empty() ? *text : std::string(absent));
}

QString IpoFormParts::amount(const std::optional<std::string>& text) {
    return QString::fromStdString(ReportBase::g_NumberFormatter(TradeListCells::numberOf(text), 2));
}

std::optional<std::string> IpoFormParts::stockName(const ResEIpoDetailList& detail,
                                                   const TradeNameLookup& names) {
    // The name lookup takes a trade row, so a temporary one is filled with just the stock and
    // market codes.
    TradeStuctData named;
    named.setStock_code(detail.stock_code());
    named.setMarket_code(detail.market_code());
    return IpoCellTexts::stockName(named, names);
}

// The pair takes two cells, the caption at `column` and the field at `column` + 1, so neighbouring
// pairs need columns two apart. The cast is unchecked: `grid` must already have a QGridLayout.
QLineEdit* IpoFormParts::field(QWidget* grid, const char* caption, int row, int column, bool editable,
                               const QString& initial) {
    auto* layout = static_cast<QGridLayout*>(grid->layout());
    auto* edit = new QLineEdit(grid);
    edit->setReadOnly(!editable);
    edit->setText(initial);
    layout->addWidget(new QLabel(localizedText(caption), grid), row, column);
    layout->addWidget(edit, row, column + 1);
    return edit;
}

// Captions are compared by their text in the current language, over all labels below `grid`,
// nested ones included.
void IpoFormParts::relabel(QWidget* grid,
                           std::initializer_list<std::pair<const char*, const char*>> renames) {
    for (auto* label : grid->findChildren<QLabel*>()) {
        for (const auto& [from, to] : renames) {
            if (label->text() == localizedText(from)) {
                label->setText(localizedText(to));
                // A label is renamed once at most. With pairs A to B and B to C, a label showing A
                // ends as B, not C.
                break;
            }
        }
    }
}

QTableWidget* IpoFormParts::table(QWidget* parent, const char* first, const char* second, bool pickable) {
    auto* table = new QTableWidget(0, 2, parent);
    table->setHorizontalHeaderLabels({localizedText(first), localizedText(second)});
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(pickable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(22);
    fitColumns(table);
    return table;
}

// The first column is as wide as its title and its figures need, never less than the header's default: its
// English title ("Financed Amount") and the widest tiers ran past it. The last column stretches over the
// rest; the room both columns' words need is returned, for a form whose layout shares it out.
int IpoFormParts::fitColumns(QTableWidget* table) {
    // The room a section keeps beside its words: its margins and the grid line.
    constexpr int kSectionPadding = 16;
    // Fonts from the style sheet apply only once a widget is polished. Measured earlier, the
    // widths could belong to another font.
    table->ensurePolished();
    table->horizontalHeader()->ensurePolished();
    const QFontMetrics header(table->horizontalHeader()->font());
    const QFontMetrics cells(table->font());
    int needs = 0;
    for (int column = 0; column < table->columnCount(); ++column) {
        int widest = table->horizontalHeader()->defaultSectionSize();
        if (const auto* title = table->horizontalHeaderItem(column))
            widest = std::max(widest, header.horizontalAdvance(title->text()) + kSectionPadding);
        for (int row = 0; row < table->rowCount(); ++row) {
            if (const auto* cell = table->item(row, column))
                widest = std::max(widest, cells.horizontalAdvance(cell->text()) + kSectionPadding);
        }
        // Only the first column is set, since the last one stretches. The second column's need
        // still counts in the sum: a title of 110 pixels under a default of 100 gives 126, and
        // with a second column of 100 the words need 226 before frame and scroll bar.
        if (column == 0) table->setColumnWidth(0, widest);
        needs += widest;
    }
    return needs + 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
}

// Each tier gets a row, even a null one, so that row i stays tiers[i] for takeTier. Refilling
// replaces the old items, which the table owns and deletes, and the columns are measured again for
// the new texts.
void IpoFormParts::fillTiers(QTableWidget* table, const ResEIpoDetailList::Tiers& tiers,
                             const TierCells& cells) {
    table->setRowCount(static_cast<int>(tiers.size()));
    for (int i = 0; i < static_cast<int>(tiers.size()); ++i) {
        const auto [first, second] = cells(tiers[static_cast<size_t>(i)].get());
        table->setItem(i, 0, new QTableWidgetItem(first));
        table->setItem(i, 1, new QTableWidgetItem(second));
    }
    fitColumns(table);
}

// A null tier gives an empty quantity and the amount 0.00.
std::pair<QString, QString> IpoFormParts::quantityAndAmount(const TradeEIPOData* tier) {
    return {text(tier ? tier->apply_qty() : std::nullopt, ""),
            amount(tier ? tier->apply_amount() : std::nullopt)};
}

std::pair<QString, QString> IpoFormParts::loanAndRate(const TradeEIPOData* tier) {
    return {amount(tier ? tier->loan_amount() : std::nullopt),
            text(tier ? tier->loan_interest() : std::nullopt, "")};
}

void IpoFormParts::onTierPicked(QTableWidget* table, QObject* context, std::function<void(int row)> pick) {
    QObject::connect(table, &QTableWidget::itemSelectionChanged, context, [table, pick = std::move(pick)] {
        const auto rows = table->selectionModel()->selectedRows();
        // The signal also comes when the selection is cleared, and then there is no row to report.
        // The connection ends when `context` is destroyed.
        if (!rows.isEmpty()) pick(rows.front().row());
    });
}

// Neither button is checked at first, so no mode is in force until one is picked. `rateFirst`
// changes only their order on screen. The row layout has no parent yet, so the caller must add it
// to a layout of its own.
IpoFormParts::LoanModes IpoFormParts::loanModes(QWidget* parent, bool rateFirst) {
    LoanModes modes;
    modes.amount = new QRadioButton(localizedText("按金额融资"), parent);
    modes.rate = new QRadioButton(localizedText("按比例融资"), parent);
    modes.amount->setEnabled(false);
    modes.rate->setEnabled(false);
    auto* group = new QButtonGroup(parent);
    group->addButton(modes.amount);
    group->addButton(modes.rate);
    modes.row = new QHBoxLayout();
    modes.row->addWidget(rateFirst ? modes.rate : modes.amount);
    modes.row->addWidget(rateFirst ? modes.amount : modes.rate);
    modes.row->addStretch(1);
    return modes;
}

// The buttons belong to `parent`, but the row layout belongs to nobody until the caller adds it to
// a layout.
IpoFormParts::Buttons IpoFormParts::buttons(QWidget* parent) {
    Buttons buttons;
    buttons.cancel = new QPushButton(localizedText("取消"), parent);
    buttons.confirm = new QPushButton(localizedText("确定"), parent);
    buttons.row = new QHBoxLayout();
    buttons.row->addStretch(1);
    buttons.row->addWidget(buttons.cancel);
    buttons.row->addWidget(buttons.confirm);
    return buttons;
}

QLabel* IpoFormParts::loadingLabel(QWidget* parent) {
    auto* loading = new QLabel(localizedText("Network_jiazaizhong"), parent);
    loading->setAlignment(Qt::AlignCenter);
    loading->hide();
    return loading;
}

// The row is checked before anything is written, so a negative row, one past the end or a null
// tier leaves model, fields and button as they were. The pointer returned is borrowed from `tiers`
// and must not be used after the list lets go of that tier.
const TradeEIPOData* IpoFormParts::takeTier(const ResEIpoDetailList::Tiers& tiers, int row,
                                            KQDoveVideIPOApplyViewModel& model, QLineEdit* applyQty,
                                            QLineEdit* applyAmount, QPushButton* confirm) {
    if (row < 0 || row >= static_cast<int>(tiers.size()) || !tiers[static_cast<size_t>(row)]) return nullptr;
    const TradeEIPOData& tier = *tiers[static_cast<size_t>(row)];
    // A tier of no quantity or no amount (missing, a word, negative) is shown but cannot be applied for.
    confirm->setEnabled(IpoFormNumbers::number(tier.apply_qty()) > 0 &&
                        IpoFormNumbers::number(tier.apply_amount()) > 0);
    model.applyQty = tier.apply_qty();
    model.applyAmount = tier.apply_amount();
    // The fields show the figures as received, not grouped as in the table, and a missing one as
    // empty.
    applyQty->setText(text(tier.apply_qty(), ""));
    applyAmount->setText(text(tier.apply_amount(), ""));
    return &tier;
}

// The radio buttons must already be in their new state, since they decide which entry opens. Both
// entries go to 0 first, so the mode being left keeps no old figure. A sender that is not checked
// stops there, with the loan type unchanged.
void IpoFormParts::switchLoanMode(const LoanControls& controls, QRadioButton* sender,
                                  const std::optional<std::string>& maxRatio,
                                  KQDoveVideIPOApplyViewModel& model) {
    controls.loanRate->setEnabled(controls.rate->isChecked());
    controls.loanAmount->setEnabled(controls.amount->isChecked());
    controls.loanRate->setText(QStringLiteral("0"));
    controls.loanAmount->setText(QStringLiteral("0"));
    if (sender == controls.amount && controls.amount->isChecked()) {
        model.loanType = "1";
        const QString largest = controls.maxLoanAmount->text();
        // "--" stands for no known maximum and becomes 0, while a maximum of "90000" is copied as
        // it is.
        controls.loanAmount->setText(largest == "--" ? QStringLiteral("0") : largest);
        controls.loanAmount->setFocus();
    } else if (sender->isChecked()) {
        controls.loanRate->setText(text(maxRatio, "0"));
        controls.loanRate->setFocus();
        model.loanType = "2";
    }
}

// Only the fields change here. The loan type in the view-model is left alone and has to be reset
// separately, as followFinancing does.
void IpoFormParts::clearLoan(const LoanControls& controls) {
    controls.loanRate->setEnabled(false);
    controls.loanAmount->setEnabled(false);
    controls.loanRate->setText(QStringLiteral("0"));
    controls.loanAmount->setText(QStringLiteral("0"));
}

void IpoFormParts::showChange(const Figures& fields, const KQDoveVideIPOApplyViewModel& model) {
    const auto show = [](QLineEdit* field, const std::optional<std::string>& value) {
        // A form without one of these fields leaves its pointer null and it is skipped. A missing
        // figure empties the field instead of leaving the old text.
        if (field) field->setText(QString::fromStdString(value.value_or("")));
    };
    show(fields.applyQty, model.applyQty);
    show(fields.applyAmount, model.applyAmount);
    show(fields.loanRate, model.loanRate);
    show(fields.loanInterest, model.loanInterest);
    show(fields.userNeedCash, model.userNeedCash);
    show(fields.payable, model.payable);
}

bool IpoFormParts::followFinancing(const QCheckBox* financing, QRadioButton* amount, QRadioButton* rate,
                                   KQDoveVideIPOApplyViewModel& model) {
    const bool ticked = financing->isChecked();
    amount->setEnabled(ticked);
    rate->setEnabled(ticked);
    // Set on ticking too: the modes are open then, but the type stays "0" until switchLoanMode
    // sets "1" or "2".
    model.loanType = "0";
    return ticked;
}

void IpoFormParts::showRow(const TradeStuctData& row, KQDoveVideIPOApplyViewModel& model,
                           QCheckBox* financing, const Figures& fields, QLineEdit* fee) {
    if (row.isEIPO()) {
        // A stored ratio of "60" ticks financing and opens the ratio field. "0" or no ratio leaves
        // both off.
        const bool financed = TradeListCells::numberOf(row.loan_ratio()) > 0;
        financing->setChecked(financed);
        fields.loanRate->setEnabled(financed);
        showChange(fields, model);
    } else {
        const auto& charged = financing->isChecked() ? row.loanamount() : row.cashamount();
        model.applyHandingFee = charged.value_or("0");
    }
    // An offer has just had its fee set, to "0" when the row has none. An application to change is
    // not given one here, so its view-model must already hold a fee before this call.
    fee->setText(QString::fromStdString(*model.applyHandingFee));
}

void IpoFormParts::showOffer(const ResEIpoDetailList& detail, KQDoveVideIPOApplyViewModel& model,
                             QLineEdit* stockCode, QLineEdit* stockName, const TradeNameLookup& names) {
    model.marketCode = detail.market_code();
    model.stockCode = detail.stock_code();
    stockCode->setText(text(detail.stock_code()));
    // The class name is needed because the parameter `stockName` hides the function. The fallback
    // "--" also ensures that the value read below exists.
    model.stockName = IpoFormParts::stockName(detail, names).value_or("--");
    // A long English name shows its start, not its end.
    showFromStart(stockName, QString::fromStdString(*model.stockName));
}

}  // namespace kq
