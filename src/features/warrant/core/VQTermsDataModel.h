#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class VQWarrantTableViewModel;

// One row of the terms panel's tables: two title-and-value pairs, each value optionally coloured by the sign
// of a number (kNoColor: the value's plain colour).
struct VQTermsDataModel {
    static constexpr int16_t kNoColor = -500;

    std::string leftTitle;
    std::string leftValue;
    std::string rightTitle;
    std::string rightValue;
    int16_t leftColorValue = kNoColor;
    int16_t rightColorValue = kNoColor;

    // A missing or empty text of the four shows as "--".
    static VQTermsDataModel modelWithLeftTitle(const std::optional<std::string>& leftTitle,
                                               const std::optional<std::string>& leftValue,
                                               const std::optional<std::string>& rightTitle,
                                               const std::optional<std::string>& rightValue);
};

// The two tables of the terms panel of one warrant or CBBC: the terms, and the live figures, from the row
// model of the contract, that of its underlying (may be null) and the page type (0 warrants).
class VQTermsDataRows {
public:
    static constexpr int kWarrantPage = 0;
    static constexpr int64_t kLangEnglish = 3;
    static constexpr const char* kTermsTitle = "条款";
    static constexpr const char* kLiveTitle = "即市数据";

    // What the rows look up beyond the models: the underlying's code of a contract, the security master's
    // name of a code and the last price of a code's quote report (0 without one).
    struct Lookups {
        std::optional<std::string> corrStockCode;
        std::optional<std::string> corrStockName;
        float corrStockNominal = 0;
        int64_t lang = 1;
    };

    static std::vector<VQTermsDataModel> termsRows(VQWarrantTableViewModel& model, int type,
                                                   const Lookups& lookups);
    static std::vector<VQTermsDataModel> liveRows(VQWarrantTableViewModel& model,
                                                  const VQWarrantTableViewModel* corrStockModel, int type,
                                                  const Lookups& lookups);
};

}  // namespace kq
