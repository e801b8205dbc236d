#pragma once

#include "foundation/AlertPresenter.h"

#include <chrono>
#include <memory>

class QMessageBox;
class QWidget;

namespace kq {

// The screen side of the standard alerts: QMessageBox for the platform's alert, JZVConfirmView for the
// application's own, text measuring for the choice between them. Main thread.
class QtAlertPresenter : public AlertPresenter {
public:
    // How long a transient error prompt stays.
    static constexpr std::chrono::milliseconds kErrorPromptDuration{3000};

    // Makes a presenter the one the core's alerts use. Call once the QApplication exists.
    static void install();

    // A message box for the alert: buttons in the alert's order (the first the default, the last the one
    // Escape presses), the icon's image when there is one.
    static std::unique_ptr<QMessageBox> messageBoxForAlert(const Alert& alert, QWidget* parent);
    // The index of the alert's button that closed the box; -1 for none.
    static int pressedButtonIndex(const QMessageBox& box);

    int attachedScreenCount() override;
    double mainScreenVisibleWidth() override;
    TextSize sizeOfText(std::string_view text, double fontSize, TextSize bound, double lineSpace) override;
    int runAlertWithTitle(const std::string& title, const std::string& content,
                          const std::optional<std::string>& cancelButton,
                          const std::optional<std::string>& okButton) override;
    int runCautiousAlertWithTitle(const std::string& title, const std::string& content,
                                  const std::string& cancelButton, const std::string& okButton) override;
    int runModal(const Alert& alert) override;
    void beginSheet(void* window, const Alert& alert, std::function<void(int buttonIndex)> done) override;
    void showError(const std::string& text, const std::string& title) override;
};

}  // namespace kq
