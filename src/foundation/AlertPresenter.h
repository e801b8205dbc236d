#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// What the core's alert operations (Tools) need from the screen side: modal messages and questions, the
// application's own confirmation panel, and the screen facts the choice between them depends on. The Qt side
// installs its implementation once at start-up; until then Tools logs each alert and gives the default
// answer.
//
// Every operation is called on the main thread only.
class AlertPresenter {
public:
    struct TextSize {
        double width = 0;
        double height = 0;
    };

    enum class Style { Warning, Informational };

    // A standard alert as the platform shows it.
    struct Alert {
        std::string messageText;           // the headline
        std::string informativeText;       // below it
        std::vector<std::string> buttons;  // in the caller's order; the first is the default button
        std::optional<std::string> icon;   // image name; the platform's own icon when absent
        Style style = Style::Warning;
    };

    virtual ~AlertPresenter() = default;

    // Screens attached now.
    virtual int attachedScreenCount() = 0;
    // Width of the main screen's visible area in points; 0 when there is no main screen.
    virtual double mainScreenVisibleWidth() = 0;
    // Wrapped size of `text` in the system font of `fontSize` points laid out within `bound`.
    virtual TextSize sizeOfText(std::string_view text, double fontSize, TextSize bound, double lineSpace) = 0;

    // The application's own confirmation panel, run modally: 1 when OK (or Return) closed it, 0 for cancel,
    // Escape or the close control. Without a cancel caption it is a one-button alert; a caption given
    // replaces the button's own.
    virtual int runAlertWithTitle(const std::string& title, const std::string& content,
                                  const std::optional<std::string>& cancelButton,
                                  const std::optional<std::string>& okButton) = 0;
    // The same panel for a question whose OK does what cannot be undone: Return and Enter answer cancel, only
    // OK itself says yes.
    virtual int runCautiousAlertWithTitle(const std::string& title, const std::string& content,
                                          const std::string& cancelButton, const std::string& okButton) {
        return runAlertWithTitle(title, content, cancelButton, okButton);
    }
    // The standard alert, run modally; the index of the button that closed it, -1 for none.
    virtual int runModal(const Alert& alert) = 0;
    // The standard alert as a sheet on `window` (the screen side's own window object, opaque here). Returns
    // at once; `done` gets the index of the pressed button later, on the main thread.
    virtual void beginSheet(void* window, const Alert& alert, std::function<void(int buttonIndex)> done) = 0;
    // A transient error prompt over the main or log-in window.
    virtual void showError(const std::string& text, const std::string& title) = 0;

    // The presenter in use; null until the screen side installs one. A null `presenter` uninstalls.
    static std::shared_ptr<AlertPresenter> shared();
    static void setShared(std::shared_ptr<AlertPresenter> presenter);
};

}  // namespace kq
