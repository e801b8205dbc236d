#pragma once

#include "features/marketoverview/core/HeadPageJson.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace kq {

// The texts the server keys by market letter ("A", "B", "C", "E", "N" and "EQ"), read alike wherever a reply
// lists them: the head page's market information and the market-status reply.
class MarketLetterTexts {
public:
    const HeadPageText& m_A() const { return m_letters.m_A; }
    void setM_A(HeadPageText value) { m_letters.m_A = std::move(value); }
    const HeadPageText& m_B() const { return m_letters.m_B; }
    void setM_B(HeadPageText value) { m_letters.m_B = std::move(value); }
    const HeadPageText& m_C() const { return m_letters.m_C; }
    void setM_C(HeadPageText value) { m_letters.m_C = std::move(value); }
    const HeadPageText& m_E() const { return m_letters.m_E; }
    void setM_E(HeadPageText value) { m_letters.m_E = std::move(value); }
    const HeadPageText& m_N() const { return m_letters.m_N; }
    void setM_N(HeadPageText value) { m_letters.m_N = std::move(value); }
    const HeadPageText& m_EQ() const { return m_letters.m_EQ; }
    void setM_EQ(HeadPageText value) { m_letters.m_EQ = std::move(value); }

protected:
    struct Letters {
        HeadPageText m_A;
        HeadPageText m_B;
        HeadPageText m_C;
        HeadPageText m_E;
        HeadPageText m_N;
        HeadPageText m_EQ;
    };

    // Each letter of `dic`, absent where `dic` has none.
    void readLetters(const nlohmann::json& dic) {
        m_letters.m_A = HeadPageJson::text(dic, "A");
        m_letters.m_B = HeadPageJson::text(dic, "B");
        m_letters.m_C = HeadPageJson::text(dic, "C");
        m_letters.m_E = HeadPageJson::text(dic, "E");
        m_letters.m_N = HeadPageJson::text(dic, "N");
        m_letters.m_EQ = HeadPageJson::text(dic, "EQ");
    }

    Letters m_letters;
};

}  // namespace kq
