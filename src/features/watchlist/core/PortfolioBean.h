#pragma once

#include "platform/KeyedCoding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class AppSetting;
class SnapShotInternet;

// A row of the watchlist-style lists (recently viewed, the grouped watchlist):
// code, name, quote values and display flags, with its own texts and colours.
// Keyed-archivable, so such a list can be kept on disk.
class PortfolioBean : public KeyedCoding {
public:
    static constexpr std::string_view kClassName = "PortfolioBean";
    static constexpr int32_t kGroupChina = 100;
    static constexpr int32_t kGroupHongKong = 101;
    static constexpr int32_t kGroupUS = 102;
    static constexpr int32_t kGroupOther = 103;
    static constexpr int32_t kGroupUnknown = 32767;
    static constexpr std::string_view kTongImage = "tong";
    static constexpr std::string_view kPlaceholder = "--";

    // Whether the user may see a security's quotes in the watchlist (code,
    // security type); every security without one.
    using Permission = std::function<bool(const std::string& code, const std::string& type)>;
    // The security master's name of a code; none when it does not know the code.
    using NameLookup = std::function<std::optional<std::string>(const std::string& code)>;
    // Whether a code is in a connect list.
    using TongLookup = std::function<bool(const std::string& code)>;
    // What the list's owner knows of the securities; a look-up left empty knows
    // nothing (no name, no connect list, every security shown).
    struct Lookups {
        NameLookup name;
        TongLookup tong;
        Permission permission;
    };

    PortfolioBean() = default;
    PortfolioBean(std::string stockCode, std::string stockType, std::string stockName, int32_t groupType);
    // Name from the look-up ("--" when unknown) and the group type from the
    // code; the rights decide what the row shows.
    PortfolioBean(std::string stockCode, std::string stockType, const Lookups& lookups);
    // The quote values of the row; the group type as given, the connect badge
    // from the lists.
    PortfolioBean(std::shared_ptr<SnapShotInternet> snapShot, std::string stockType, int32_t groupType,
                  const Lookups& lookups);

    void setBeanWithSnapShot(std::shared_ptr<SnapShotInternet> snapShot);
    static int32_t groupTypeForStockCode(std::string_view code);

    bool isShow() const;
    std::string strStockCode() const;
    std::string strZdf() const;
    std::string strZde() const;
    std::string strNominal() const;
    // Theme colour keys; the price's follows the rise colour of `setting`.
    std::string_view priceColorKey(const AppSetting& setting) const;
    static std::string_view stockCodeColorKey() { return "g-appColor"; }

    std::string classNameForCoder() const override { return std::string(kClassName); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

    const std::string& stockCode() const { return m_stockCode; }
    const std::string& stockType() const { return m_stockType; }
    const std::string& stockName() const { return m_stockName; }
    int32_t groupType() const { return m_groupType; }
    const std::string& hgtImageName() const { return m_hgtImageName; }
    float zdf() const { return m_zdf; }
    void setZdf(float value) { m_zdf = value; }
    float zde() const { return m_zde; }
    void setZde(float value) { m_zde = value; }
    float nominal() const { return m_nominal; }
    void setNominal(float value) { m_nominal = value; }
    float prvClose() const { return m_prvClose; }
    float open() const { return m_open; }
    float high() const { return m_high; }
    float low() const { return m_low; }
    float share() const { return m_share; }
    float turnover() const { return m_turnover; }
    const std::shared_ptr<SnapShotInternet>& snapShot() const { return m_snapShot; }
    int16_t rise() const { return m_rise; }
    void setRise(int16_t value) { m_rise = value; }
    bool isHiden() const { return m_isHiden; }
    void setHiden(bool value) { m_isHiden = value; }
    bool isTips() const { return m_tips; }
    void setTips(bool value) { m_tips = value; }
    const std::string& tipsString() const { return m_tipsString; }
    void setTipsString(std::string value) { m_tipsString = std::move(value); }
    bool isDelay() const { return m_delay; }
    void setDelay(bool value) { m_delay = value; }

private:
    std::string m_stockCode;
    std::string m_stockType;
    std::string m_stockName;
    int32_t m_groupType = 0;
    std::string m_hgtImageName;
    float m_zdf = 0;
    float m_zde = 0;
    float m_nominal = 0;
    float m_prvClose = 0;
    float m_open = 0;
    float m_high = 0;
    float m_low = 0;
    float m_share = 0;
    float m_turnover = 0;
    std::shared_ptr<SnapShotInternet> m_snapShot;
    int16_t m_rise = 0;
    bool m_isHiden = false;
    bool m_tips = false;
    std::string m_tipsString;
    bool m_delay = false;
    Permission m_permission;
};

}  // namespace kq
