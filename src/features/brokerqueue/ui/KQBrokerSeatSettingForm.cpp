#include "features/brokerqueue/ui/KQBrokerSeatSettingForm.h"

#include "features/brokerqueue/core/BrokerQueueNotifications.h"
#include "features/brokerqueue/core/EconomySeatsMenus.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingTableView.h"
#include "foundation/AppSetting.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "marketdata/reference/CBnFile.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include <stdexcept>

namespace kq {

KQBrokerSeatSettingForm::KQBrokerSeatSettingForm(Environment environment, QWidget* parent)
    : QWidget(parent), m_env(std::move(environment)) {
    if (!m_env.brokerNumbers) {
        throw std::invalid_argument("KQBrokerSeatSettingForm was made without the broker-number table");
    }
    if (!m_env.setting) {
        throw std::invalid_argument("KQBrokerSeatSettingForm was made without the settings");
    }
    const CBnFile* numbers = m_env.brokerNumbers;
    if (!m_env.center) m_env.center = &NotificationCenter::defaultCenter();
    if (!m_env.storedFilters) {
        m_env.storedFilters = []() -> std::optional<Filters> {
            const auto preference = AppUserPreference::defaultPreference();
            return preference ? preference->brokerFilters() : std::nullopt;
        };
    }
    if (!m_env.brokerName) {
        m_env.brokerName = [numbers](int32_t seat) { return numbers->brokerNameOfCode(seat); };
    }
    const auto tables = [numbers] { return numbers->tables(); };
    if (!m_env.chineseShortNames) {
        m_env.chineseShortNames = [tables] {
            const auto held = tables();
            return held ? held->m_ArrayCNShortName : std::vector<std::string>();
        };
    }
    if (!m_env.englishNames) {
        m_env.englishNames = [tables] {
            const auto held = tables();
            return held ? held->m_ArrayEName : std::vector<std::string>();
        };
    }
    if (!m_env.brokerNames) {
        m_env.brokerNames = [this] {
            return m_env.setting->lang() == AppSetting::kLangEnglish ? m_env.englishNames()
                                                                     : m_env.chineseShortNames();
        };
    }
    if (!m_env.seatsOfBroker) {
        m_env.seatsOfBroker = [numbers](const std::string& broker) {
            return numbers->brokerNoArrayOfBrokerShortName(broker).value_or(std::vector<std::string>());
        };
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("main-windowBG"));
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    setPalette(palette);
    setAutoFillBackground(true);
    m_recordView = new KQBrokerSeatSettingTableView(this);
    m_recordView->setBrokerNameOfSeat(m_env.brokerName);
    m_prompt = new QLabel(this);
    QPalette error = m_prompt->palette();
    error.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-red"));
    m_prompt->setPalette(error);
    m_prompt->hide();
    m_akeyTrack =
        m_env.center->addObserver(std::string(kNotificationAkeyTrack),
                                  [this](const Notification& notification) { addFilter(notification); });
}

QWidget* KQBrokerSeatSettingForm::makeTypeChoice() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(localizedText("过滤类型"), row));
    m_types = new QButtonGroup(row);
    const char* titles[] = {"高亮", "正选", "反选"};
    for (int type = 0; type < 3; ++type) {
        auto* button = new QRadioButton(localizedText(titles[type]), row);
        button->setChecked(type == m_settingType);
        m_types->addButton(button, type);
        layout->addWidget(button);
    }
    QObject::connect(m_types, &QButtonGroup::idClicked, this, [this](int id) {
        m_settingType = static_cast<int16_t>(id == 0 || id == 1 ? id : 2);
        recordsChanged();
    });
    layout->addStretch();
    return row;
}

void KQBrokerSeatSettingForm::setSettingType(int16_t type) {
    m_settingType = type;
    if (m_types && m_types->button(type)) m_types->button(type)->setChecked(true);
    recordsChanged();
}

QString KQBrokerSeatSettingForm::promptText() const {
    return m_prompt->isHidden() ? QString() : m_prompt->text();
}

void KQBrokerSeatSettingForm::showError(const QString& text) {
    m_prompt->setText(text);
    m_prompt->adjustSize();
    m_prompt->move((width() - m_prompt->width()) / 2, height() / 2);
    m_prompt->show();
    m_prompt->raise();
}

bool KQBrokerSeatSettingForm::addFilterForSeat(int32_t seat, std::optional<std::string> brokerName) {
    const KQBrokerSeatSettingModel record(seat, std::move(brokerName), m_settingType);
    const auto& rows = m_recordView->dataSource();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->isEqual(record)) {
            m_recordView->selectAtIndex(i);
            showError(localizedText("不可重复添加"));
            return false;
        }
    }
    m_prompt->hide();
    m_recordView->addItems({std::make_shared<KQBrokerSeatSettingModel>(record)});
    complete();
    return true;
}

void KQBrokerSeatSettingForm::complete() {
    recordsChanged();
    if (m_completion) m_completion(m_recordView->dataSource());
}

void KQBrokerSeatSettingForm::addFilter(const Notification& notification) {
    if (const auto filter = EconomySeatsMenus::filterOfInfo(notification.userInfo)) {
        m_recordView->addItems({filter});
    } else {
        m_recordView->setItems(m_env.storedFilters().value_or(Filters{}));
    }
    recordsChanged();
}

}  // namespace kq
