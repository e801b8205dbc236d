#pragma once

#include "ui/controls/MyNSTextFieldDelegate.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>
#include <string_view>

class QLineEdit;

namespace kq {

// The boxed entry field of the forms: a borderless inner field (a login field unless another is given)
// over a background, in a rounded outline that turns blue while the field is edited; disabled, the box takes
// a theme colour of its own. Text and enabled state pass through to the inner field. Main thread only.
class NSBackgroundTextField : public QWidget, private MyNSTextFieldDelegate {
public:
    static constexpr std::string_view kDisabledBackgroundKey = "g-enabled-background";
    static constexpr std::string_view kOutlineKey = "g-seperator";
    static inline const QColor kEditingOutline{48, 143, 255};

    // A new login field that draws no background, no frame and no focus ring.
    static std::unique_ptr<QLineEdit> newTextField();

    explicit NSBackgroundTextField(QWidget* parent = nullptr);
    NSBackgroundTextField(std::unique_ptr<QLineEdit> field, QWidget* parent = nullptr);

    QLineEdit* textField() const { return m_textField; }
    // Store only: the owner redraws a visible control.
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    const QColor& backgroundColor() const { return m_backgroundColor; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    double cornerRadius() const { return m_cornerRadius; }
    // Passes to the inner field and redraws.
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    void setStringValue(const QString& value);
    QString stringValue() const;

    // The inner field is being edited and the control is enabled.
    bool isEditing() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool textFieldDidBecomeFirstResponder(QLineEdit* field) override;
    bool textFieldDidResignFirstResponder(QLineEdit* field) override;
    void layoutSubViews();

    QLineEdit* m_textField = nullptr;
    QColor m_backgroundColor;
    bool m_enabled = true;
    double m_cornerRadius = 0;
};

}  // namespace kq
