#include "features/trade/ipo/ui/KQIPOApplyConfirmView.h"

#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

namespace {

constexpr const char* kCaptions[] = {"股票代码", "股票名称", "申购数量", "用户所需资金",
                                     "融资比例", "融资利息", "手续费",   "应付金额"};
constexpr size_t kFinancingRow = 4;

QString confirmValue(const std::optional<std::string>& text) {
    return text && !text->empty() ? QString::fromStdString(*text) : QStringLiteral("--");
}

}  // namespace

KQIPOApplyConfirmView::KQIPOApplyConfirmView(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(localizedText("用户公开招股申请"), this);
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    auto* grid = new QGridLayout();
    int row = 0;
    for (const char* caption : kCaptions) {
        auto* name = new QLabel(localizedText(caption), this);
        auto* value = new QLabel(QStringLiteral("--"), this);
        value->setTextFormat(Qt::PlainText);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(name, row, 0);
        grid->addWidget(value, row, 1);
        m_captions.push_back(name);
        m_values.push_back(value);
        ++row;
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout();
    m_cancel = new QPushButton(localizedText("取消"), this);
    m_confirm = new QPushButton(localizedText("确定"), this);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    layout->addLayout(buttons);
    QObject::connect(m_confirm, &QPushButton::clicked, this, [] {
        if (ModalLoop::isRunning()) ModalLoop::stop(1);
    });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [] {
        if (ModalLoop::isRunning()) ModalLoop::stop(0);
    });
}

void KQIPOApplyConfirmView::loadData(const KQDoveVideIPOApplyViewModel& model) {
    m_values[0]->setText(confirmValue(model.stockCode));
    m_values[1]->setText(confirmValue(model.stockName));
    m_values[2]->setText(confirmValue(model.applyQty));
    m_values[3]->setText(confirmValue(model.userNeedCash));
    const std::string type = model.loanType.value_or("");
    if (type == "2") {
        m_captions[kFinancingRow]->setText(localizedText("融资比例"));
        m_values[kFinancingRow]->setText(confirmValue(model.loanRate));
    } else if (type == "1") {
        m_captions[kFinancingRow]->setText(localizedText("融资金额"));
        m_values[kFinancingRow]->setText(confirmValue(model.loanAmount));
    } else {
        m_values[kFinancingRow]->setText(QStringLiteral("--"));
    }
    m_values[5]->setText(confirmValue(model.loanInterest));
    m_values[6]->setText(confirmValue(model.applyHandingFee));
    m_values[7]->setText(confirmValue(model.payable));
}

QString KQIPOApplyConfirmView::valueText(size_t index) const {
    return index < m_values.size() ? m_values[index]->text() : QString();
}

QString KQIPOApplyConfirmView::captionText(size_t index) const {
    return index < m_captions.size() ? m_captions[index]->text() : QString();
}

bool KQIPOApplyConfirmView::showConfirmView(const KQDoveVideIPOApplyViewModel& model) {
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    auto content = std::make_unique<KQIPOApplyConfirmView>();
    content->loadData(model);
    panel->resize(kWidth, kHeight);
    panel->setContentView(std::move(content));
    const int code = ModalLoop::run(panel.get());
    panel->close();
    return code == 1;
}

}  // namespace kq
