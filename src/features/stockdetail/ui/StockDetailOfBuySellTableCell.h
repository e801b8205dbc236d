#pragma once

#include "marketdata/model/records/BuyOrSellBean.h"
#include "ui/OwnerTimers.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kq {

class AppSetting;
class AppUser;

// One side of one level of the older ladder: the level badge, the price, the volume and, for Hong Kong
// codes, the broker count in brackets. A level marked as grown or shrunk flashes a fixed rectangle. It also
// carries out the user's rights: delayed Hong Kong quotes show the price alone, and overseas users of a
// broker's own edition the first level alone of Hong Kong futures, delayed Hong Kong and mainland codes.
class StockDetailOfBuySellTableCell : public QWidget {
public:
    static constexpr std::string_view kBuyIdentifier = "Buyidentifier";
    static constexpr std::string_view kSellIdentifier = "Sellidentifier";
    static constexpr int kRowHeight = 20;
    static constexpr int kLevelLeft = 2;
    static constexpr int kLevelSide = 14;
    static constexpr int kPriceGap = 2;
    static constexpr int kPriceWidth = 80;
    static constexpr int kVolumeRightInset = 34;
    static constexpr int kVolumeWidth = 100;
    static constexpr int kBrokerRightInset = 2;
    static constexpr int kBrokerWidth = 39;
    static constexpr int kFlashLeft = 68;
    static constexpr int kFlashWidth = 90;
    static constexpr double kFlashSeconds = 0.6;
    static constexpr double kFontSize = 12;
    // A blanked text.
    static constexpr std::string_view kBlank = "  ";
    // The security type of a Hong Kong future.
    static constexpr int32_t kHongKongFutures = 9;

    // What a fill needs of the signed-in user; the user's the cell is given unless set.
    struct Rights {
        std::function<int64_t()> hkAuthority;
        std::function<bool()> isOverSea;
        std::function<bool()> isLedrinox;
    };
    static Rights defaultRights(const AppUser& user);

    // For `user` (the signed-in one), flashing in the skin and the rise colour of `setting`; both outlive
    // the cell.
    StockDetailOfBuySellTableCell(std::string identifier, const AppUser& user, const AppSetting& setting,
                                  QWidget* parent = nullptr);
    ~StockDetailOfBuySellTableCell() override;

    const std::string& identifier() const { return m_identifier; }
    void setIdentifier(std::string identifier) { m_identifier = std::move(identifier); }
    void setRights(Rights rights) { m_rights = std::move(rights); }

    // Fills the cell from `entry` (none: a level without data) for the column `identifier`; a flash clears
    // the entry's mark, so that the same entry shown again does not flash again.
    void setValue(BuyOrSellBean* entry, std::string_view identifier, const std::string& stockCode,
                  int32_t codeType, int64_t row, bool anpan);
    // The overseas display; true when it filled the cell.
    bool setValueOverSee(const BuyOrSellBean* entry, std::string_view identifier,
                         const std::string& stockCode, int32_t codeType, int64_t row);
    // Blanks the texts; the level badge stays.
    void clean();
    void startFlashByRise(bool rise);

    // The level image's name ("o3", "b1"), empty while the image is hidden.
    const QString& levelImageName() const { return m_levelImageName; }
    const QString& priceText() const { return m_priceText; }
    const QColor& priceColor() const { return m_priceColor; }
    const QString& volumeText() const { return m_volumeText; }
    const QColor& volumeColor() const { return m_volumeColor; }
    const QString& brokerText() const { return m_brokerText; }
    const QColor& brokerColor() const { return m_brokerColor; }
    bool isBrokerShown() const { return m_brokerShown; }
    bool isFlashing() const { return m_flashBackground.isValid(); }
    const QColor& flashBackground() const { return m_flashBackground; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setLevelImage(const BuyOrSellBean* entry, bool bid);
    void fillRow(BuyOrSellBean* entry, bool bid, const std::string& stockCode, int32_t codeType, bool anpan);

    const AppSetting& m_setting;
    std::string m_identifier;
    Rights m_rights;
    QString m_levelImageName;
    QString m_priceText;
    QColor m_priceColor{Qt::red};
    QString m_volumeText;
    QColor m_volumeColor;
    QString m_brokerText;
    QColor m_brokerColor;
    bool m_brokerShown = true;
    QColor m_flashBackground;
    QColor m_flashBorder;
    OwnerTimers::Id m_flashReset = 0;
};

}  // namespace kq
