#include "features/brokerqueue/ui/KQBrokerSeatSettingViewController.h"

#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingTableView.h"
#include "foundation/AppSetting.h"
#include "marketdata/reference/CBnFile.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kq {
namespace {

constexpr uint64_t kLangEnglish = 3;

void colourText(QWidget* widget, const char* key) {
    QPalette palette = widget->palette();
    const QColor colour = ThemeColors::colorWithName(key);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

// The themed pop-up's look: its title, its field and the highlighted entry of its list.
void colourPopUp(QComboBox* popUp) {
    QPalette palette = popUp->palette();
    const QColor title = ThemeColors::colorWithName("g-appColor");
    const QColor field = ThemeColors::colorWithName("specialty-controlPopUpButtonNormal");
    palette.setColor(QPalette::Text, title);
    palette.setColor(QPalette::ButtonText, title);
    palette.setColor(QPalette::Base, field);
    palette.setColor(QPalette::Button, field);
    palette.setColor(QPalette::Highlight, ThemeColors::colorWithName("specialty-controlSelection"));
    popUp->setPalette(palette);
}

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
    colourText(tip, "g-appSecondColor");
    controls->addWidget(tip);
    auto* form = new QFormLayout();
    m_brokers = new QComboBox(this);
    m_brokers->setEditable(true);
    m_brokers->setFixedWidth(136);
    m_seats = new QComboBox(this);
    m_seats->setEditable(true);
    m_seats->setFixedWidth(80);
    colourPopUp(m_brokers);
    colourPopUp(m_seats);
    for (const auto& [caption, popUp] : {std::pair{"券商名称", m_brokers}, std::pair{"经纪席位", m_seats}}) {
        auto* label = new QLabel(localizedText(caption), this);
        colourText(label, "g-appColor");
        form->addRow(label, popUp);
    }
    controls->addLayout(form);
    QWidget* types = makeTypeChoice();
    // The type's caption and the three choices' captions.
    for (QWidget* caption : types->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        colourText(caption, "g-appColor");
    }
    controls->addWidget(types);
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
