/*
 * Holds what the CBBC street shows after a reply: two texts and at most one entry. initWithDic
 * replaces them all, while the setters change one at a time.
 */
#pragma once

#include "features/marketoverview/core/HeadPageJson.h"
#include "features/marketoverview/core/MarketOtherNiuXiongInfo.h"
#include "http/Response.h"

#include <optional>

#include <nlohmann/json.hpp>

namespace kq {

// The CBBC street: its type and caption and the entry of the last element of its list.
class ResponseCBBCStreet : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const HeadPageText& type() const { return m_f.type; }
    void setType(HeadPageText value) { m_f.type = std::move(value); }
    const HeadPageText& name() const { return m_f.name; }
    void setName(HeadPageText value) { m_f.name = std::move(value); }
    // Absent until a reply with a non-empty list has been read or a value is set.
    const std::optional<MarketOtherNiuXiongInfo>& niuXiongInfo() const { return m_f.niuXiongInfo; }
    void setNiuXiongInfo(std::optional<MarketOtherNiuXiongInfo> value) {
        m_f.niuXiongInfo = std::move(value);
    }

private:
    // Kept in one struct so that assigning Fields() resets every field at once, new ones included.
    struct Fields {
        HeadPageText type;
        HeadPageText name;
        std::optional<MarketOtherNiuXiongInfo> niuXiongInfo;
    };
    Fields m_f;
};

}  // namespace kq
