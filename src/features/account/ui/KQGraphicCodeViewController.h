#pragma once

#include "ui/KQBaseViewController.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kq {

class KQGraphicCodeView;

// The graphic captcha: fetches a picture, refreshes it on request and reports the typed characters as soon
// as there are more than three and a picture has come. It never closes itself: the presenter ends it in the
// completion, whatever the case.
class KQGraphicCodeViewController : public KQBaseViewController {
public:
    // (true, text) typed; (false, message) the fetch failed; (false, none) closed.
    using Completion = std::function<void(bool success, const std::optional<QString>& text)>;
    static constexpr int32_t kCaptchaType = 2;
    static constexpr int kMinimumLength = 4;

    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    KQGraphicCodeView* graphicView();
    bool getGraphicCode() const { return m_getGraphicCode; }

    void requestGraphicCode(int32_t type);
    void buttonAction();
    void closeButtonAction();
    void controlTextDidChange(const QString& text);

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    void showPicture(const std::optional<std::string>& address);

    Completion m_completion;
    KQGraphicCodeView* m_graphicView = nullptr;
    bool m_getGraphicCode = false;
};

}  // namespace kq
