#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// The account's watchlist as a bare code list (30063): the 40-byte custom-block head, int16 code count at
// 40, then the codes joined with "," from 42 up to, not including, the frame's last byte.
class RDSUAP_DownloadCustomBlkResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSUAP_DownloadCustomBlkResponse";
    static constexpr int16_t kType = 30063;
    static constexpr size_t kFixedSize = 42;

    // Null for another type, a frame without its count field, or one shorter than its length field.
    static std::shared_ptr<RDSUAP_DownloadCustomBlkResponse> objectWithData(ByteView frame);

    // Absent when the server sent no codes (or a text that is not UTF-8).
    const std::optional<std::vector<std::string>>& portfoliosArr() const { return m_portfoliosArr; }
    void setPortfoliosArr(std::optional<std::vector<std::string>> portfoliosArr) {
        m_portfoliosArr = std::move(portfoliosArr);
    }

private:
    std::optional<std::vector<std::string>> m_portfoliosArr;
};

}  // namespace kq
