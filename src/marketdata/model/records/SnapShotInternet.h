#pragma once

#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/QuotePriceFields.h"
#include "platform/ByteReader.h"
#include "platform/Bytes.h"
#include "platform/KeyedCoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// One row of a market list as the page-snapshot replies deliver it, plus the display fields the list screens
// keep on it. The lists refresh rows from push frames through the setters, which store and recompute
// nothing; the screens call caculateWeiBi() themselves after a ladder copy into getItem().
//
// Packed rows (little-endian, no gaps): `REPORT_SNAPSHOT_INTERNET`, 139 bytes: int32 date 0, int32 time 4,
// code char[11] 8, floats previous close 19, open 23, high 27, low 31, last 35, volume 39, turnover 43, then
// five bid prices 47, bid quantities 67, ask prices 87, ask quantities 107, int32 inner volume 127, int32
// outer volume 131, and a float at 135 that is not read. The `_EXT` row adds the outstanding percentage
// (float at 139). Trailers after a 139-byte row: `_EXT2`, 32 bytes, eight floats: volume ratio, speed,
// market value, net assets per share, P/E, turnover rate, dividend per share, dividend yield; `_EXT3`,
// 36 bytes: volume ratio, speed, int32 number of trades, then the same six floats.
//
// The factories take complete records and answer null when one is shorter: the page-snapshot reply checks
// the row count against its length, and a short record here means that check was missed.
//
// No lock: rows belong to the screen that keeps them, on the main thread.
class SnapShotInternet : public KeyedCoding, public QuotePriceFields {
public:
    static constexpr std::string_view kClassName = "SnapShotInternet";
    static constexpr size_t kSnapShotInternetSize = 139;
    static constexpr size_t kSnapShotInternetExtSize = 143;
    static constexpr size_t kInternetExt2Size = 32;
    static constexpr size_t kInternetExt3Size = 36;
    // Levels a packed row carries; the rest of the row's ladder stays 0 until a ladder copy fills it.
    static constexpr size_t kRowLevels = 5;
    // Level-1 quantities of codes outside the mainland and futures markets are shown in this unit.
    static constexpr float kVolumeUnit = 100;

    SnapShotInternet() = default;

    // Plain rows (18002).
    static std::shared_ptr<SnapShotInternet> objectWithSnapShotInternet(ByteView row);
    // Extended rows with the outstanding percentage (19006).
    static std::shared_ptr<SnapShotInternet> objectWithSnapShotInternetEXT(ByteView row);
    // A 139-byte row and its 32-byte trailer (18016).
    static std::shared_ptr<SnapShotInternet> objectWithSnapShotInternetExt2(ByteView row,
                                                                            ByteView internetExt2);
    // A 139-byte row and its 36-byte trailer (18018).
    static std::shared_ptr<SnapShotInternet> objectWithSnapShotInternetExt3(ByteView row,
                                                                            ByteView internetExt3);

    // The row's own ladder, read and written in place.
    BidAskLadder* getItem() { return &m_item; }
    const BidAskLadder* getItem() const { return &m_item; }

    // Change and change per cent from the previous close and the last price; both 0 while either is 0.
    void caculateZdf();
    // Order imbalance over the levels the market fills (5 mainland, 1 US, else 10) and the level-1 fields,
    // quantities in display units.
    void caculateWeiBi();
    // The level-1 fields straight from the ladder: no unit, no imbalance.
    void recaculateBidAsk();

    // The stored name; an empty one is first looked up in the security master by itemCode() and kept when
    // found, else looked up again at the next call.
    const std::string& stockName() const { return m_stockName; }
    void setStockName(std::string value) { m_stockName = std::move(value); }

    // One line with the quote fields, for logs.
    std::string description() const;

    std::string classNameForCoder() const override { return std::string(kClassName); }
    // Date, time, code, prices, volume, turnover, inner and outer volume, ratios and finance figures, and the
    // name. The ladder, the level-1 and display fields, imbalance, lot and percentages are not kept.
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

