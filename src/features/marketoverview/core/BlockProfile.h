#pragma once

#include "features/marketoverview/core/HeadPageJson.h"
#include "features/marketoverview/core/StockInList.h"

#include <optional>

#include <nlohmann/json.hpp>

namespace kq {

// One hot block of the head page: code, name, change ratio as the server formats it, and its leading stock
// when the reply gives one.
class BlockProfile {
public:
    static BlockProfile initWithDic(const nlohmann::json& dic);

    const HeadPageText& m_code() const { return m_f.m_code; }
    void setM_code(HeadPageText value) { m_f.m_code = std::move(value); }
    const HeadPageText& m_name() const { return m_f.m_name; }
    void setM_name(HeadPageText value) { m_f.m_name = std::move(value); }
    const HeadPageText& m_chgRatio() const { return m_f.m_chgRatio; }
    void setM_chgRatio(HeadPageText value) { m_f.m_chgRatio = std::move(value); }
    const std::optional<StockInList>& m_headItem() const { return m_f.m_headItem; }
    void setM_headItem(std::optional<StockInList> value) { m_f.m_headItem = std::move(value); }

private:
    struct Fields {
        HeadPageText m_code;
        HeadPageText m_name;
        HeadPageText m_chgRatio;
        std::optional<StockInList> m_headItem;
    };
    Fields m_f;
};

}  // namespace kq
