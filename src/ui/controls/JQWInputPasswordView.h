#pragma once

#include <QWidget>

class QLabel;

namespace kq {

class NSloginSecureTextField;

// One password input of the password forms: a title above a borderless secure field with a rule under it,
// grey while the field has the focus. It enforces no length or character rule: only the back office can
// refuse a password.
class JQWInputPasswordView : public QWidget {
public:
    explicit JQWInputPasswordView(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setPlaceholdString(const QString& placeholder);
    QString stringValue() const;
    NSloginSecureTextField* textField() const { return m_textField; }
    QLabel* titleLabel() const { return m_titleLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_titleLabel = nullptr;
    NSloginSecureTextField* m_textField = nullptr;
};

}  // namespace kq
