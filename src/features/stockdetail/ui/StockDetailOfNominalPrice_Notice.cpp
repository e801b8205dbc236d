/*
 * Lets the user set price alerts for one security: a rise target, a fall target, a daily change
 * limit and a reminder switch. The constructor builds the controls and then load() fills them from
 * StockNoticStore; SUREAction writes them back under the same user and code, and CANELAction
 * closes without writing. A threshold of 0 means "not set" in both directions. Separately,
 * showData fills the four labels at the top from a quote and leaves the thresholds alone. The
 * notice button passed in is the caller's and mirrors the reminder switch when that is clicked.
 */
#include "features/stockdetail/ui/StockDetailOfNominalPrice_Notice.h"

#include "foundation/Preferences.h"
#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSSelectedButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

namespace kq {

namespace {

QString noticeText(std::string_view key) {
    return QString::fromStdString(LocalizedString(std::string(key)));
}

QLabel* noticeLabel(QWidget* parent, Qt::Alignment alignment) {
    // The parent takes over the label, so the returned pointer is for use and not for deletion.
    // "--" stands until showData sets a text.
    auto* label = adoptByParent(std::make_unique<QLabel>(QStringLiteral("--")), parent);
    QFont font = label->font();
    font.setPixelSize(12);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// An empty or non-numeric entry reads as 0: that threshold is not set.
float noticeValue(const QLineEdit* field) {
    // strtof reads the leading number and ignores the rest: "12.5abc" gives 12.5, "abc" gives 0.
    const std::string text = field->text().toStdString();
    return std::strtof(text.c_str(), nullptr);
}

}  // namespace

StockDetailOfNominalPrice_Notice::StockDetailOfNominalPrice_Notice(std::string stockCode, AppUser& user,
                                                                   NSSelectedButton* buttonViewNotice,
                                                                   QWidget* parent)
    : QWidget(parent), m_stockCode(std::move(stockCode)), m_user(user), m_buttonViewNotice(buttonViewNotice) {
    m_stockNameTextField = noticeLabel(this, Qt::AlignLeft);
    m_stockUpOrDownTextField = noticeLabel(this, Qt::AlignRight);
    m_stockCodeTextField = noticeLabel(this, Qt::AlignLeft);
    m_stockEduFduTextField = noticeLabel(this, Qt::AlignRight);
    const auto box = [this](std::string_view key) {
        return adoptByParent(std::make_unique<QCheckBox>(noticeText(key)), this);
    };
    m_stockUpTOButton = box("股价涨到");
    m_stockDownTOButton = box("股价跌到");
    m_stockDayUporDownButton = box("日涨跌幅超");
    m_NoticeToRemidButton = box("提醒");
    m_stockUpTOTextField = adoptByParent(std::make_unique<QLineEdit>(), this);
    m_stockDownTOTextField = adoptByParent(std::make_unique<QLineEdit>(), this);
    m_stockDayUporDownTextField = adoptByParent(std::make_unique<QLineEdit>(), this);
    m_sureButton = adoptByParent(std::make_unique<QPushButton>(noticeText("确定")), this);
    m_canelButton = adoptByParent(std::make_unique<QPushButton>(noticeText("取消")), this);
    for (QPushButton* button : {m_sureButton, m_canelButton}) {
        // In a QDialog an auto-default button can be pressed by Enter in a line edit; turning it
        // off keeps Enter in a threshold field from saving or cancelling.
        button->setAutoDefault(false);
    }
    const std::pair<QCheckBox*, QLineEdit*> thresholds[] = {
        {m_stockUpTOButton, m_stockUpTOTextField},
        {m_stockDownTOButton, m_stockDownTOTextField},
        {m_stockDayUporDownButton, m_stockDayUporDownTextField}};
    for (const auto& [threshold, field] : thresholds) {
        field->setEnabled(false);
        // clicked comes from the user and not from setChecked(), so load() has to enable the
        // fields itself. The lambda copies both pointers, as the array is gone after the
        // constructor.
        QObject::connect(threshold, &QCheckBox::clicked, this,
                         [threshold, field] { field->setEnabled(threshold->isChecked()); });
    }
    QObject::connect(m_NoticeToRemidButton, &QCheckBox::clicked, this, [this] { noticeRemidAction(); });
    QObject::connect(m_sureButton, &QPushButton::clicked, this, [this] { SUREAction(); });
    QObject::connect(m_canelButton, &QPushButton::clicked, this, [this] { CANELAction(); });
    resize(kWidth, kHeight);
    // Comes last: it needs the controls, and the loop above would disable again the fields it
    // enables.
    load();
}

void StockDetailOfNominalPrice_Notice::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With w = 300 the left labels span 8 to 150 and the right ones 150 to 286, leaving a margin
    // of 14.
    const int w = width();
    m_stockNameTextField->setGeometry(8, 8, w / 2 - 8, 20);
    m_stockUpOrDownTextField->setGeometry(w / 2, 8, w / 2 - 14, 20);
    m_stockCodeTextField->setGeometry(8, 28, w / 2 - 8, 20);
    m_stockEduFduTextField->setGeometry(w / 2, 28, w / 2 - 14, 20);
    int top = 48;
    const std::pair<QCheckBox*, QLineEdit*> rows[] = {
        {m_stockUpTOButton, m_stockUpTOTextField},
        {m_stockDownTOButton, m_stockDownTOTextField},
        {m_stockDayUporDownButton, m_stockDayUporDownTextField}};
    for (const auto& [threshold, field] : rows) {
        // Each row moves down 18 + 20 = 38: the rows start at 66, 104 and 142, top ends at 162,
        // and the reminder box lands at 174.
        top += 18;
        threshold->setGeometry(10, top, 100, 20);
        field->setGeometry(110, top, w / 2, 22);
        top += 20;
    }
    m_NoticeToRemidButton->setGeometry(10, top + 12, 200, 20);
    m_canelButton->setGeometry(94, height() - 30 - 20, 66, 20);
    // Starts 10 to the right of the cancel button, which ends at 94 + 66 = 160.
    m_sureButton->setGeometry(94 + 66 + 10, height() - 30 - 20, 66, 20);
}

void StockDetailOfNominalPrice_Notice::load() {
    const auto stored = StockNoticStore::read(m_user, m_stockCode);
    // With nothing stored the controls keep the state the constructor gave them: boxes unticked,
    // fields empty and disabled.
    if (!stored) {
        setAlertSelected(false);
        return;
    }
    m_NoticeToRemidButton->setChecked(stored->notice);
    const std::tuple<float, QCheckBox*, QLineEdit*> thresholds[] = {
        {stored->numberUPTO, m_stockUpTOButton, m_stockUpTOTextField},
        {stored->numberDownTO, m_stockDownTOButton, m_stockDownTOTextField},
        {stored->numberDayZF, m_stockDayUporDownButton, m_stockDayUporDownTextField}};
    for (const auto& [value, threshold, field] : thresholds) {
        // A stored rise target of 350.5 with a fall target of 0 ticks the first box and fills and
        // enables its field, while the second stays unticked, empty and disabled.
        threshold->setChecked(value != 0);
        if (value != 0) {
            field->setText(QString::fromStdString(StockNoticStore::fieldText(value)));
            field->setEnabled(true);
        }
    }
}

// Prices are formatted by the quote's own code, which is not compared with m_stockCode, so passing
// the right security's quote is up to the caller.
void StockDetailOfNominalPrice_Notice::showData(const SecurityQuote& quote) {
    const std::string& name = quote.name;
    const std::string& code = quote.code;
    const std::string displayCode = ReportBase::getStockTypeWithCode(code);
    if (name.empty() || displayCode.empty()) {
        m_stockNameTextField->clear();
        return;
    }
    const float nominal = quote.nominal;
    const float prevclose = quote.prevClose;
    m_stockNameTextField->setText(QString::fromStdString(name));
    m_stockUpOrDownTextField->setText(
        QString::fromStdString(ReportBase::formatPrice(code, nominal) + " " +
                               Preferences::getArrowStringWithNomailPrice(nominal, prevclose)));
    m_stockCodeTextField->setText(QString::fromStdString(displayCode));
    m_stockEduFduTextField->setText(QString::fromStdString(Preferences::formatchgPer(quote.changePercent) +
                                                           "  " +
                                                           PriceChangeText::of(code, quote.change, nominal)));
    // The colour follows the last price against the previous close, not quote.change, and both
    // right-hand labels share it.
    const QColor color =
        ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(nominal, prevclose));
    for (QLabel* label : {m_stockUpOrDownTextField, m_stockEduFduTextField}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

void StockDetailOfNominalPrice_Notice::noticeRemidAction() {
    // Reminding needs something to remind of.
    if (m_NoticeToRemidButton->isChecked() && !m_stockUpTOButton->isChecked() &&
        !m_stockDownTOButton->isChecked() && !m_stockDayUporDownButton->isChecked()) {
        // Ticking the reminder with all three thresholds unticked unticks it again. setChecked()
        // emits no clicked, so this method is not entered a second time.
        m_NoticeToRemidButton->setChecked(false);
    }
    setAlertSelected(m_NoticeToRemidButton->isChecked());
}

void StockDetailOfNominalPrice_Notice::setAlertSelected(bool selected) {
    // The button is optional; without one the reminder state lives in the checkbox alone.
    if (m_buttonViewNotice) {
        m_buttonViewNotice->setSelected(selected);
    }
}

void StockDetailOfNominalPrice_Notice::SUREAction() {
    StockNotic notic;
    // An empty field is saved as 0, which load() later shows as an unticked threshold.
    notic.numberUPTO = noticeValue(m_stockUpTOTextField);
    notic.numberDownTO = noticeValue(m_stockDownTOTextField);
    notic.numberDayZF = noticeValue(m_stockDayUporDownTextField);
    notic.notice = m_NoticeToRemidButton->isChecked();
    StockNoticStore::write(m_user, m_stockCode, notic);
    finish();
}

void StockDetailOfNominalPrice_Notice::CANELAction() {
    finish();
}

void StockDetailOfNominalPrice_Notice::finish() {
    // Both buttons end here, and neither path touches a member after the hook returns; keep it the
    // last step, since the hook is where the owner reacts to the closing.
    if (m_onClose) {
        m_onClose();
    }
}

}  // namespace kq
