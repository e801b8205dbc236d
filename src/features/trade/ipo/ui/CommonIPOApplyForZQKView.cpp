/*
 * Extends the shared apply form with a broker's extra fields, loan modes, financing tiers and
 * prospectus links, and keeps the figures on screen in step with the input. takeRow and takeDetail
 * bring in the offer's data. Picking a tier, ticking the financing box or changing the loan mode
 * ends in caculate, which passes the field texts to IpoZQKForm and shows what comes back. The view
 * model is shared by all these steps, and its loanType decides whether the ratio or the loan
 * amount is the derived field.
 */
#include "features/trade/ipo/ui/CommonIPOApplyForZQKView.h"

#include "features/trade/ipo/core/IpoBrokerRules.h"
#include "features/trade/ipo/core/IpoZQKForm.h"
#include "features/trade/ipo/ui/IpoFormParts.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "marketdata/model/records/ReportBase.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"
#include "ui/WebPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

// An empty opener is replaced by one that uses the desktop browser, so m_openLink can be called
// without a test.
CommonIPOApplyForZQKView::CommonIPOApplyForZQKView(std::string org, IpoScreenHooks::ProspectusHosts hosts,
                                                   std::function<bool(const std::string& url)> opener,
                                                   QWidget* parent)
    : KQDoveVideIPOApplyView(std::move(org), parent),
      m_hosts(std::move(hosts)),
      m_openLink(opener ? std::move(opener)
                        : [](const std::string& url) { return WebPage::openInDesktopBrowser(url); }) {
    // The payable row repeats the cash-needed caption.
    IpoFormParts::relabel(m_grid, {{"融资比例", "融资比率"},
                                   {"最大融资比例：", "最高融资比率:"},
                                   {"用户所需现金", "用户所需资金"},
                                   {"融资利息", "利息总额"},
                                   {"应缴款项", "用户所需资金"}});
    m_canApplyAmount = field("可购股数", 6, 0);
    m_minLoanRate = field("最低融资比率:", 6, 2);
    m_loanAmount = field("融资金额", 7, 0, true);
    m_maxLoanAmount = field("最大融资金额：", 7, 2);
    m_maxApplyCount = field("最大申购股数", 8, 0);
    m_lots = field("每手股数", 8, 2);
    m_loanAmount->setEnabled(false);
    const auto modes = IpoFormParts::loanModes(this, false);
    m_amountRadio = modes.amount;
    m_rateRadio = modes.rate;
    // The insert positions count the items already in the layout, including those added just
    // before, so these insertions have to keep their order.
    m_layout->insertLayout(2, modes.row);
    m_loanTiers = IpoFormParts::table(this, "融资金额", "最高参考利率/一口价", false);
    m_layout->insertWidget(4, m_loanTiers, 1);
    auto* note = new QLabel(localizedText("*以最高参考利率计算，最终收费以结单为准"), this);
    m_layout->insertWidget(5, note);
    auto* links = new QHBoxLayout();
    m_zhuban = new QPushButton(localizedText("主板"), this);
    m_chuangyeban = new QPushButton(localizedText("创业板"), this);
    // A board without a host gets a disabled button, and openLink tests the host again.
    m_zhuban->setEnabled(!m_hosts.mainBoard.empty());
    m_chuangyeban->setEnabled(!m_hosts.gem.empty());
    links->addWidget(new QLabel(localizedText("浏览网上招股书"), this));
    links->addWidget(m_zhuban);
    links->addWidget(m_chuangyeban);
    links->addStretch(1);
    m_layout->insertLayout(6, links);
    // Qt emits clicked for the user's click but not for setChecked, so code that checks a radio
    // button has to call radioButtonAction itself.
    QObject::connect(m_amountRadio, &QRadioButton::clicked, this,
                     [this] { radioButtonAction(m_amountRadio); });
    QObject::connect(m_rateRadio, &QRadioButton::clicked, this, [this] { radioButtonAction(m_rateRadio); });
    // Unlike textChanged, textEdited stays silent on setText, so the amounts written by selectTier
    // and caculate do not count as typing.
    QObject::connect(m_loanAmount, &QLineEdit::textEdited, this, [this] { loanTyped(); });
    QObject::connect(m_zhuban, &QPushButton::clicked, this,
                     [this] { openLink(m_hosts.mainBoard, kMainBoardPath, false); });
    QObject::connect(m_chuangyeban, &QPushButton::clicked, this,
                     [this] { openLink(m_hosts.gem, kGemPath, true); });
}

void CommonIPOApplyForZQKView::openLink(const std::string& host, std::string_view path, bool secure) {
    if (host.empty()) return;
    const std::string url = std::string(secure ? "https://" : "http://") + host + std::string(path);
    // An address that isWebLink does not accept is dropped without a message.
    if (IpoBrokerRules::isWebLink(url)) m_openLink(url);
}

void CommonIPOApplyForZQKView::takeRow(const TradeStuctData& row) {
    m_viewModel.minLoanRate = IpoZQKForm::minLoanRateText(row);
    m_minLoanRate->setText(QString::fromStdString(*m_viewModel.minLoanRate));
    // The box is only ever disabled here; a row that can be financed leaves its state as it was.
    if (!IpoZQKForm::canFinance(row)) m_financing->setEnabled(false);
    if (row.isEIPO()) {
        // This broker's stored payable leaves the interest out.
        m_viewModel.payable = IpoZQKForm::changePayable(m_viewModel);
        m_payable->setText(QString::fromStdString(*m_viewModel.payable));
    }
}

