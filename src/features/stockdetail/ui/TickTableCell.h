#pragma once

#include "marketdata/model/records/TickBean.h"
#include "ui/OwnerTimers.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class AppSetting;
class AppUser;
class ReferencePort;

// One tick of a tick table: time with its trade type, price, volume and side mark, each coloured by the
// tick's price against the previous close and by its side, optionally with the broker number. It fills
// itself from one half of a two-tick row and can flash once in a rise, fall or flat colour.
class TickTableCell : public QWidget {
public:
    // The column whose rows show a row's first tick; every other column shows its second tick.
    static constexpr std::string_view kFirstTickColumn = "column2";
    static constexpr int kTimeLeft = 2;
    static constexpr int kTimeWidth = 42;
    static constexpr int kPriceOverlap = 2;
    static constexpr int kPriceWidth = 65;
    static constexpr int kVolumeRightInset = 12;
    static constexpr int kVolumeWidth = 90;
    static constexpr int kMarkWidth = 10;
    static constexpr int kBrokerGap = 2;
    // To the flash colour and back, 0.3 s each way.
    static constexpr double kFlashHalfSeconds = 0.3;
    static constexpr float kThemeFlashAlpha = 0.2f;
    static constexpr float kPingAlpha = 0.4f;
    static constexpr std::string_view kPingColorKey = "stocks-TickTableCell-Flsh_Ping";
    static inline const QColor kLightGreen{180, 235, 179};
    static inline const QColor kLightRed{246, 202, 206};

    // What a fill needs of the signed-in user and the reference data; the user's, and the security master's
    // and the broker table's of the port the cell is given, unless set.
    struct Environment {
        std::function<bool()> isOverSea;
        std::function<bool()> isLedrinox;
        std::function<int32_t(const std::string& code)> stockType;
        std::function<std::optional<std::string>(int32_t broker)> brokerName;
    };
    static Environment defaultEnvironment(const ReferencePort& reference, const AppUser& user);

    // For `user` (the signed-in one) with the skin and colours of `setting`; both outlive the cell.
    TickTableCell(const ReferencePort& reference, const AppUser& user, const AppSetting& setting,
                  std::string identifier = {}, QWidget* parent = nullptr);
    ~TickTableCell() override;

    const std::string& identifier() const { return m_identifier; }
    void setEnvironment(Environment environment) { m_environment = std::move(environment); }

    // Fills the cell from the half of `bean` its column shows; a Hong Kong future in a broker's own edition
    // for a user at home changes nothing.
    void setValue(const TickBean& bean, std::string_view identifier, bool isLastRow, int64_t row,
                  const std::string& baseStock, bool showBrokerNo);
    bool setValueOverSea(const TickBean& bean, std::string_view identifier, bool isLastRow, int64_t row,
                         const std::string& baseStock) const;
    // Flashes the rise colour when b > a, the fall colour when b < a, the flat colour otherwise.
    void startFlashByRiseWith(float a, float b);
    static QColor returnFlashColor_WithNowF(const AppSetting& setting, float now, float next);
    void addAnimationFromColor(const QColor& from, const QColor& to);
    static QColor riseColor(const AppSetting& setting);
    static QColor fallColor(const AppSetting& setting);
    static QColor pingColor();

    const QString& timeText() const { return m_time; }
    const QFont& timeFont() const { return m_timeFont; }
    const QString& priceText() const { return m_price; }
    const QColor& priceColor() const { return m_priceColor; }
    const QString& volumeText() const { return m_volume; }
    const QColor& volumeColor() const { return m_volumeColor; }
    const QString& markText() const { return m_mark; }
    const QColor& markColor() const { return m_markColor; }
    const QString& brokerText() const { return m_broker; }
    const QColor& brokerColor() const { return m_brokerColor; }
    // The colour the flash shows now; invalid when none runs.
    QColor flashColor() const;
    bool isFlashing() const { return m_flashTo.isValid(); }

protected:
    // The volume's right inset: the broker row keeps room for the broker number.
    virtual int volumeRightInset() const { return kVolumeRightInset; }
    virtual bool drawsBroker() const { return false; }
    void paintEvent(QPaintEvent* event) override;

private:
    const AppSetting& m_setting;
    std::string m_identifier;
    Environment m_environment;
    QString m_time;
    QFont m_timeFont;
    QString m_price;
    QColor m_priceColor{Qt::red};
    QString m_volume;
    QColor m_volumeColor{Qt::blue};
    QString m_mark;
    QColor m_markColor;
    QString m_broker;
    QColor m_brokerColor;
    QColor m_flashFrom;
    QColor m_flashTo;
    bool m_flashReturning = false;
    OwnerTimers::Id m_flashStep = 0;
};

// A tick row that also shows the broker number at its right end; the historical tick list fills it.
class KQTickTableBrokerNoCell : public TickTableCell {
public:
    using TickTableCell::TickTableCell;

protected:
    int volumeRightInset() const override { return 48; }
    bool drawsBroker() const override { return true; }
};

}  // namespace kq
