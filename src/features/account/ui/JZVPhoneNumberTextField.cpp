/*
 * Combines an area-code pop-up with a number input whose validator limits what can be entered. The
 * pop-up is the leading element of the outlined field, so its titles decide how wide that column
 * must be.
 */
#include "features/account/ui/JZVPhoneNumberTextField.h"

#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/JZVPopUpButton.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSDigitNumberFormatter.h"
#include "ui/controls/NSLoginTextField.h"

namespace kq {

JZVPhoneNumberTextField::JZVPhoneNumberTextField(QWidget* parent)
    : JZVOutlinedField({74, 6, 8, 13, "login-textfiledFrame"}, parent) {
    auto* popUp = new JZVPopUpButton();
    popUp->setFrame(false);
    popUp->setAlignment(Qt::AlignCenter);
    popUp->addItem(localizedText("中国+86"));
    popUp->addItem(localizedText("香港+852"));
    popUp->setCurrentIndex(0);
    auto* input = new NSLoginTextField();
    input->setValidator(new NSDigitNumberFormatter(input));
    // The titles are added before this call because it lays the field out at once and measures the
    // widest of them.
    finishSetUp(popUp, input, "手机号码");
    ViewHelpers::setBackgroundColor(lineView(), ThemeColors::colorWithName("login-textfiledFrame"));
}

JZVPopUpButton* JZVPhoneNumberTextField::popUpButton() const {
    return static_cast<JZVPopUpButton*>(leading());
}

void JZVPhoneNumberTextField::addItemsWithTitles(const QStringList& titles) {
    JZVPopUpButton* popUp = popUpButton();
    // The choice is remembered as text, since removing and appending titles shifts the indexes.
    const QString chosen = popUp->currentText();
    // With A, B in the list, adding A, B gives B, A and then A, B again, so the order passed in is
    // the one that stays.
    for (const QString& title : titles) {
        const int at = popUp->findText(title);
        if (at >= 0) popUp->removeItem(at);
        popUp->addItem(title);
    }
    const int at = popUp->findText(chosen);
    popUp->setCurrentIndex(at >= 0 ? at : (popUp->count() > 0 ? 0 : -1));
    layoutSubViews();
}

int64_t JZVPhoneNumberTextField::selectedIndex() const {
    return popUpButton()->currentIndex();
}

}  // namespace kq