std::string CommonIPOApplyForZQKView::fundsOf(const TradeStuctData* cash) const {
    // A missing cash record and a record without a usable balance both come out as "0" and not as
    // empty text.
    return cash ? cash->usable_bal().value_or("0") : "0";
}

void CommonIPOApplyForZQKView::takeDetail(const ResEIpoDetailList& detail) {
    m_maxApplyCount->setText(IpoFormParts::text(detail.max_share()));
    m_lots->setText(IpoFormParts::text(detail.share()));
    // The table sets the number of rounds while m_dataSource is indexed, so the table must not
    // have more rows than the list has entries. A null tier still fills its row.
    for (int i = 0; i < m_tiers->rowCount(); ++i) {
        const auto& tier = m_dataSource[static_cast<size_t>(i)];
        const auto quantity = tier ? tier->apply_qty() : std::nullopt;
        m_tiers->setItem(i, 0,
                         new QTableWidgetItem(QString::fromStdString(ReportBase::g_NumberFormatter(
                             static_cast<double>(TradeListCells::integerOf(quantity)), 0))));
        m_tiers->setItem(
            i, 1, new QTableWidgetItem(IpoFormParts::amount(tier ? tier->apply_amount() : std::nullopt)));
    }
    // A detail without financing tiers replaces the list with an empty one, so the tiers of an
    // earlier detail cannot go on giving interest.
    m_dataSourceRate = detail.recordsrate().value_or(ResEIpoDetailList::Tiers{});
    IpoFormParts::fillTiers(m_loanTiers, m_dataSourceRate, [](const TradeEIPOData* tier) {
        return std::pair(IpoFormParts::text(tier ? tier->loan_amount() : std::nullopt, ""),
                         IpoFormParts::text(tier ? tier->loan_interest() : std::nullopt, ""));
    });
    // The funds are read back from what m_funds displays, so the balance has to be on screen
    // before this runs. The price and lot size come from the row, hence the test for it.
    if (m_data) {
        const int64_t shares = IpoZQKForm::purchasable(m_funds->text().toStdString(), *m_data, m_dataSource);
        m_canApplyAmount->setText(QString::number(shares));
    }
}

void CommonIPOApplyForZQKView::selectTier(int row) {
    const auto* tier =
        IpoFormParts::takeTier(m_dataSource, row, m_viewModel, m_applyQty, m_applyAmount, m_confirm);
    // Without a tier the maximum loan is left alone and nothing is recalculated.
    if (!tier) return;
    if (m_data)
        m_maxLoanAmount->setText(
            QString::fromStdString(IpoZQKForm::maxLoanAmount(tier->apply_amount(), *m_data)));
    // By amount, a newly picked tier starts from its largest loan: 50,000 at a maximum ratio of 90
    // fills in "45000.00". The text has to be in place before caculate, which reads it from the
    // field.
    if (m_viewModel.loanType.value_or("") == "1") m_loanAmount->setText(m_maxLoanAmount->text());
    caculate();
}

void CommonIPOApplyForZQKView::loanApplyButtonClick() {
    const bool ticked = IpoFormParts::followFinancing(m_financing, m_amountRadio, m_rateRadio, m_viewModel);
    if (ticked) {
        // Financing starts in ratio mode. Checking the button from code does not emit clicked, so
        // the action is called directly, and it recalculates as well.
        m_rateRadio->setChecked(true);
        radioButtonAction(m_rateRadio);
    } else {
        // The loan controls are cleared first because caculate takes its input from the widgets as
        // they stand.
        IpoFormParts::clearLoan(loanControls());
        caculate();
    }
    enableConfirmForChange();
}

void CommonIPOApplyForZQKView::radioButtonAction(QRadioButton* sender) {
    // The mode is switched before the calculation, which reads the fields and the loan type as it
    // finds them.
    switchLoanMode(sender);
    caculate();
}

void CommonIPOApplyForZQKView::caculate() {
    // Without a row there is nothing to calculate from. The m_recalculating mark turns away a
    // nested call that a field written below might cause, so every write has to happen before the
    // mark is cleared.
    if (!m_data || m_recalculating) return;
    m_recalculating = true;
    IpoZQKForm::Fields fields;
    fields.financing = m_financing->isChecked();
    fields.loanAmountText = m_loanAmount->text().toStdString();
    fields.loanRateText = m_loanRate->text().toStdString();
    const auto figures = IpoZQKForm::caculate(*m_data, fields, m_dataSourceRate,
                                              IpoZQKForm::localizedTierWords(), m_viewModel);
    // The fee is present only for a new application; for a change the field keeps what it shows.
    if (figures.fee) m_fee->setText(QString::fromStdString(*figures.fee));
    // Only the derived field is written. Setting the text of the one being typed in would move its
    // cursor and could reformat a half-typed number.
    if (m_viewModel.loanType.value_or("") == "1") {
        m_loanRate->setText(QString::fromStdString(figures.loanRateText));
    } else {
        m_loanAmount->setText(QString::fromStdString(figures.loanAmountText));
    }
    showFigures(std::nullopt, figures.interest, figures.userNeedCash, figures.payable);
    m_recalculating = false;
}

}  // namespace kq
