/*
 * Runs an apply form whose loan ratio comes from a pop-up and whose offer may carry two links.
 * Taking a row fills the pop-up and the links, and an application to change then puts its stored
 * ratio in the pop-up. Ticking or unticking financing resets the ratio and the loan type. That
 * click and a pick in the pop-up both end in the same recalculation, which reads the pop-up's
 * current text and writes the figures back to the fields. The ratio list taken with the row is
 * kept, so that the pop-up can be rebuilt from it later.
 */
#include "features/trade/ipo/ui/CommonIPOApplyForZVQView.h"

#include "features/trade/ipo/core/IpoBrokerRules.h"
#include "features/trade/ipo/core/IpoZVQForm.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/WebPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kq {

// An empty `openLink` is replaced here by the desktop's browser, so openURL can call the function
// without testing it.
CommonIPOApplyForZVQView::CommonIPOApplyForZVQView(std::string org,
                                                   std::function<bool(const std::string& url)> openLink,
                                                   QWidget* parent)
    : KQDoveVideIPOApplyView(std::move(org), parent),
      m_openLink(openLink ? std::move(openLink)
                          : [](const std::string& url) { return WebPage::openInDesktopBrowser(url); }) {
    m_loanRatePop = new QComboBox(m_grid);
    m_loanRatePop->setEnabled(false);
    m_urlButton1 = new QPushButton(localizedText("打开招股章程链接"), m_grid);
    m_urlButton2 = new QPushButton(localizedText("打开其他链接"), m_grid);
    m_urlButton1->hide();
    m_urlButton2->hide();
    grid()->addWidget(new QLabel(localizedText("融资比例"), m_grid), 6, 0);
    grid()->addWidget(m_loanRatePop, 6, 1);
    grid()->addWidget(m_urlButton1, 6, 2);
    grid()->addWidget(m_urlButton2, 6, 3);
    // `activated` fires only when the user picks an item, not when code sets the index.
    // setPopTitle can therefore move the selection without starting a recalculation.
    QObject::connect(m_loanRatePop, &QComboBox::activated, this, [this] {
        caculate();
        enableConfirmForChange();
    });
    QObject::connect(m_urlButton1, &QPushButton::clicked, this, [this] { openURL(m_url1); });
    QObject::connect(m_urlButton2, &QPushButton::clicked, this, [this] { openURL(m_url2); });
}

// The match is on the exact text, so "50.0" does not find an item "50" and is appended as one of
// its own. The new item is the last, hence count() - 1.
void CommonIPOApplyForZVQView::setPopTitle(const QString& title) {
    int index = m_loanRatePop->findText(title);
    if (index < 0) {
        m_loanRatePop->addItem(title);
        index = m_loanRatePop->count() - 1;
    }
    m_loanRatePop->setCurrentIndex(index);
}

// An empty link hides the button. Other text shows it with the text as tooltip, and only a web
// address makes it clickable.
void CommonIPOApplyForZVQView::showLink(QPushButton* button, const std::string& url) {
    button->setVisible(!url.empty());
    // A link that is no web address is shown but cannot be opened.
    button->setEnabled(IpoBrokerRules::isWebLink(url));
    button->setToolTip(plainToolTip(QString::fromStdString(url)));
}

// The address is tested again here, so opening does not rest on the button's state alone.
void CommonIPOApplyForZVQView::openURL(const std::string& url) {
    if (IpoBrokerRules::isWebLink(url)) m_openLink(url);
}

void CommonIPOApplyForZVQView::setItemData(std::shared_ptr<TradeStuctData> row) {
    KQDoveVideIPOApplyView::setItemData(row);
    // The base class takes the row first. Without data there are no ratios or links to read, so
    // the form's own controls stay as they were.
    if (!m_data) return;
    const auto& data = *m_data;
    m_ratios = IpoZVQForm::ratios(data);
    for (const auto& ratio : m_ratios)
        m_loanRatePop->addItem(QString::fromStdString(ratio));
    // Without financing the ratio is 0. It is added behind the offer's ratios unless they already
    // hold it.
    setPopTitle(QStringLiteral("0"));
    m_url1 = data.url().value_or("");
    m_url2 = data.other_url().value_or("");
    showLink(m_urlButton1, m_url1);
    showLink(m_urlButton2, m_url2);
    if (data.isEIPO()) {
        // The stored ratio is the pop-up's, not the ratio field's.
        const std::string stored = data.loan_ratio().value_or("0");
        // A stored "60" is selected, or appended when the offer does not list it, and the pop-up
        // opens. A stored "0", or none, selects "0" and leaves the pop-up disabled.
        setPopTitle(QString::fromStdString(stored));
        m_viewModel.loanRate = stored;
        m_loanRate->setText(QStringLiteral("--"));
        m_loanRatePop->setEnabled(TradeListCells::numberOf(stored) > 0);
    }
}

void CommonIPOApplyForZVQView::loanApplyButtonClick() {
    const bool ticked = m_financing->isChecked();
    m_loanRate->setEnabled(ticked);
    m_loanRatePop->setEnabled(ticked);
    if (ticked) {
        m_loanRate->setText(QString::fromStdString(m_data ? m_data->loanpercentage().value_or("") : ""));
        m_loanRate->setFocus();
        m_viewModel.loanType = "2";
        // The list is rebuilt from the kept ratios, which drops titles setPopTitle had appended.
        // With ratios 50 and 60, unticking leaves 50, 60, 0 with 0 selected, and ticking again
        // gives 50, 60 with 50 selected.
        m_loanRatePop->clear();
        for (const auto& ratio : m_ratios)
            m_loanRatePop->addItem(QString::fromStdString(ratio));
        if (m_loanRatePop->count() > 0) m_loanRatePop->setCurrentIndex(0);
    } else {
        m_loanRate->setText(QStringLiteral("0"));
        m_viewModel.loanType = "0";
        setPopTitle(QStringLiteral("0"));
    }
    caculate();
    enableConfirmForChange();
}

void CommonIPOApplyForZVQView::caculate() {
    // Showing the figures writes to fields, so a call that comes back in during that time returns
    // here instead of starting a second round.
    if (!m_data || m_recalculating) return;
    m_recalculating = true;
    const auto figures = IpoZVQForm::caculate(*m_data, m_financing->isChecked(),
                                              m_loanRatePop->currentText().toStdString(), m_viewModel);
    showFigures(figures.fee, figures.interest, figures.userNeedCash, figures.payable);
    m_recalculating = false;
}

}  // namespace kq
