#pragma once

#include <memory>
#include <string>

namespace kq {

// The password panels a trade login may need after the broker's answer: the forced password change and the
// setting of a new trade password, shown by the trade authentication screens. Without an installed presenter
// every panel counts as closed by the user (0), so such a login ends as refused.
//
// Main thread only; each call runs its panel modally and answers its response (1 done, 0 closed).
class KQTradeLoginPresenter {
public:
    virtual ~KQTradeLoginPresenter() = default;

    // The change form, forced after a trade login (broker fixed, reset type "0"), 450 × 280.
    virtual int runModifyPasswordPanel(const std::string& org, const std::string& title) = 0;
    // The form that sets a new trade password for `org`, 300 × 240.
    virtual int runSetPasswordPanel(const std::string& org, const std::string& title) = 0;

    // The installed presenter, else the default one that answers every panel with 0.
    static std::shared_ptr<KQTradeLoginPresenter> shared();
    // Null puts the default back.
    static void setShared(std::shared_ptr<KQTradeLoginPresenter> presenter);
};

}  // namespace kq
