#pragma once

#include "foundation/AppUserPreference.h"
#include "platform/NotificationCenter.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace kq {

class AppSetting;
class CBnFile;
class KQBrokerSeatSettingTableView;

// What both seat settings forms share: the filter table, the filter-type choice, the duplicate check and
// the error prompt, the saved list handed to the opener's completion, and the one-key-track notification
// followed (an added filter appended, a removal reloading the stored list).
class KQBrokerSeatSettingForm : public QWidget {
public:
    using Filters = AppUserPreference::BrokerFilters;
    using Completion = std::function<void(const Filters&)>;

    struct Environment {
        // Required: the broker-number table the look-ups left unset read, its owner's, outliving the form.
        const CBnFile* brokerNumbers = nullptr;
        // Required: the settings whose interface language the broker names follow, outliving the form.
        const AppSetting* setting = nullptr;
        std::function<std::optional<Filters>()> storedFilters;
        std::function<std::optional<std::string>(int32_t seat)> brokerName;
        NotificationCenter* center = nullptr;
        // The broker names of the broker picker and the seats of one of them (four-digit texts); the
        // broker-number table's in the interface language unless set.
        std::function<std::vector<std::string>()> brokerNames;
        std::function<std::vector<std::string>(const std::string& broker)> seatsOfBroker;
        // The names the seat search compares with; the broker-number table's unless set.
        std::function<std::vector<std::string>()> chineseShortNames;
        std::function<std::vector<std::string>()> englishNames;
    };

    explicit KQBrokerSeatSettingForm(Environment environment, QWidget* parent = nullptr);

    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    KQBrokerSeatSettingTableView* recordView() const { return m_recordView; }
    int16_t settingType() const { return m_settingType; }
    void setSettingType(int16_t type);
    // The last error shown, empty when none.
    QString promptText() const;

    // Adds a filter of the chosen type unless the table holds the same seat and type; true when added.
    bool addFilterForSeat(int32_t seat, std::optional<std::string> brokerName);

protected:
    // The type choice as radio buttons in a row, for the form to place.
    QWidget* makeTypeChoice();
    void showError(const QString& text);
    void complete();
    // The filter list or the chosen type changed.
    virtual void recordsChanged() {}

    Environment m_env;
    KQBrokerSeatSettingTableView* m_recordView = nullptr;

private:
    void addFilter(const Notification& notification);

    Completion m_completion;
    int16_t m_settingType = 0;
    QButtonGroup* m_types = nullptr;
    QLabel* m_prompt = nullptr;
    ObserverToken m_akeyTrack;
};

}  // namespace kq
