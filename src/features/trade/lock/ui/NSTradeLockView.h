#pragma once

#include <QWidget>

#include <array>

class QLabel;

namespace kq {

class NSLabel;
class NSloginSecureTextField;
class XQButton;

// The lock screen's view: the broker's logo, the lock notice, the login-password field with its unlock
// button, and the broker's four contact lines along the bottom edge. Return in the field (or on the view)
// acts as the unlock button.
class NSTradeLockView : public QWidget {
public:
    explicit NSTradeLockView(QWidget* parent = nullptr);
    ~NSTradeLockView() override;

    QLabel* logoImageView() const { return m_logoImageView; }
    NSLabel* labelCompanyName() const { return m_labelCompanyName; }
    NSLabel* labeltips() const { return m_labeltips; }
    QLabel* passwordLabel() const { return m_passwordLabel; }
    NSloginSecureTextField* passwordTextField() const { return m_passwordTextField; }
    XQButton* tradeOKButton() const { return m_tradeOKButton; }
    // Contact pairs 1 to 4: caption and value labels.
    QLabel* captionLabel(size_t pair) const { return m_captions.at(pair); }
    QLabel* valueLabel(size_t pair) const { return m_values.at(pair); }

    void setBackgroundColor(const QColor& color);
    // Fills contact pair `pair` (0 to 3) and lays the row out again.
    void setContactPair(size_t pair, const QString& caption, const QString& value);

    // Sends the unlock button's action, exactly as a click does.
    void insertNewline();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutSubviews();

    QLabel* m_logoImageView = nullptr;
    NSLabel* m_labelCompanyName = nullptr;
    NSLabel* m_labeltips = nullptr;
    NSloginSecureTextField* m_passwordTextField = nullptr;
    QLabel* m_passwordLabel = nullptr;
    XQButton* m_tradeOKButton = nullptr;
    std::array<QLabel*, 4> m_captions{};
    std::array<QLabel*, 4> m_values{};
    QColor m_background;
};

}  // namespace kq
