/*
 * Shows an agreement in a modal panel and writes the user's choice to AppUser and, on acceptance,
 * to the stored preferences. needsToAsk tells whether to show it, and runModal builds the panel
 * and blocks until it closes. Clicking a choice applies it through agree or disAgree and enables
 * the confirm button; confirming only closes the panel. The button's enabled state doubles as the
 * record that a choice was made, and windowShouldClose reads it when the panel is closed in
 * another way.
 */
#include "app/VQUSStockComplianceView.h"

#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kq {

namespace {

const QColor kComplianceWarningRed = QColor(237, 78, 70);
const QColor kComplianceAgreementGrey = QColor::fromRgbF(0.2f, 0.2f, 0.2f);
const QColor kComplianceDisabledGrey = QColor(160, 160, 160);
const QColor kComplianceButtonFill = QColor(240, 240, 240);

// Sets the role for the active, inactive and disabled groups at once, so the colour stays the same
// when the widget is disabled.
void setComplianceColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// The panel asks the view before its title bar closes it.
class CompliancePanel : public Panel {
public:
    CompliancePanel() : Panel(kStyleTitled | kStyleClosable) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // The cast is unchecked: it relies on runModal, which gives this panel a
        // VQUSStockComplianceView as its content.
        auto* view = static_cast<VQUSStockComplianceView*>(contentView());
        if (!m_closing && view && !view->windowShouldClose()) {
            event->ignore();
            return;
        }
        Panel::closeEvent(event);
    }
    // A dialog's own reject() hides it without a close event. Going through close() makes Escape
    // pass the same question as the title bar.
    void reject() override { close(); }

public:
    // The confirm button's close, which needs no asking.
    void closeNow() {
        // Set before close(), because closeEvent reads it during that call.
        m_closing = true;
        close();
    }

private:
    bool m_closing = false;
};

}  // namespace

VQUSStockComplianceView::VQUSStockComplianceView() {
    // A plain child widget does not paint its own background, so without this the white Window
    // colour set below would not show.
    setAutoFillBackground(true);
    // The agreement is a white page in every skin: its title, text, choices and button take dark text on
    // it, whatever the application's palette.
    QPalette page = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::Window, QPalette::Base}) {
            page.setColor(group, role, Qt::white);
        }
        page.setColor(group, QPalette::Button, kComplianceButtonFill);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            page.setColor(group, role, kComplianceAgreementGrey);
        }
    }
    // The disabled group keeps the same page and button fill and changes only the text, so the
    // confirm button looks greyed until a choice is made.
    page.setColor(QPalette::Disabled, QPalette::Window, Qt::white);
    page.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    page.setColor(QPalette::Disabled, QPalette::Button, kComplianceButtonFill);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        page.setColor(QPalette::Disabled, role, kComplianceDisabledGrey);
    }
    setPalette(page);
    m_title2TextField = adoptByParent(std::make_unique<QLabel>(localizedText("USStockCompliance_title2")), this);
    m_title2TextField->setFont(Fonts::boldSystemFontOfSize(14));
    m_title2TextField->setWordWrap(true);
    m_bottomTextView = adoptByParent(std::make_unique<QTextEdit>(), this);
    m_bottomTextView->setReadOnly(true);
    m_bottomTextView->setPlainText(localizedText("USStockCompliance_bottomText"));
    m_bottomTextView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bottomTextView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setComplianceColour(m_bottomTextView, QPalette::Text, kComplianceAgreementGrey);
    m_radioButton1 = adoptByParent(std::make_unique<QRadioButton>(localizedText("USStockCompliance_radio1")), this);
    m_radioButton2 = adoptByParent(std::make_unique<QRadioButton>(localizedText("USStockCompliance_radio2")), this);
    // Both start off: the first choice is the user's.
    auto group = std::make_unique<QButtonGroup>();
    group->addButton(m_radioButton1);
    group->addButton(m_radioButton2);
    adoptByParent(std::move(group), this);
    m_errorTipsTextField =
        adoptByParent(std::make_unique<QLabel>(localizedText("USStockCompliance_errortip")), this);
    m_errorTipsTextField->setWordWrap(true);
    setComplianceColour(m_errorTipsTextField, QPalette::WindowText, kComplianceWarningRed);
    m_errorTipsTextField->hide();
    m_confirmButton = adoptByParent(std::make_unique<QPushButton>(localizedText("确定")), this);
    // Disabled means no choice has been made yet; windowShouldClose depends on this, so enabling
    // the button elsewhere would let the panel close unanswered.
    m_confirmButton->setEnabled(false);
    m_confirmButton->setDefault(true);

    auto buttons = std::make_unique<QHBoxLayout>();
    buttons->addStretch(1);
    buttons->addWidget(m_confirmButton);
    auto column = std::make_unique<QVBoxLayout>();
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(m_title2TextField);
    // The stretch gives the agreement text all the spare height. The hidden warning takes no room
    // until it is shown, and the text then shrinks to fit it.
    column->addWidget(m_bottomTextView, 1);
    column->addWidget(m_radioButton1);
    column->addWidget(m_radioButton2);
    column->addWidget(m_errorTipsTextField);
    column->addLayout(buttons.release());  // the column owns the row
    setLayout(column.release());           // the view owns its layout

    // clicked fires for the user's clicks but not for setChecked(), so selecting a button from
    // code does not run radioButtonAction.
    QObject::connect(m_radioButton1, &QRadioButton::clicked, this, [this] { radioButtonAction(m_radioButton1); });
    QObject::connect(m_radioButton2, &QRadioButton::clicked, this, [this] { radioButtonAction(m_radioButton2); });
    QObject::connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmButtonAction(); });
}

