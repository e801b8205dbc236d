#include "features/brokerqueue/ui/KQBrokerSeatSetting2ViewController.h"

#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingTableView.h"
#include "ui/LocalizedText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kq {

KQBrokerSeatSetting2ViewController::KQBrokerSeatSetting2ViewController(Environment environment,
                                                                       QWidget* parent)
    : KQBrokerSeatSettingForm(std::move(environment), parent) {
    resize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QHBoxLayout();
    m_titleLabel = new QLabel(localizedText("经纪席位监察设置"), this);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_titleMenu = new QToolButton(this);
    m_titleMenu->setText(QStringLiteral("…"));
    m_titleMenu->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_titleMenu);
    QObject::connect(menu->addAction(localizedText("精简设置")), &QAction::triggered, this, [this] {
        if (m_openCompactForm) m_openCompactForm();
    });
    m_titleMenu->setMenu(menu);
    title->addWidget(m_titleLabel);
    title->addStretch();
    title->addWidget(m_titleMenu);
    layout->addLayout(title);

    auto* seatRow = new QHBoxLayout();
    seatRow->addWidget(new QLabel(localizedText("经纪席位"), this));
    m_seat = new QLineEdit(this);
    m_seat->setFixedWidth(80);
    m_broker = new QLabel(this);
    seatRow->addWidget(m_seat);
    seatRow->addWidget(m_broker, 1);
    layout->addLayout(seatRow);
    layout->addWidget(makeTypeChoice());

    auto* buttons = new QHBoxLayout();
    m_add = new QPushButton(localizedText("添加"), this);
    m_delete = new QPushButton(localizedText("删除"), this);
    m_delete->setEnabled(false);
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_recordView->initTableView();
    layout->addWidget(m_recordView, 1);
    m_recordView->setItems(m_env.storedFilters().value_or(Filters{}));

    QObject::connect(m_seat, &QLineEdit::textChanged, this,
                     [this](const QString& text) { seatTextChanged(text); });
    QObject::connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    QObject::connect(m_delete, &QPushButton::clicked, this, [this] { m_recordView->deleteSelectedRows(); });
    QObject::connect(m_recordView->tableView(), &QTableWidget::itemSelectionChanged, this,
                     [this] { m_delete->setEnabled(m_recordView->deleteButtonEnable()); });
    m_recordView->setDelegate({[this](size_t, const KQBrokerSeatSettingModel&) { complete(); },
                               [this](const std::vector<size_t>&) {
                                   m_delete->setEnabled(false);
                                   complete();
                               }});
}

void KQBrokerSeatSetting2ViewController::seatTextChanged(const QString& text) {
    const std::string typed = text.toStdString();
    switch (EconomySeatsTexts::seatInput(typed)) {
    case EconomySeatsTexts::SeatInput::kInvalid:
        m_seat->clear();
        m_broker->clear();
        showError(localizedText("无此席位,请重输！"));
        return;
    case EconomySeatsTexts::SeatInput::kComplete: {
        const auto name = m_env.brokerName(EconomySeatsTexts::seatValue(typed));
        if (!name) {
            m_seat->clear();
            m_broker->clear();
            showError(localizedText("无此席位,请重输！"));
            return;
        }
        m_broker->setText(QString::fromStdString(*name));
        return;
    }
    case EconomySeatsTexts::SeatInput::kPartial:
        m_broker->clear();
        return;
    }
}

void KQBrokerSeatSetting2ViewController::add() {
    const std::string typed = m_seat->text().toStdString();
    if (EconomySeatsTexts::seatInput(typed) != EconomySeatsTexts::SeatInput::kComplete) {
        showError(localizedText("无此席位,请重输！"));
        return;
    }
    const int32_t seat = EconomySeatsTexts::seatValue(typed);
    if (addFilterForSeat(seat, m_env.brokerName(seat))) m_seat->clear();
}

}  // namespace kq
