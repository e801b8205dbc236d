#pragma once

#include "features/account/ui/JZVOutlinedField.h"

#include <QStringList>

namespace kq {

class JZVPopUpButton;

// The phone number with its area-code pop-up ("中国+86", "香港+852"); only digits can be typed or pasted.
class JZVPhoneNumberTextField : public JZVOutlinedField {
public:
    explicit JZVPhoneNumberTextField(QWidget* parent = nullptr);

    JZVPopUpButton* popUpButton() const;
    // Appends the titles; one already present moves to the end rather than doubling.
    void addItemsWithTitles(const QStringList& titles);
    // 0 for the mainland code, 1 for Hong Kong, -1 when nothing is chosen.
    int64_t selectedIndex() const;
    // The field has no caption.
    void setTitle(const std::optional<QString>&) override {}
};

}  // namespace kq