    // Direction of the last price change set by the lists: 1 up, -1 down, 0 none.
    int16_t rise() const { return m_rise; }
    void setRise(int16_t value) { m_rise = value; }
    int16_t ibackground() const { return m_ibackground; }
    void setIbackground(int16_t value) { m_ibackground = value; }
    // A tag the lists set on rows they make themselves.
    int32_t id() const { return m_id; }
    void setId(int32_t value) { m_id = value; }
    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    int32_t time() const { return m_time; }
    void setTime(int32_t value) { m_time = value; }
    // Change and change per cent.
    float zde() const { return m_zde; }
    void setZde(float value) { m_zde = value; }
    float zdf() const { return m_zdf; }
    void setZdf(float value) { m_zdf = value; }
    // Inner volume (traded at the bid) and outer volume (traded at the ask).
    int32_t neiPan() const { return m_neiPan; }
    void setNeiPan(int32_t value) { m_neiPan = value; }
    int32_t waiPan() const { return m_waiPan; }
    void setWaiPan(int32_t value) { m_waiPan = value; }
    // Outstanding percentage of a warrant or callable bull/bear contract.
    float shrInMarkPerc() const { return m_shrInMarkPerc; }
    void setShrInMarkPerc(float value) { m_shrInMarkPerc = value; }
    // Amplitude in per cent, written back by the quote report.
    float shakePer() const { return m_shakePerValue; }
    void setShakePer(float value) { m_shakePerValue = value; }
    float buyPrice1() const { return m_buyPrice1; }
    void setBuyPrice1(float value) { m_buyPrice1 = value; }
    float sellPrice1() const { return m_sellPrice1; }
    void setSellPrice1(float value) { m_sellPrice1 = value; }
    float buyVolume1() const { return m_buyVolume1; }
    void setBuyVolume1(float value) { m_buyVolume1 = value; }
    float sellVolume1() const { return m_sellVolume1; }
    void setSellVolume1(float value) { m_sellVolume1 = value; }
    // Takes the fields a list page's reply brings, in the order the lists copy them; the row's id and its other
    // fields stay.
    void copyPageQuote(SnapShotInternet& page) {
        setLow(page.low());
        setDate(page.date());
        setTime(page.time());
        setItemCode(page.itemCode());
        setPrvClose(page.prvClose());
        setOpen(page.open());
        setHigh(page.high());
        setNominal(page.nominal());
        setShare(page.share());
        setTurnover(page.turnover());
        setTickCount(page.tickCount());
        setNeiPan(page.neiPan());
        setWaiPan(page.waiPan());
        setZde(page.zde());
        setZdf(page.zdf());
        setZhangSu(page.zhangSu());
        setFin_PE(page.fin_PE());
        setFin_HSL(page.fin_HSL());
        setFin_NTA(page.fin_NTA());
        setFin_capital(page.fin_capital());
        setFin_CashPS(page.fin_CashPS());
        setFin_CashPSPer(page.fin_CashPSPer());
        setStockName(page.stockName());
        m_liangBi = page.liangBi();
        m_liangBiKnown = page.liangBiKnown();
        setBuyPrice1(page.buyPrice1());
        setSellPrice1(page.sellPrice1());
        setBuyVolume1(page.buyVolume1());
        setSellVolume1(page.sellVolume1());
        *getItem() = *page.getItem();
        setWeibi(page.weibi());
        setWeicha(page.weicha());
    }
    // Order imbalance in per cent, and bid minus ask quantity times 100.
    float weibi() const { return m_weibi; }
    void setWeibi(float value) { m_weibi = value; }
    float weicha() const { return m_weicha; }
    void setWeicha(float value) { m_weicha = value; }
    // Volume ratio and speed of the price change. The ratio is known once a row's trailer or a push has
    // carried one; a row without it shows no ratio rather than 0.00.
    float liangBi() const { return m_liangBi; }
    bool liangBiKnown() const { return m_liangBiKnown; }
    void setLiangBi(float value) {
        m_liangBi = value;
        m_liangBiKnown = true;
    }
    float zhangSu() const { return m_zhangSu; }
    void setZhangSu(float value) { m_zhangSu = value; }
    int32_t tickCount() const { return m_tickCount; }
    void setTickCount(int32_t value) { m_tickCount = value; }
    // Market value, net assets per share, P/E, turnover rate, dividend per share and dividend yield.
    float fin_capital() const { return m_fin_capital; }
    void setFin_capital(float value) { m_fin_capital = value; }
    float fin_NTA() const { return m_fin_NTA; }
    void setFin_NTA(float value) { m_fin_NTA = value; }
    float fin_PE() const { return m_fin_PE; }
    void setFin_PE(float value) { m_fin_PE = value; }
    float fin_HSL() const { return m_fin_HSL; }
    void setFin_HSL(float value) { m_fin_HSL = value; }
    float fin_CashPS() const { return m_fin_CashPS; }
    void setFin_CashPS(float value) { m_fin_CashPS = value; }
    float fin_CashPSPer() const { return m_fin_CashPSPer; }
    void setFin_CashPSPer(float value) { m_fin_CashPSPer = value; }
    // Lot size, written back by the quote report.
    int32_t lot() const { return m_lotValue; }
    void setLot(int32_t value) { m_lotValue = value; }
    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string value) { m_itemCode = std::move(value); }

protected:
    // The fields of a 139-byte row (date to outer volume, the five levels and the level-1 fields); the
    // reader has at least kSnapShotInternetSize bytes left.
    void readSnapShotInternet(ByteReader& reader);
    // The six finance fields the two longer trailers share, in their wire order.
    void readFinance(ByteReader& ext);

private:
    BidAskLadder m_item;
    int16_t m_rise = 0;
    int16_t m_ibackground = 0;
    int32_t m_id = 0;
    int32_t m_date = 0;
    int32_t m_time = 0;
    float m_zde = 0;
    float m_zdf = 0;
    int32_t m_neiPan = 0;
    int32_t m_waiPan = 0;
    float m_shrInMarkPerc = 0;
    float m_shakePerValue = 0;
    float m_buyPrice1 = 0;
    float m_sellPrice1 = 0;
    float m_buyVolume1 = 0;
    float m_sellVolume1 = 0;
    float m_weibi = 0;
    float m_weicha = 0;
    float m_liangBi = 0;
    bool m_liangBiKnown = false;
    float m_zhangSu = 0;
    int32_t m_tickCount = 0;
    float m_fin_capital = 0;
    float m_fin_NTA = 0;
    float m_fin_PE = 0;
    float m_fin_HSL = 0;
    float m_fin_CashPS = 0;
    float m_fin_CashPSPer = 0;
    int32_t m_lotValue = 0;
    std::string m_itemCode;
    std::string m_stockName;
};

}  // namespace kq
