#pragma once

#include "features/marketoverview/core/HeadPageJson.h"

#include <nlohmann/json.hpp>

namespace kq {

// One row of the CBBC street table: the price band and the bull and bear figures in it.
class NiuXiongStreetList {
public:
    NiuXiongStreetList() = default;

    const HeadPageText& jl() const { return m_f.jl; }
    void setJl(HeadPageText value) { m_f.jl = std::move(value); }
    const HeadPageText& N_ZS() const { return m_f.N_ZS; }
    void setN_ZS(HeadPageText value) { m_f.N_ZS = std::move(value); }
    const HeadPageText& N_JH() const { return m_f.N_JH; }
    void setN_JH(HeadPageText value) { m_f.N_JH = std::move(value); }
    const HeadPageText& X_ZS() const { return m_f.X_ZS; }
    void setX_ZS(HeadPageText value) { m_f.X_ZS = std::move(value); }
    const HeadPageText& X_JH() const { return m_f.X_JH; }
    void setX_JH(HeadPageText value) { m_f.X_JH = std::move(value); }

private:
    struct Fields {
        HeadPageText jl;
        HeadPageText N_ZS;
        HeadPageText N_JH;
        HeadPageText X_ZS;
        HeadPageText X_JH;
    };
    Fields m_f;
};

}  // namespace kq
