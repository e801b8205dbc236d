#pragma once

#include <QWidget>

#include <optional>
#include <string>

class QLabel;

namespace kq {

class AppSetting;
class JQWPopUpButton;
class JZVVerifyCodeButtonView;
class NSLoginTextField;
struct JQWContentTableViewModel;

// The look of the JQW input rows: a 60-point title on the left, the field 4 points right of it, and a rule
// one point high along the bottom that is grey while the field is being edited. The row passes nothing on:
// owners listen to textField() themselves.
class JQWInputRow : public QWidget {
public:
    static constexpr int kTitleWidth = 60;

    QLabel* titleLabel() const { return m_titleLabel; }
    NSLoginTextField* textField() const { return m_textField; }
    QString stringValue() const;
    // None leaves the text, "" clears it.
    void setStringValue(const std::optional<QString>& value);
    void setPlaceholdString(const QString& placeholder);
    void setTitle(const std::optional<QString>& title);
    bool firstResponder() const { return m_firstResponder; }

protected:
    JQWInputRow(const QString& title, const QString& placeholder, bool digitsOnly, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void layoutSubViews();

    QLabel* m_titleLabel = nullptr;
    NSLoginTextField* m_textField = nullptr;
    bool m_firstResponder = false;
};

// The SMS verification code: digits only.
class JQWInputView : public JQWInputRow {
public:
    explicit JQWInputView(QWidget* parent = nullptr);
};

// A password, masked, with the row look of the JQW forms (the change-password form's password input keeps
// its own layout, title above the field).
class JQWInputPasswordRow : public JQWInputRow {
public:
    explicit JQWInputPasswordRow(QWidget* parent = nullptr);
};

// The market-data account of the market-data-only login.
class JQWInputVEZAccountTextView : public JQWInputRow {
public:
    explicit JQWInputVEZAccountTextView(QWidget* parent = nullptr);
};

// The phone-number row: the area-code picker where the other rows have their title, the digits-only number
// and the get-code button at the right end.
class JQWInputPhoneNumTextView : public JQWInputRow {
public:
    static constexpr int kPickerWidth = 66;
    static constexpr int kFieldLeft = 64;
    static constexpr int kButtonWidth = 90;
    static constexpr int kButtonHeight = 20;

    // The picker's list takes the skin of `setting`, which outlives the row.
    explicit JQWInputPhoneNumTextView(const AppSetting& setting, QWidget* parent = nullptr);

    JQWPopUpButton* popUpButton() const { return m_popUpButton; }
    JZVVerifyCodeButtonView* verifyCodeButton() const { return m_verifyCodeButton; }
    // The chosen row of the picker; none while it has no list.
    const JQWContentTableViewModel* currentRegionModel() const;
    // Its dialling code as the list holds it, without "+".
    std::optional<std::string> currentRegionCode() const;

protected:
    void layoutSubViews() override;

private:
    JQWPopUpButton* m_popUpButton = nullptr;
    JZVVerifyCodeButtonView* m_verifyCodeButton = nullptr;
};

}  // namespace kq
