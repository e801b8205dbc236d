/*
 * Runs the captcha dialog: asks for a picture address, fetches and decodes the picture, and
 * reports through one completion. Loading the view starts the first request, and the refresh link
 * repeats it. Replies arrive later, so the callbacks hold a QPointer and do nothing once the
 * screen is gone.
 */
#include "features/account/ui/KQGraphicCodeViewController.h"

#include "features/account/core/AccountPictureFetch.h"
#include "features/account/core/SettingBindPhoneLogic.h"
#include "features/account/ui/AccountPictures.h"
#include "features/account/ui/KQGraphicCodeView.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQTextField.h"

#include <QPixmap>
#include <QPointer>

namespace kq {

KQGraphicCodeView* KQGraphicCodeViewController::graphicView() {
    // view() is called for its effect: loadView() is where m_graphicView gets its value.
    view();
    return m_graphicView;
}

std::unique_ptr<QWidget> KQGraphicCodeViewController::loadView() {
    auto view = std::make_unique<KQGraphicCodeView>();
    // The plain pointer is kept for typed access; ownership leaves with the returned unique_ptr.
    m_graphicView = view.get();
    return view;
}

void KQGraphicCodeViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    m_graphicView->button()->addTarget([this] { buttonAction(); });
    m_graphicView->closeButton()->addTarget([this] { closeButtonAction(); });
    QObject::connect(m_graphicView->textField(), &QLineEdit::textChanged, this,
                     [this](const QString& text) { controlTextDidChange(text); });
    requestGraphicCode(kCaptchaType);
}

void KQGraphicCodeViewController::requestGraphicCode(int32_t type) {
    m_graphicView->startLoading();
    QPointer<KQGraphicCodeViewController> guard(this);
    SettingBindPhoneLogic::getCaptcheCodeWithType(
        type, [guard](bool success, const std::optional<std::string>& address,
                      const std::optional<std::string>& msg) {
            if (!guard) return;
            guard->m_graphicView->stopLoading();
            if (success) {
                // Set as soon as an address request succeeds, before the picture itself is
                // fetched. From here on typed text can be reported.
                guard->m_getGraphicCode = true;
                guard->showPicture(address);
                return;
            }
            // A failure without a message still passes an empty string, because an absent text
            // means that the user closed the dialog.
            if (guard->m_completion) guard->m_completion(false, QString::fromStdString(msg.value_or("")));
        });
}

void KQGraphicCodeViewController::showPicture(const std::optional<std::string>& address) {
    // The old picture goes first, so it is not left on show if the new one fails to load.
    m_graphicView->imageView()->clear();
    QPointer<KQGraphicCodeViewController> guard(this);
    AccountPictureFetch::fetchPictureAsync(address.value_or(""), [guard](std::optional<Bytes> bytes) {
        if (!guard || !bytes) return;
        // Only a picture that decodes is shown; the band stays empty otherwise.
        AccountPictures::decodeAsync(guard, std::move(*bytes), [guard](std::optional<QImage> image) {
            if (image) guard->m_graphicView->imageView()->setPixmap(QPixmap::fromImage(*image));
        });
    });
}

void KQGraphicCodeViewController::buttonAction() {
    requestGraphicCode(kCaptchaType);
}

void KQGraphicCodeViewController::closeButtonAction() {
    if (m_completion) m_completion(false, std::nullopt);
}

void KQGraphicCodeViewController::controlTextDidChange(const QString& text) {
    // Runs at each edit: "abc" is held back, "abcd" is reported, and a further character reports
    // again if the dialog is still there. Text typed before the first success is reported only at
    // the next edit after it.
    if (m_getGraphicCode && text.size() >= kMinimumLength && m_completion) {
        m_completion(true, text);
    }
}

}  // namespace kq
