#pragma once

#include "platform/KeyedCoding.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

// One advertisement of a kind. Every text is text ("" when the member is missing or null), so callers may
// search the link without a check; the two numbers take numeric text too.
class AdsInList : public KeyedCoding {
public:
    static constexpr std::string_view kClassName = "AdsInList";
    // The archive's keys, in the order they are written.
    static constexpr std::array<std::string_view, 7> kArchiveKeys = {
        "m_title", "m_datatype", "m_description", "m_url", "m_resourceurl", "m_stayTime", "resourcetype"};

    static std::shared_ptr<AdsInList> initWithDictionary(const nlohmann::json& dic);
    static const std::array<std::string_view, 7>& adsListNameArray() { return kArchiveKeys; }

    std::string classNameForCoder() const override { return std::string(kClassName); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

    const std::string& m_title() const { return m_titleValue; }
    void setM_title(std::string v) { m_titleValue = std::move(v); }
    int32_t m_datatype() const { return m_datatypeValue; }
    void setM_datatype(int32_t v) { m_datatypeValue = v; }
    const std::string& m_description() const { return m_descriptionValue; }
    void setM_description(std::string v) { m_descriptionValue = std::move(v); }
    const std::string& m_url() const { return m_urlValue; }
    void setM_url(std::string v) { m_urlValue = std::move(v); }
    const std::string& m_resourceurl() const { return m_resourceurlValue; }
    void setM_resourceurl(std::string v) { m_resourceurlValue = std::move(v); }
    int32_t m_stayTime() const { return m_stayTimeValue; }
    void setM_stayTime(int32_t v) { m_stayTimeValue = v; }
    const std::string& resourcetype() const { return m_resourcetypeValue; }
    void setResourcetype(std::string v) { m_resourcetypeValue = std::move(v); }

private:
    std::string m_titleValue;
    int32_t m_datatypeValue = 0;
    std::string m_descriptionValue;
    std::string m_urlValue;
    std::string m_resourceurlValue;
    int32_t m_stayTimeValue = 0;
    std::string m_resourcetypeValue;
};

}  // namespace kq
