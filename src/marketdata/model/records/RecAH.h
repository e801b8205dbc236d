#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <memory>
#include <string>

namespace kq {

// One row of the A+H list: a company listed both as an A share and as an H share. The list builds rows from
// the A+H pairs file first and then overwrites them from the A+H page-snapshot reply, one 84-byte record a
// row. The premium is carried as the service computed it.
class RecAH {
public:
    static constexpr size_t kRecordSize = 84;
    static constexpr size_t kCompanyNameSize = 30;
    static constexpr size_t kItemCodeSize = 9;

    // A row from the first 84 bytes of `data`; bytes that are missing read as zero, so short data gives a
    // row of zeros and empty texts where it runs out.
    static std::shared_ptr<RecAH> objectWithData(ByteView data);

    float prvclose_H() const { return m_prvclose_H; }
    void setPrvclose_H(float value) { m_prvclose_H = value; }
    float nominal_H() const { return m_nominal_H; }
    void setNominal_H(float value) { m_nominal_H = value; }
    float bid_H() const { return m_bid_H; }
    void setBid_H(float value) { m_bid_H = value; }
    float ask_H() const { return m_ask_H; }
    void setAsk_H(float value) { m_ask_H = value; }
    float prvclose_A() const { return m_prvclose_A; }
    void setPrvclose_A(float value) { m_prvclose_A = value; }
    float nominal_A() const { return m_nominal_A; }
    void setNominal_A(float value) { m_nominal_A = value; }
    float bid_A() const { return m_bid_A; }
    void setBid_A(float value) { m_bid_A = value; }
    float ask_A() const { return m_ask_A; }
    void setAsk_A(float value) { m_ask_A = value; }
    // Premium of the pair in per cent; the list shows it with "%+.2f%%" (premiumText()).
    float premiumPerc() const { return m_premiumPerc; }
    void setPremiumPerc(float value) { m_premiumPerc = value; }

    const std::string& companyName() const { return m_companyName; }
    void setCompanyName(std::string value) { m_companyName = std::move(value); }
    const std::string& itemCode_H() const { return m_itemCode_H; }
    void setItemCode_H(std::string value) { m_itemCode_H = std::move(value); }
    const std::string& itemCode_A() const { return m_itemCode_A; }
    void setItemCode_A(std::string value) { m_itemCode_A = std::move(value); }

    // The premium as the list shows it: always signed, two decimals, then "%" ("-3.50%", "+2.00%").
    std::string premiumText() const;

private:
    float m_prvclose_H = 0;
    float m_nominal_H = 0;
    float m_bid_H = 0;
    float m_ask_H = 0;
    float m_prvclose_A = 0;
    float m_nominal_A = 0;
    float m_bid_A = 0;
    float m_ask_A = 0;
    float m_premiumPerc = 0;
    std::string m_companyName;
    std::string m_itemCode_H;
    std::string m_itemCode_A;
};

}  // namespace kq
