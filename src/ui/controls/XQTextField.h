#pragma once

#include "ui/controls/XQTextFieldCell.h"

#include <QLineEdit>

#include <memory>
#include <optional>
#include <string_view>

namespace kq {

class XQTextField;

// Hears every change the user makes to the field's text.
class XQTextFieldNotifyingDelegate {
public:
    virtual ~XQTextFieldNotifyingDelegate() = default;
    virtual void textFieldDidChange(XQTextField*) {}
};

// The themed entry field: its cell paints the rounded fill and outline, the caret takes `pointColor` when
// set, selected text takes the editor colours, and a delegate hears every edit. Main thread only.
class XQTextField : public QLineEdit {
public:
    static constexpr std::string_view kTextColorKey = "g-appColor";
    static constexpr std::string_view kFillColorKey = "specialty-searchStock";
    static constexpr double kFontSize = 13;
    static constexpr double kBorderRadius = 3;
    // The value keeps this far from the outline on the left and right.
    static constexpr int kTextInset = 2;

    explicit XQTextField(QWidget* parent = nullptr);

    // The standard themed entry, in the skin's colours of now.
    static std::unique_ptr<XQTextField> textField();

    XQTextFieldCell& textCell() { return m_cell; }
    const XQTextFieldCell& textCell() const { return m_cell; }

    void setPointColor(const QColor& color) { m_pointColor = color; }
    const QColor& pointColor() const { return m_pointColor; }
    // Not owned; it must outlive the field or be cleared first.
    void setXQdelegate(XQTextFieldNotifyingDelegate* delegate) { m_XQdelegate = delegate; }

    // Each passes the value to the cell and redraws.
    void setVerticalAlignment(int64_t alignment);
    void setBorderWidth(double width);
    void setBorderColor(const QColor& color);
    void setBorderRadius(double radius);
    void setFillColor(const QColor& color);
    void setFillGradient(const std::optional<QLinearGradient>& gradient);
    void setEditorTextColor(const QColor& color);
    void setEditorTextBKColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void applyEditorColors();

    XQTextFieldCell m_cell;
    QColor m_pointColor;
    XQTextFieldNotifyingDelegate* m_XQdelegate = nullptr;
};

}  // namespace kq
