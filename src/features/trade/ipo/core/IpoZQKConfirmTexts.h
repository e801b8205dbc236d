#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"

namespace kq {

// The values of broker ZQK's confirmation panel, row by row: code, name, quantity (grouped, whole shares),
// amount, date of application, kind, ratio, financed amount, interest, fee ("%.2f") and the funds needed.
// The panel formats, it computes nothing.
class IpoZQKConfirmTexts {
public:
    IpoZQKConfirmTexts() = delete;

    static constexpr const char* kNotApplicable = "不适用";
    struct Value {
        std::string text;
        bool localized = false;  // a key of the string table ("现金", "融资", "不适用")
    };
    // `today` as yyyyMMdd.
    static std::vector<Value> values(const KQDoveVideIPOApplyViewModel& model, int32_t today);
};

}  // namespace kq
