#pragma once

#include "features/account/ui/JZVOutlinedField.h"

#include <QLabel>

namespace kq {

// An outlined field led by a centred caption: the SMS code (any characters) or a masked password.
class JZVCaptionField : public JZVOutlinedField {
public:
    QLabel* titleLabel() const { return static_cast<QLabel*>(leading()); }
    // Absent is ignored.
    void setTitle(const std::optional<QString>& title) override;

protected:
    JZVCaptionField(Metrics metrics, std::string_view caption, QLineEdit* input, std::string_view placeholder,
                    QWidget* parent);
};

// The SMS verification code.
class JZVVerifyCodeTextField : public JZVCaptionField {
public:
    explicit JZVVerifyCodeTextField(QWidget* parent = nullptr);
};

// A password, shown masked.
class JZVPasswordTextField : public JZVCaptionField {
public:
    explicit JZVPasswordTextField(QWidget* parent = nullptr);
};

}  // namespace kq
