/*
 * Holds the figures of one listed security as a plain value. Rows come from initWithDic, from
 * stockWithCode or from the default constructor, and the setters then change one field at a time,
 * without checking the value or adjusting related fields. The current price and its changes stay
 * texts, so code that calculates with them must convert them first; the trading quantities, the
 * average price and the previous close are numbers. All fields sit in one struct, which gives
 * copying and comparison without a list of fields to maintain.
 */
#pragma once

#include "features/marketoverview/core/HeadPageJson.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// One security of the head page: code, name, type, price, change and quote figures, each in the server's own
// wording. A plain row has every text absent, every number 0 and both flags off; a row read from a reply has
// every text it reads present, "" when the reply has none. A copy is a row of its own: changing it never
// changes the row it came from.
class StockInList {
public:
    // The reply keys of the fields, in the server's documented order; dotted keys name nested members.
    using KeyMap = std::vector<std::pair<std::string, std::string>>;

    // Relies on the initial values in Fields; a number without one would be indeterminate after
    // `StockInList row;`.
    StockInList() = default;

    // Reads the row's own keys of `dic` and nothing else; never fails.
    static StockInList initWithDic(const nlohmann::json& dic);
    // The four texts as given (an absent one stays absent); everything else as a plain row.
    static StockInList stockWithCode(HeadPageText code, HeadPageText stockType, HeadPageText zdf,
                                     HeadPageText currentPrice);
    // Maps a field name to its reply key, for instance "m_price" to "xj". Some fields missing from
    // the list, such as jk and msje, are read by initWithDic all the same.
    static KeyMap replacedKeyFromPropertyName();

    // Compares every field, the floats by ==, so a row whose m_avgPrice is NaN is not equal even
    // to itself.
    bool operator==(const StockInList&) const = default;

