#pragma once

#include "features/marketoverview/core/HeadPageJson.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

// A key, name and value row, and the base of the ranking rows. Texts are absent until a constructor fills
// them. The two list-row constructors take the financial field names from the news subsystem's dictionary,
// handed in as lookups.
class CommonRowUnit {
public:
    // (field key, group type, security code) → the field's display name.
    using ListNameLookup = std::function<std::optional<std::string>(
        std::string_view key, std::string_view groupType, std::string_view stockCode)>;
    // (field key, group type, security type) → the field's display name in a company brief.
    using BriefNameLookup = std::function<std::optional<std::string>(
        std::string_view key, std::string_view groupType, std::string_view stockType)>;
    // A kind word of a warrant or a bull/bear contract ("call", "put", "bull", "bear") → its localized text.
    using ValueLookup = std::function<std::optional<std::string>(std::string_view value)>;

    // What a list row shows for a missing value.
    static constexpr std::string_view kNoValue = "--";
    // The dividend group and its key whose mainland value reads "per ten shares".
    static constexpr std::string_view kDividendGroup = "fhpx";
    static constexpr std::string_view kDividendKey = "xq";
    static constexpr std::string_view kPerTenShares = "每10股";

    CommonRowUnit() = default;
    virtual ~CommonRowUnit() = default;
    CommonRowUnit(const CommonRowUnit&) = default;
    CommonRowUnit& operator=(const CommonRowUnit&) = default;

    static CommonRowUnit initWithDic(const nlohmann::json& dic);
    // A financial-list row from a one-entry object (the first entry when it has several).
    static CommonRowUnit initWithDicStockGD(const nlohmann::json& entry, std::string_view groupType,
                                            std::string_view stockCode, const ListNameLookup& names);
    // A company-brief row from a one-entry object.
    static CommonRowUnit initWithDicStockGDBrief(const nlohmann::json& entry, std::string_view groupType,
                                                 std::string_view stockType, std::string_view stockCode,
                                                 const BriefNameLookup& names, const ValueLookup& kindWords);

    // Drops the trailing spaces of the three texts: the server pads some captions.
    void removeEndSpaceString();

    const HeadPageText& m_key() const { return m_f.m_key; }
    void setM_key(HeadPageText value) { m_f.m_key = std::move(value); }
    const HeadPageText& m_name() const { return m_f.m_name; }
    void setM_name(HeadPageText value) { m_f.m_name = std::move(value); }
    const HeadPageText& m_value() const { return m_f.m_value; }
    void setM_value(HeadPageText value) { m_f.m_value = std::move(value); }

protected:
    // Fills the three texts from "key", "name" and "value", then cleans them.
    void readRowKeys(const nlohmann::json& dic);

private:
    struct Fields {
        HeadPageText m_key;
        HeadPageText m_name;
        HeadPageText m_value;
    };
    Fields m_f;
};

}  // namespace kq
