#pragma once

#include "features/marketoverview/core/HeadPageJson.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// One column of a ranking section: its code, its caption and the sort value the server gives it.
class ColDescript {
public:
    static ColDescript initWithDic(const nlohmann::json& dic);
    void setCode(HeadPageText code, HeadPageText name, int32_t sort);

    const HeadPageText& m_code() const { return m_f.m_code; }
    void setM_code(HeadPageText value) { m_f.m_code = std::move(value); }
    const HeadPageText& m_name() const { return m_f.m_name; }
    void setM_name(HeadPageText value) { m_f.m_name = std::move(value); }
    int32_t m_sort() const { return m_f.m_sort; }
    void setM_sort(int32_t value) { m_f.m_sort = value; }

private:
    struct Fields {
        HeadPageText m_code;
        HeadPageText m_name;
        int32_t m_sort = 0;
    };
    Fields m_f;
};

}  // namespace kq
