#pragma once

#include "http/AdsInList.h"
#include "http/Response.h"
#include "platform/KeyedCoding.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kq {

// The advertisements of one kind, in reply order; absent when the reply has no "data" array. Its archive
// keeps the list only (a reply read back has result 0 and no message).
class ResponseAdvertisementList : public Response, public KeyedCoding {
public:
    static constexpr std::string_view kClassName = "ResponseAdvertisementList";
    static constexpr std::string_view kKeyAdsDataList = "m_adsDataList";
    using AdsList = std::vector<std::shared_ptr<const AdsInList>>;

    static std::shared_ptr<ResponseAdvertisementList> initWithDictionary(const nlohmann::json& dic);

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    std::string classNameForCoder() const override { return std::string(kClassName); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

    const std::optional<AdsList>& m_adsDataList() const { return m_adsDataListValue; }
    void setM_adsDataList(std::optional<AdsList> v) { m_adsDataListValue = std::move(v); }

    // The advertisements whose link does not contain "MsgSubscribe", in order: what the new-stock pages
    // keep. None for an absent list.
    static AdsList withoutSubscriptions(const std::optional<AdsList>& list);

private:
    std::optional<AdsList> m_adsDataListValue;
};

}  // namespace kq
