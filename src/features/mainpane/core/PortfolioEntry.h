#pragma once

#include "platform/KeyedCoding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class ReferencePort;
class SnapShotInternet;
class StockBaseInfroManager;

// One security row of the left pane's lists (recently viewed, grouped watchlist): code, name, type, market
// group and the three quote values the row shows, with the one-time flash direction of its last price move.
// A tip row carries no security, only its text. Archived under the watchlist row's class name and keys, so a
// stored list reads the same whichever list wrote it. Main thread only.
class PortfolioEntry : public KeyedCoding {
public:
    static constexpr std::string_view kClassName = "PortfolioBean";
    // Market groups of a code.
    static constexpr int32_t kGroupChina = 100;
    static constexpr int32_t kGroupHK = 101;
    static constexpr int32_t kGroupUS = 102;
    static constexpr int32_t kGroupOther = 103;
    static constexpr int32_t kGroupNone = 32767;
    // The security master has no name for the code.
    static constexpr std::string_view kNoName = "--";
    static constexpr std::string_view kConnectBadge = "tong";

    PortfolioEntry() = default;
    // A row from a code alone: `master`'s name, the code's group, zero prices.
    static std::shared_ptr<PortfolioEntry> initWithStockCode(const StockBaseInfroManager& master,
                                                             const std::string& code,
                                                             std::optional<std::string> stockType);
    // A row from a page-snapshot record, which it keeps; name and Connect badge from `reference`'s tables.
    static std::shared_ptr<PortfolioEntry> initWithSnapShot(const ReferencePort& reference,
                                                            std::shared_ptr<SnapShotInternet> snapShot,
                                                            std::optional<std::string> stockType,
                                                            int32_t groupType);
    // The group of a code: mainland 100, Hong Kong 101, US 102, any other market 103.
    static int32_t groupTypeForStockCode(std::string_view code);

    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string v) { m_stockCode = std::move(v); }
    const std::string& stockName() const { return m_stockName; }
    void setStockName(std::string v) { m_stockName = std::move(v); }
    const std::optional<std::string>& stockType() const { return m_stockType; }
    void setStockType(std::optional<std::string> v) { m_stockType = std::move(v); }
    int32_t groupType() const { return m_groupType; }
    void setGroupType(int32_t v) { m_groupType = v; }
    float nominal() const { return m_nominal; }
    void setNominal(float v) { m_nominal = v; }
    float zdf() const { return m_zdf; }
    void setZdf(float v) { m_zdf = v; }
    float zde() const { return m_zde; }
    void setZde(float v) { m_zde = v; }
    int16_t rise() const { return m_rise; }
    void setRise(int16_t v) { m_rise = v; }
    bool isHiden() const { return m_isHiden; }
    void setHiden(bool v) { m_isHiden = v; }
    bool isDelay() const { return m_isDelay; }
    void setDelay(bool v) { m_isDelay = v; }
    bool isTips() const { return m_isTips; }
    void setTips(bool v) { m_isTips = v; }
    const std::string& tipsString() const { return m_tipsString; }
    void setTipsString(std::string v) { m_tipsString = std::move(v); }
    const std::optional<std::string>& hgtImageName() const { return m_hgtImageName; }
    void setHgtImageName(std::optional<std::string> v) { m_hgtImageName = std::move(v); }
    const std::shared_ptr<SnapShotInternet>& snapShot() const { return m_snapShot; }
    // Keeps the record and takes its price values.
    void setBeanWithSnapShot(std::shared_ptr<SnapShotInternet> snapShot);

    // --- What the row shows
    std::string strStockCode() const;
    std::string strNominal() const;
    std::string strZde() const;
    std::string strZdf() const;
    // The theme key of the three price texts: rise or fall colour by the change percent, flat otherwise.
    std::string priceColor() const;

    // --- KeyedCoding
    std::string classNameForCoder() const override { return std::string(kClassName); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    std::string m_stockCode;
    std::string m_stockName;
    std::optional<std::string> m_stockType;
    int32_t m_groupType = kGroupNone;
    float m_nominal = 0;
    float m_zdf = 0;
    float m_zde = 0;
    int16_t m_rise = 0;
    bool m_isHiden = false;
    bool m_isDelay = false;
    bool m_isTips = false;
    std::string m_tipsString;
    std::optional<std::string> m_hgtImageName;
    std::shared_ptr<SnapShotInternet> m_snapShot;
};

}  // namespace kq
