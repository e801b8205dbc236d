#pragma once

#include <string>

namespace kq {

// The password panels a trade login may need after the broker's answer: the forced password change and the
// setting of a new trade password, shown by the trade authentication screens. The sessions' owner hands its
// presenter to the trade log-in in its environment; a panel closed by the user (0) ends the login as refused.
//
// Main thread only; each call runs its panel modally and answers its response (1 done, 0 closed).
class KQTradeLoginPresenter {
public:
    virtual ~KQTradeLoginPresenter() = default;

    // The change form, forced after a trade login (broker fixed, reset type "0"), 450 × 280.
    virtual int runModifyPasswordPanel(const std::string& org, const std::string& title) = 0;
    // The form that sets a new trade password for `org`, 300 × 240.
    virtual int runSetPasswordPanel(const std::string& org, const std::string& title) = 0;
};

}  // namespace kq