bool VQUSStockComplianceView::needsToAsk() {
    AppUser& user = AppUser::defaultUser();
    // Tested first, so for such a user the stored acceptance is not read and the compliance flag
    // is left as it is.
    if (user.isUSBMP()) {
        return false;
    }
    // A null preference counts as not accepted, so the question is asked.
    const std::shared_ptr<AppUserPreference> preference = AppUserPreference::defaultPreference();
    if (preference && preference->hasAgreed()) {
        user.setUSCompliance(true);
        return false;
    }
    return true;
}

void VQUSStockComplianceView::runModal() {
    CompliancePanel panel;
    panel.setWindowTitle(localizedText(kPanelTitle));
    // The panel takes ownership of the view, and both are destroyed when this function returns.
    // The outcome is therefore not returned here but left in AppUser and the preferences.
    panel.setContentView(std::make_unique<VQUSStockComplianceView>());
    panel.resize(kPanelWidth, kPanelHeight);
    ModalLoop::run(&panel);
}

void VQUSStockComplianceView::radioButtonAction(QRadioButton* sender) {
    // Either choice unlocks the button, declining included. Any sender other than the first button
    // is treated as declining.
    m_confirmButton->setEnabled(true);
    if (sender == m_radioButton1) {
        m_errorTipsTextField->hide();
        agree();
    } else {
        m_errorTipsTextField->show();
        disAgree();
    }
}

void VQUSStockComplianceView::confirmButtonAction() {
    // The cast gives null when the view stands in some other window; that window is not closed
    // here, though its modal loop is still stopped below.
    if (auto* panel = dynamic_cast<CompliancePanel*>(window())) {
        panel->closeNow();
    }
    // Checked so that only a loop running for this window is stopped, not one that belongs to
    // another.
    if (ModalLoop::modalWindow() == window()) {
        ModalLoop::stopModal();
    }
}

void VQUSStockComplianceView::agree() {
    AppUser::defaultUser().setUSCompliance(true);
    // Without a user id there are no preferences: the flag holds for this log-in only.
    if (const std::shared_ptr<AppUserPreference> preference = AppUserPreference::defaultPreference()) {
        preference->setHasAgreed(true);
        preference->save();
    }
}

void VQUSStockComplianceView::disAgree() {
    AppUser::defaultUser().setUSCompliance(false);
}

// Called from the panel's closeEvent; returning false makes the panel ignore the event. A first
// close with no choice declines and returns false, and a second finds the button enabled, stops
// the loop and returns true.
bool VQUSStockComplianceView::windowShouldClose() {
    if (m_confirmButton->isEnabled()) {
        if (ModalLoop::modalWindow() == window()) {
            ModalLoop::stopModal();
        }
        return true;
    }
    // setChecked() emits no clicked signal, so the steps radioButtonAction would take for
    // declining are carried out here by hand.
    m_radioButton2->setChecked(true);
    m_errorTipsTextField->show();
    m_confirmButton->setEnabled(true);
    disAgree();
    return false;
}

}  // namespace kq
