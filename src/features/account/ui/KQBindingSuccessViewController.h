#pragma once

#include "ui/KQBaseViewController.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kq {

class KQIndicatorView;
class XQButton;

// One message, a tick (types 0 and 1) and one button that hands control back to the opener, which reads
// the button's title to choose its next step.
class KQBindingSuccessViewController : public KQBaseViewController {
public:
    static constexpr int16_t kTypeSignedUp = 0;
    static constexpr int16_t kTypePhoneBound = 1;
    static constexpr int16_t kTypeBindFirst = 3;
    static inline const QColor kButtonColor{48, 143, 255};
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    explicit KQBindingSuccessViewController(int16_t type);

    int16_t type() const { return m_type; }
    void setCompliton(std::function<void(XQButton*)> completion) { m_compliton = std::move(completion); }
    // Keeps the title's look; absent is ignored. Also before the view is made.
    void setButtonTitle(const std::optional<QString>& title);
    XQButton* confirmButton();
    QLabel* OKLabel();
    QLabel* OKImageView() const { return m_OKImageView; }
    KQIndicatorView* loadingView() const { return m_loadingView; }
    void startLoading();
    void stopLoading();
    void confirmButtonAction();

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    // The container gives the view its width: the layout follows it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int16_t m_type;
    std::function<void(XQButton*)> m_compliton;
    std::unique_ptr<XQButton> m_pendingButton;
    XQButton* m_confirmButton = nullptr;
    QLabel* m_OKLabel = nullptr;
    QLabel* m_OKImageView = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
};

}  // namespace kq
