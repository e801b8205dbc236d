#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The index picker's rules: the ticked codes in ticking order, one to three of them, US indices only with US
// real-time rights. A click never changes a tick box by itself; the picker asks here and shows the message
// key when the click is refused.
class IndexPickerSelection {
public:
    static constexpr size_t kMaxCount = 3;
    static constexpr std::string_view kKeepOneKey = "至少保留一个指数";
    static constexpr std::string_view kAtMostThreeKey = "最多允许添加三个指数";
    static constexpr std::string_view kNoUSKey = "当前行情账号美股不可选";
    static constexpr std::string_view kLimitHintKey = "最多允许添加三个";

    struct Outcome {
        bool changed = false;
        std::string_view errorKey;  // empty when the click was taken
    };

    // The opener's selection: codes without a tick box (unknown, "QCNFC") are dropped; neither the count nor
    // the US rule is tested again.
    explicit IndexPickerSelection(const std::vector<std::string>& incoming);

    const std::vector<std::string>& selectedIndexs() const { return m_selected; }
    bool isTicked(int64_t type) const;
    // A click on the tick box of `type`. `hasUSRights`: the user holds a US package and accepted the terms.
    Outcome selectedButtonClicked(int64_t type, bool hasUSRights);

private:
    std::vector<std::string> m_selected;
};

}  // namespace kq
