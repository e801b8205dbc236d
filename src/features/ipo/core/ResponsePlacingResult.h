#pragma once

#include "http/Response.h"

#include <optional>
#include <string>

namespace kq {

// The placing result of one new stock: its name, shares per lot ("lot") and the one-lot winning rate
// ("rate"), all as text.
class ResponsePlacingResult : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<std::string>& name() const { return m_name; }
    const std::optional<std::string>& lotSize() const { return m_lotSize; }
    const std::optional<std::string>& lotWinningRate() const { return m_lotWinningRate; }

private:
    std::optional<std::string> m_name;
    std::optional<std::string> m_lotSize;
    std::optional<std::string> m_lotWinningRate;
};

}  // namespace kq
