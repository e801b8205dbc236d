#include "features/trade/ipo/ui/KQIPOApplyConfirmZQKView.h"

#include "features/trade/ipo/core/IpoZQKConfirmTexts.h"
#include "platform/MarketClock.h"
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

constexpr const char* kZQKCaptions[] = {"股票代码", "股票名称",   "申购数量",    "申购金额",
                                        "申购日期", "申购类型",   "融资比率",    "融资金额",
                                        "利息",     "手  续  费", "用户所需资金"};

}  // namespace

KQIPOApplyConfirmZQKView::KQIPOApplyConfirmZQKView(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(localizedText("用户公开招股申请"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* grid = new QGridLayout();
    int row = 0;
    for (const char* caption : kZQKCaptions) {
        auto* name = new QLabel(localizedText(caption), this);
        auto* value = new QLabel(this);
        value->setTextFormat(Qt::PlainText);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(name, row, 0);
        grid->addWidget(value, row, 1);
        m_captions.push_back(name);
        m_values.push_back(value);
        ++row;
    }
    for (size_t financing = 6; financing <= 8; ++financing)
        m_values[financing]->setText(localizedText(IpoZQKConfirmTexts::kNotApplicable));
    layout->addLayout(grid);
    auto* note = new QLabel(localizedText("*以最高参考利率计算，最终收费以结单为准"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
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

void KQIPOApplyConfirmZQKView::loadData(const KQDoveVideIPOApplyViewModel& model) {
    const auto values = IpoZQKConfirmTexts::values(model, MarketClock::today());
    for (size_t i = 0; i < values.size() && i < m_values.size(); ++i) {
        m_values[i]->setText(values[i].localized ? localizedText(values[i].text)
                                                 : QString::fromStdString(values[i].text));
    }
}

QString KQIPOApplyConfirmZQKView::valueText(size_t index) const {
    return index < m_values.size() ? m_values[index]->text() : QString();
}

QString KQIPOApplyConfirmZQKView::captionText(size_t index) const {
    return index < m_captions.size() ? m_captions[index]->text() : QString();
}

bool KQIPOApplyConfirmZQKView::showConfirmView(const KQDoveVideIPOApplyViewModel& model, bool inWUEWindow) {
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    auto content = std::make_unique<KQIPOApplyConfirmZQKView>();
    content->loadData(model);
    const int height = inWUEWindow ? kHeightInWUEWindow : kHeight;
    content->resize(kWidth, height);
    panel->resize(kWidth, height);
    panel->setContentView(std::move(content));
    const int code = ModalLoop::run(panel.get());
    panel->close();
    return code == 1;
}

}  // namespace kq
