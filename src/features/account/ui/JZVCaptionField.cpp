/*
 * Builds the two inputs that are led by a caption on top of JZVOutlinedField. Each subclass picks
 * the metrics, caption and input widget, and the shared constructor passes them to finishSetUp(),
 * which makes the field their parent and lays them out.
 */
#include "features/account/ui/JZVCaptionField.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"

namespace kq {
namespace {

QLabel* captionLabel(std::string_view caption) {
    auto* label = new QLabel(localizedText(caption));
    label->setFont(Fonts::labelFontOfSize(13));
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    label->setPalette(palette);
    return label;
}

}  // namespace

JZVCaptionField::JZVCaptionField(Metrics metrics, std::string_view caption, QLineEdit* input,
                                 std::string_view placeholder, QWidget* parent)
    : JZVOutlinedField(metrics, parent) {
    finishSetUp(captionLabel(caption), input, placeholder);
}

// A caption wider than the metrics' leading width pushes the separator and input to the right,
// hence the new layout.
void JZVCaptionField::setTitle(const std::optional<QString>& title) {
    if (!title) return;
    titleLabel()->setText(*title);
    layoutSubViews();
}

JZVVerifyCodeTextField::JZVVerifyCodeTextField(QWidget* parent)
    : JZVCaptionField({74, 6, 8, 13, "login-textfiledFrame"}, "验证码", new NSLoginTextField(), "验证码",
                      parent) {
    // The separator exists only once the base constructor has run finishSetUp().
    ViewHelpers::setBackgroundColor(lineView(), ThemeColors::colorWithName("login-textfiledFrame"));
}

// The placeholder size 12 differs from the normal 13, so setPlaceholdString() sets the whole input
// to 12.
JZVPasswordTextField::JZVPasswordTextField(QWidget* parent)
    : JZVCaptionField({60, 4, 4, 12, "g-seperator"}, "密码", new NSloginSecureTextField(),
                      "数字和字母组合，8-15位", parent) {}

}  // namespace kq