    // The text getters return references into the row: they show what a later setter call stores
    // and end with the row. Copy the text to keep it.
    const HeadPageText& m_itemcode() const { return m_f.m_itemcode; }
    void setM_itemcode(HeadPageText value) { m_f.m_itemcode = std::move(value); }
    const HeadPageText& m_name() const { return m_f.m_name; }
    void setM_name(HeadPageText value) { m_f.m_name = std::move(value); }
    const HeadPageText& m_type() const { return m_f.m_type; }
    void setM_type(HeadPageText value) { m_f.m_type = std::move(value); }
    const HeadPageText& m_price() const { return m_f.m_price; }
    void setM_price(HeadPageText value) { m_f.m_price = std::move(value); }
    const HeadPageText& m_chg() const { return m_f.m_chg; }
    void setM_chg(HeadPageText value) { m_f.m_chg = std::move(value); }
    // Read from the key "zdf"; zf is a different field with the key "zf".
    const HeadPageText& m_chgRatio() const { return m_f.m_chgRatio; }
    void setM_chgRatio(HeadPageText value) { m_f.m_chgRatio = std::move(value); }
    // Equal to hs right after initWithDic; setting one leaves the other as it was.
    const HeadPageText& m_hs() const { return m_f.m_hs; }
    void setM_hs(HeadPageText value) { m_f.m_hs = std::move(value); }
    const HeadPageText& m_ze() const { return m_f.m_ze; }
    void setM_ze(HeadPageText value) { m_f.m_ze = std::move(value); }
    const HeadPageText& m_gx() const { return m_f.m_gx; }
    void setM_gx(HeadPageText value) { m_f.m_gx = std::move(value); }
    const HeadPageText& m_org() const { return m_f.m_org; }
    void setM_org(HeadPageText value) { m_f.m_org = std::move(value); }
    // The four quantities have "trading." keys in the key map, but initWithDic leaves them 0. A 0
    // therefore does not tell a real zero from a value not yet set.
    int64_t m_Qty() const { return m_f.m_Qty; }
    void setM_Qty(int64_t value) { m_f.m_Qty = value; }
    int64_t m_QtyT1() const { return m_f.m_QtyT1; }
    void setM_QtyT1(int64_t value) { m_f.m_QtyT1 = value; }
    int64_t m_QtyT2() const { return m_f.m_QtyT2; }
    void setM_QtyT2(int64_t value) { m_f.m_QtyT2 = value; }
    int64_t m_QtyOnHold() const { return m_f.m_QtyOnHold; }
    void setM_QtyOnHold(int64_t value) { m_f.m_QtyOnHold = value; }
    // Like the quantities, this price and the previous close stay 0 until their setters are
    // called.
    float m_avgPrice() const { return m_f.m_avgPrice; }
    void setM_avgPrice(float value) { m_f.m_avgPrice = value; }
    float m_prevclosePrice() const { return m_f.m_prevclosePrice; }
    void setM_prevclosePrice(float value) { m_f.m_prevclosePrice = value; }
    // The five numbers from here to m_bbi are in the key map, yet a row from initWithDic has them
    // at 0.
    int32_t m_hgt() const { return m_f.m_hgt; }
    void setM_hgt(int32_t value) { m_f.m_hgt = value; }
    int32_t m_sgt() const { return m_f.m_sgt; }
    void setM_sgt(int32_t value) { m_f.m_sgt = value; }
    // Its reply key is "status".
    int32_t m_ts() const { return m_f.m_ts; }
    void setM_ts(int32_t value) { m_f.m_ts = value; }
    int32_t m_halt() const { return m_f.m_halt; }
    void setM_halt(int32_t value) { m_f.m_halt = value; }
    int32_t m_bbi() const { return m_f.m_bbi; }
    void setM_bbi(int32_t value) { m_f.m_bbi = value; }
    // After initWithDic this is "" and not absent, though no reply key fills it; after
    // stockWithCode it is absent.
    const HeadPageText& m_classifySignName() const { return m_f.m_classifySignName; }
    void setM_classifySignName(HeadPageText value) { m_f.m_classifySignName = std::move(value); }
    // False until set, whichever way the row was made.
    bool m_isDelayStock() const { return m_f.m_isDelayStock; }
    void setM_isDelayStock(bool value) { m_f.m_isDelayStock = value; }
    const HeadPageText& m_market() const { return m_f.m_market; }
    void setM_market(HeadPageText value) { m_f.m_market = std::move(value); }
    const HeadPageText& jk() const { return m_f.jk; }
    void setJk(HeadPageText value) { m_f.jk = std::move(value); }
    const HeadPageText& zs() const { return m_f.zs; }
    void setZs(HeadPageText value) { m_f.zs = std::move(value); }
    // A second copy of the text under the key "ze"; setM_ze does not change it.
    const HeadPageText& ze() const { return m_f.ze; }
    void setZe(HeadPageText value) { m_f.ze = std::move(value); }
    const HeadPageText& msje() const { return m_f.msje; }
    void setMsje(HeadPageText value) { m_f.msje = std::move(value); }
    const HeadPageText& hi() const { return m_f.hi; }
    void setHi(HeadPageText value) { m_f.hi = std::move(value); }
    const HeadPageText& lo() const { return m_f.lo; }
    void setLo(HeadPageText value) { m_f.lo = std::move(value); }
    const HeadPageText& zf() const { return m_f.zf; }
    void setZf(HeadPageText value) { m_f.zf = std::move(value); }
    const HeadPageText& sy() const { return m_f.sy; }
    void setSy(HeadPageText value) { m_f.sy = std::move(value); }
    const HeadPageText& zx() const { return m_f.zx; }
    void setZx(HeadPageText value) { m_f.zx = std::move(value); }
    const HeadPageText& hs() const { return m_f.hs; }
    void setHs(HeadPageText value) { m_f.hs = std::move(value); }
    const HeadPageText& zl() const { return m_f.zl; }
    void setZl(HeadPageText value) { m_f.zl = std::move(value); }
    const HeadPageText& sz() const { return m_f.sz; }
    void setSz(HeadPageText value) { m_f.sz = std::move(value); }
    const HeadPageText& lot() const { return m_f.lot; }
    void setLot(HeadPageText value) { m_f.lot = std::move(value); }
    // Not among the keys initWithDic reads, so it stays absent where lot would be "".
    const HeadPageText& lt() const { return m_f.lt; }
    void setLt(HeadPageText value) { m_f.lt = std::move(value); }
    // A text separate from the number m_bbi: the key map gives "bbi" to the number, and
    // initWithDic fills neither.
    const HeadPageText& bbi() const { return m_f.bbi; }
    void setBbi(HeadPageText value) { m_f.bbi = std::move(value); }
    // False until setAih is called; no reply key leads to it.
    bool aih() const { return m_f.aih; }
    void setAih(bool value) { m_f.aih = value; }

private:
    // A new number or flag needs an initial value here. A new text that replies should fill also
    // needs an entry in both tables of initWithDic.
    struct Fields {
        HeadPageText m_itemcode;
        HeadPageText m_name;
        HeadPageText m_type;
        HeadPageText m_price;
        HeadPageText m_chg;
        HeadPageText m_chgRatio;
        HeadPageText m_hs;
        HeadPageText m_ze;
        HeadPageText m_gx;
        HeadPageText m_org;
        int64_t m_Qty = 0;
        int64_t m_QtyT1 = 0;
        int64_t m_QtyT2 = 0;
        int64_t m_QtyOnHold = 0;
        // A float keeps about seven significant digits: 1234567.89 is stored as 1234567.875.
        float m_avgPrice = 0;
        float m_prevclosePrice = 0;
        int32_t m_hgt = 0;
        int32_t m_sgt = 0;
        int32_t m_ts = 0;
        int32_t m_halt = 0;
        int32_t m_bbi = 0;
        HeadPageText m_classifySignName;
        bool m_isDelayStock = false;
        HeadPageText m_market;
        HeadPageText jk;
        HeadPageText zs;
        HeadPageText ze;
        HeadPageText msje;
        HeadPageText hi;
        HeadPageText lo;
        HeadPageText zf;
        HeadPageText sy;
        HeadPageText zx;
        HeadPageText hs;
        HeadPageText zl;
        HeadPageText sz;
        HeadPageText lot;
        HeadPageText lt;
        HeadPageText bbi;
        bool aih = false;

        // The row's own defaulted == needs this one; without it that operator would be deleted.
        bool operator==(const Fields&) const = default;
    };
    Fields m_f;
};

}  // namespace kq
