#include "features/trade/funds/ui/FundsMessages.h"

#include "foundation/Tools.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQToastView.h"

namespace kq {

namespace {

FundsMessages::Catcher& catcher() {
    static FundsMessages::Catcher instance;
    return instance;
}

}  // namespace

void FundsMessages::setCatcher(Catcher value) {
    catcher() = std::move(value);
}

void FundsMessages::toast(const QString& text, QWidget* view) {
    if (catcher()) {
        catcher()(Kind::Toast, text);
        return;
    }
    XQToastView::showToastView(text, view, true);
}

void FundsMessages::error(const QString& text, QWidget* view) {
    if (catcher()) {
        catcher()(Kind::Error, text);
        return;
    }
    if (view) {
        XQPromptView::showError(text, view);
    } else {
        XQPromptView::showError(text);
    }
}

void FundsMessages::alert(const QString& text) {
    if (catcher()) {
        catcher()(Kind::Alert, text);
        return;
    }
    Tools::showAlertWithErrorMsg(text.toStdString(), localizedText("提示").toStdString(), std::nullopt);
}

void FundsMessages::progress(const QString& text, double value, QWidget* view) {
    if (catcher()) {
        catcher()(Kind::Progress, text);
        return;
    }
    XQToastView::showToastLoadingView(text, value, view, false, XQToastView::kBarStyle);
}

QString FundsMessages::text(std::string_view key) {
    return localizedText(key);
}

}  // namespace kq
