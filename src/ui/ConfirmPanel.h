#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;

namespace kq {

// The application's own confirmation panel: a small modal panel with a title, the message and an OK button,
// and a cancel button when a caption for it is given.
class ConfirmPanel : public QDialog {
public:
    static constexpr int kWidth = 300;
    static constexpr int kShortHeight = 140;
    static constexpr int kTallHeight = 180;
    // Messages shorter than this (UTF-16 units) get the short panel.
    static constexpr int kShortContentLength = 20;
    static constexpr std::string_view kOkKey = "确定";

    // Runs the panel modally: 1 when OK (or Return) closed it, 0 for cancel, Escape or the close control. An
    // absent OK caption keeps the panel's own.
    static int runAlertWithTitle(const QString& title, const QString& content,
                                 const std::optional<QString>& cancelButton,
                                 const std::optional<QString>& okButton);

    ConfirmPanel(const QString& title, const QString& content, const std::optional<QString>& cancelButton,
                 const std::optional<QString>& okButton, QWidget* parent = nullptr);

    QPushButton* okButton() const { return m_ok; }
    // Null for a one-button panel.
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLabel* m_title = nullptr;
    QLabel* m_content = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kq
