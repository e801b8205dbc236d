#include "features/brokerqueue/ui/KQBrokerSeatSettingViewController.h"

#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingTableView.h"
#include "foundation/AppSetting.h"
#include "marketdata/reference/CBnFile.h"
#include "ui/LocalizedText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {
namespace {

constexpr uint64_t kLangEnglish = 3;

}  // namespace

KQBrokerSeatSettingViewController::KQBrokerSeatSettingViewController(Environment environment, QWidget* parent)
    : KQBrokerSeatSettingForm(std::move(environment), parent) {
    resize(kWidth, kHeight);
    auto* layout = new QHBoxLayout(this);
    m_recordView->initTableView({{"column1", "代码", 67},
                                 {"column2", "简称", 94},
                                 {"column3", "过滤类型", 66},
                                 {"column4", "操作", 60}});
    layout->addWidget(m_recordView, 1);
    auto* controls = new QVBoxLayout();
    auto* tip = new QLabel(localizedText("brokerSeatSettingTips"), this);
    tip->setWordWrap(true);
    controls->addWidget(tip);
    auto* form = new QFormLayout();
    m_brokers = new QComboBox(this);
    m_brokers->setEditable(true);
    m_brokers->setFixedWidth(136);
    m_seats = new QComboBox(this);
    m_seats->setEditable(true);
    m_seats->setFixedWidth(80);
    form->addRow(localizedText("券商名称"), m_brokers);
    form->addRow(localizedText("经纪席位"), m_seats);
    controls->addLayout(form);
    controls->addWidget(makeTypeChoice());
    m_save = new QPushButton(localizedText("添加"), this);
    controls->addWidget(m_save);
    controls->addStretch();
    layout->addLayout(controls);

    if (const auto tables = CBnFile::shareInstance().tables()) {
        auto names = AppSetting::defaultSetting().lang() == kLangEnglish ? tables->m_ArrayEName
                                                                         : tables->m_ArrayCNShortName;
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (const auto& name : names)
            m_brokers->addItem(QString::fromStdString(name));
    }
    popUPButtonAction();
    m_recordView->setItems(m_env.storedFilters().value_or(Filters{}));
    m_recordView->setDelegate({[this](size_t, const KQBrokerSeatSettingModel&) { complete(); },
                               [this](const std::vector<size_t>&) { complete(); }});
    QObject::connect(m_brokers, &QComboBox::activated, this, [this] { popUPButtonAction(); });
    QObject::connect(m_seats->lineEdit(), &QLineEdit::textEdited, this,
                     [this](const QString& text) { seatTextChanged(text); });
    QObject::connect(m_save, &QPushButton::clicked, this, [this] { saveButtonClicked(); });
}

void KQBrokerSeatSettingViewController::popUPButtonAction() {
    m_seats->clear();
    const auto seats =
        CBnFile::shareInstance().brokerNoArrayOfBrokerShortName(m_brokers->currentText().toStdString());
    if (!seats || seats->empty()) return;
    auto sorted = *seats;
    std::sort(sorted.begin(), sorted.end());
    for (const auto& seat : sorted)
        m_seats->addItem(QString::fromStdString(seat));
    m_seats->setCurrentText(QString::fromStdString(seats->front()));
}

void KQBrokerSeatSettingViewController::seatTextChanged(const QString& text) {
    const std::string typed = text.toStdString();
    const auto input = EconomySeatsTexts::seatInput(typed);
    if (input == EconomySeatsTexts::SeatInput::kPartial) return;
    const auto seat = EconomySeatsTexts::seatValue(typed);
    const auto name =
        input == EconomySeatsTexts::SeatInput::kComplete ? m_env.brokerName(seat) : std::nullopt;
    if (!name) {
        m_seats->setEditText(QString());
        showError(localizedText("无此席位,请重输！"));
        return;
    }
    m_brokers->setCurrentText(QString::fromStdString(*name));
    popUPButtonAction();
    m_seats->setEditText(QString::fromStdString(EconomySeatsTexts::seatText(seat)));
}

void KQBrokerSeatSettingViewController::saveButtonClicked() {
    const std::string typed = m_seats->currentText().toStdString();
    const int32_t seat = EconomySeatsTexts::seatInput(typed) == EconomySeatsTexts::SeatInput::kInvalid
                             ? 0
                             : EconomySeatsTexts::seatValue(typed);
    addFilterForSeat(seat, m_brokers->currentText().toStdString());
}

}  // namespace kq
