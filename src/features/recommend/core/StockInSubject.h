#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// One constituent stock of a subject: its code with the market letter, as the watchlist and the market data
// take it, its name, and the last price and change percent as the server wrote them. A null value is the
// empty text, an absent one nothing.
class StockInSubject {
public:
    StockInSubject() = default;
    explicit StockInSubject(const nlohmann::json& dic) { initWithDic(dic); }
    static std::shared_ptr<StockInSubject> create(const nlohmann::json& dic) {
        return std::make_shared<StockInSubject>(dic);
    }
    void initWithDic(const nlohmann::json& dic);

    const std::optional<std::string>& m_code() const { return m_codeValue; }
    void setM_code(std::optional<std::string> value) { m_codeValue = std::move(value); }
    const std::optional<std::string>& m_name() const { return m_nameValue; }
    void setM_name(std::optional<std::string> value) { m_nameValue = std::move(value); }
    const std::optional<std::string>& m_price() const { return m_priceValue; }
    void setM_price(std::optional<std::string> value) { m_priceValue = std::move(value); }
    const std::optional<std::string>& m_chgper() const { return m_chgperValue; }
    void setM_chgper(std::optional<std::string> value) { m_chgperValue = std::move(value); }

private:
    std::optional<std::string> m_codeValue;
    std::optional<std::string> m_nameValue;
    std::optional<std::string> m_priceValue;
    std::optional<std::string> m_chgperValue;
};

}  // namespace kq
