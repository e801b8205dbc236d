#pragma once

#include <optional>
#include <string>

namespace kq {

// One underlying that warrants or CBBCs are written on: its market-prefixed code ("E00700", "EHSI") and
// its short name, either of which may be missing.
class VQWarrantSearchModel {
public:
    VQWarrantSearchModel(std::optional<std::string> stockCode, std::optional<std::string> stockName)
        : m_stockCode(std::move(stockCode)), m_stockName(std::move(stockName)) {}

    const std::optional<std::string>& stockCode() const { return m_stockCode; }
    const std::optional<std::string>& stockName() const { return m_stockName; }

    // The code without its market letter, two blanks and the name ("HSI  恒生指数"); either alone when the
    // other is missing; nothing when both are.
    std::optional<std::string> description() const;

private:
    std::optional<std::string> m_stockCode;
    std::optional<std::string> m_stockName;
};

}  // namespace kq
