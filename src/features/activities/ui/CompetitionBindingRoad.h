#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kq {

// What the competition panel asks of the account screens, which the shell hands it: the binding panel that
// first says "请先绑定手机号再报名", then binds a phone and ends on a screen offering "马上报名". That
// screen's press calls `signUp` with a completion; the completion gets the title its button takes next, or
// none when the sign-up failed (its spinner stops either way).
struct CompetitionBindingRoad {
    using SignUpDone = std::function<void(const std::optional<QString>& nextTitle)>;
    using SignUp = std::function<void(SignUpDone done)>;
    // Runs the binding panel modally; returns when it closes.
    std::function<void(SignUp signUp)> runBindingPanel;
};

}  // namespace kq
