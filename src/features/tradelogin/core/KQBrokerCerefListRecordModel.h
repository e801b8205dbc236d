#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/KeyedCoding.h"

namespace kq {

class MandarinLatinReader;

// One CE-listed brokerage of the directory: its numbers and names as the file gives them, and the keys
// derived from them for sorting, the letter index and searching. Absent fields stay absent (not empty).
class KQBrokerCerefListRecordModel : public KeyedCoding {
public:
    using Text = std::optional<std::string>;
    static constexpr std::string_view kClassName = "KQBrokerCerefListRecordModel";
    // The index letter of a name that begins with no ASCII letter.
    static constexpr std::string_view kOtherLetter = "#";

    // Gives namePinYin_Full for a simplified name: `fullPinyinOf`, or what a cache kept of it.
    using FullPinyin = std::function<std::string(const std::string& nameChs)>;

    KQBrokerCerefListRecordModel() = default;
    // Sets the fields the object names (others are ignored), then derives the keys.
    explicit KQBrokerCerefListRecordModel(const nlohmann::json& dic, const FullPinyin& fullPinyin = {});
    static std::shared_ptr<KQBrokerCerefListRecordModel> initWithDic(const nlohmann::json& dic,
                                                                     const FullPinyin& fullPinyin = {});

    // Derives namePinYin_Full (from Name_CHS), sortID and NameStartLetterNew.
    void _kq_handleModel(const FullPinyin& fullPinyin = {});

    // The toneless pinyin of a simplified name without separators: namePinYin_Full as derived from it.
    static std::string fullPinyinOf(std::string_view nameChs);
    // The same, read by `reader` (which keeps its characters' readings for the next names).
    static std::string fullPinyinOf(std::string_view nameChs, MandarinLatinReader& reader);

    // `text` without any character of the separator set.
    static std::string removeSeparators(std::string_view text);

    Text ceref;
    Text NameStartLetter;
    int32_t Ratype = 0;
    Text NamePinYin;
    Text Name;
    Text NameLetter;
    Text Name_CHS;
    Text Name_CHT;
    Text sortID;
    Text NameStartLetterNew;
    Text namePinYin_Full;

    std::string classNameForCoder() const override { return std::string(kClassName); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;
};

using KQBrokerCerefRecord = std::shared_ptr<KQBrokerCerefListRecordModel>;

}  // namespace kq
