#pragma once

#include "features/marketoverview/core/NiuXiongStreetList.h"
#include "http/Response.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// The CBBC street figures with their table rows, the record a CBBC list entry names for its street data.
// Only the base reads a reply into it; its key map says where each field travels.
class ResponseNiuXiongStreet : public Response {
public:
    using KeyMap = std::vector<std::pair<std::string, std::string>>;

    // The fields whose keys differ from their names; every other field travels under its own name.
    static KeyMap replacedKeyFromPropertyName();
    // The element record of each list field.
    static KeyMap objectClassInArray();

    const HeadPageText& N_High() const { return m_f.N_High; }
    void setN_High(HeadPageText value) { m_f.N_High = std::move(value); }
    const HeadPageText& N_Low() const { return m_f.N_Low; }
    void setN_Low(HeadPageText value) { m_f.N_Low = std::move(value); }
    const HeadPageText& X_High() const { return m_f.X_High; }
    void setX_High(HeadPageText value) { m_f.X_High = std::move(value); }
    const HeadPageText& X_Low() const { return m_f.X_Low; }
    void setX_Low(HeadPageText value) { m_f.X_Low = std::move(value); }
    const HeadPageText& LastDate() const { return m_f.LastDate; }
    void setLastDate(HeadPageText value) { m_f.LastDate = std::move(value); }
    const HeadPageText& SecMaxHighNZS() const { return m_f.SecMaxHighNZS; }
    void setSecMaxHighNZS(HeadPageText value) { m_f.SecMaxHighNZS = std::move(value); }
    const HeadPageText& SecMaxHighXZS() const { return m_f.SecMaxHighXZS; }
    void setSecMaxHighXZS(HeadPageText value) { m_f.SecMaxHighXZS = std::move(value); }
    const HeadPageText& TotalNZS() const { return m_f.TotalNZS; }
    void setTotalNZS(HeadPageText value) { m_f.TotalNZS = std::move(value); }
    const HeadPageText& TotalXZS() const { return m_f.TotalXZS; }
    void setTotalXZS(HeadPageText value) { m_f.TotalXZS = std::move(value); }
    const HeadPageText& IndexPrvClose() const { return m_f.IndexPrvClose; }
    void setIndexPrvClose(HeadPageText value) { m_f.IndexPrvClose = std::move(value); }
    const std::vector<NiuXiongStreetList>& m_data() const { return m_f.m_data; }
    std::vector<NiuXiongStreetList>& m_data() { return m_f.m_data; }
    void setM_data(std::vector<NiuXiongStreetList> value) { m_f.m_data = std::move(value); }

private:
    struct Fields {
        HeadPageText N_High;
        HeadPageText N_Low;
        HeadPageText X_High;
        HeadPageText X_Low;
        HeadPageText LastDate;
        HeadPageText SecMaxHighNZS;
        HeadPageText SecMaxHighXZS;
        HeadPageText TotalNZS;
        HeadPageText TotalXZS;
        HeadPageText IndexPrvClose;
        std::vector<NiuXiongStreetList> m_data;
    };
    Fields m_f;
};

}  // namespace kq
