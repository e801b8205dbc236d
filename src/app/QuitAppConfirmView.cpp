/*
 * Builds the quit question and turns its two buttons into answer codes for the dialog around it.
 * Both buttons end in the same step, which closes that dialog; the tick box takes a separate path
 * straight to the settings and leaves the dialog open.
 */
#include "app/QuitAppConfirmView.h"

#include "app/AppDelegate.h"
#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

QuitAppConfirmView::QuitAppConfirmView() {
    resize(kPanelWidth, kPanelHeight);
    m_tipsTitleLabel = adoptByParent(std::make_unique<QLabel>(localizedText("提示")), this);
    m_tipsTitleLabel->setFont(Fonts::boldSystemFontOfSize(14));
    m_tipsLabel = adoptByParent(
        std::make_unique<QLabel>(localizedText("是否退出") + QString::fromStdString(AppDelegate::displayName())), this);
    m_nolongerPromptCheckButton = adoptByParent(std::make_unique<QCheckBox>(localizedText("不再提示")), this);
    m_cancelButton = adoptByParent(std::make_unique<QPushButton>(localizedText("取消")), this);
    m_OKButton = adoptByParent(std::make_unique<QPushButton>(localizedText("确定")), this);
    // In a dialog Return presses this button, unless another button that answers Return has the
    // focus.
    m_OKButton->setDefault(true);

    auto buttons = std::make_unique<QHBoxLayout>();
    buttons->addWidget(m_nolongerPromptCheckButton);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_OKButton);
    auto column = std::make_unique<QVBoxLayout>();
    column->setContentsMargins(20, 16, 20, 16);
    column->addWidget(m_tipsTitleLabel);
    column->addWidget(m_tipsLabel);
    column->addStretch(1);
    column->addLayout(buttons.release());  // the column owns the row
    setLayout(column.release());           // the view owns its layout

    QObject::connect(m_OKButton, &QPushButton::clicked, this, [this] { confirmButtonAction(); });
    QObject::connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancleButtonAction(); });
    // The toggled signal also comes when code changes the box, so setting it from outside saves
    // the setting too.
    QObject::connect(m_nolongerPromptCheckButton, &QCheckBox::toggled, this, [this] { noLongerPromptAction(); });
}

void QuitAppConfirmView::confirmButtonAction() {
    endSheet(kAnswerConfirm);
}

void QuitAppConfirmView::cancleButtonAction() {
    endSheet(kAnswerCancel);
}

void QuitAppConfirmView::noLongerPromptAction() {
    AppSetting& setting = AppSetting::defaultSetting();
    // Written at each toggle, so clearing the box saves false again, and a tick stays saved even
    // if the user then cancels.
    setting.setNolongerPrompt(m_nolongerPromptCheckButton->isChecked());
    setting.save();
}

void QuitAppConfirmView::endSheet(int code) {
    // window() is the topmost widget around this view. If that is not a dialog, the cast gives
    // null and the answer is dropped. Otherwise done() makes exec() return the code, 1000 or 1001;
    // a dialog left with Escape returns 0, which is neither.
    if (auto* sheet = qobject_cast<QDialog*>(window())) {
        sheet->done(code);
    }
}

}  // namespace kq
