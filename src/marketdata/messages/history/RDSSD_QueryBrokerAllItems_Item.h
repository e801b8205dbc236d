#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bytes.h"

namespace kq {

class KQReferenceNames;
class OBCConvertor;

// One broker's amounts today, as the ranking reply carries it (20 bytes).
struct tagBROKERSTRADESTATITEM {
    static constexpr size_t kRecordSize = 20;

    std::array<uint8_t, 12> BrokerCode{};  // GB 18030 name, zero-padded, no terminator when full
    float fBuy = 0;
    float fSell = 0;
};

// One broker of the turnover ranking. The figures are derived from the kept record on every read.
class RDSSD_QueryBrokerAllItems_Item {
public:
    // Shown for a broker whose name field is empty or does not decode.
    static constexpr std::string_view kNoName = "--";

    RDSSD_QueryBrokerAllItems_Item() = default;

    static std::shared_ptr<RDSSD_QueryBrokerAllItems_Item> objectWithItem(
        const tagBROKERSTRADESTATITEM& item);
    // The record read from the first 20 bytes of `bytes`; null when fewer are given.
    static std::optional<tagBROKERSTRADESTATITEM> recordWithData(ByteView bytes);

    const tagBROKERSTRADESTATITEM& getItem() const { return m_item; }
    void setItem(const tagBROKERSTRADESTATITEM& item) { m_item = item; }

    float fAllBuy() const { return m_item.fBuy; }
    float fAllSell() const { return m_item.fSell; }
    // Bought less sold, or 0 when the broker sold more.
    float fNetBuy() const;
    // Sold less bought, or 0 when the broker bought more.
    float fNetSell() const;
    // Bought and sold; 0 when that is negative.
    float fTotal() const;
    // The net amounts as fractions of the total; 0 without a positive total.
    float fNetBuyPer() const;
    float fNetSellPer() const;

    // The broker's display name, made on first read and kept: the name in the interface language
    // (traditional characters for 2, the English name for 3 where the broker-number table has one), "--"
    // when there is none. Reads the shared settings, converter and reference names.
    std::string fNmabeOF() const;
    // The same with the language, converter and reference names given.
    std::string fNmabeOF(uint64_t lang, const OBCConvertor& convertor, const KQReferenceNames* names) const;

    std::string description() const;

private:
    tagBROKERSTRADESTATITEM m_item;
    // Filled on first read; the object is read by one thread at a time.
    mutable std::optional<std::string> m_fNmabeOF;
};

}  // namespace kq
