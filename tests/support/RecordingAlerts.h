#pragma once

#include "foundation/AlertPresenter.h"

#include <string>
#include <vector>

namespace kq::test {

// An alert presenter that runs nothing: it keeps the text of every alert it is asked to show, in order, and
// answers with fixed buttons.
class RecordingAlerts : public AlertPresenter {
public:
    struct Answers {
        int alert = 0;  // what runAlertWithTitle answers
        int modal = 0;  // what runModal answers
        // A modal alert without informative text is kept by its message text (else by its empty text).
        bool modalFallsBackToMessage = false;
        bool keepsErrors = true;  // showError's text is kept too
    };
    // The answers of the trade-login panels' tests: the first button of an alert, errors not kept.
    static constexpr Answers kPanelAnswers{1, 0, true, false};

    RecordingAlerts() = default;
    explicit RecordingAlerts(Answers answers) : m_answers(answers) {}

    int attachedScreenCount() override { return 1; }
    double mainScreenVisibleWidth() override { return 1440; }
    TextSize sizeOfText(std::string_view, double, TextSize, double) override { return {200, 20}; }
    int runAlertWithTitle(const std::string&, const std::string& content, const std::optional<std::string>&,
                          const std::optional<std::string>&) override {
        texts.push_back(content);
        return m_answers.alert;
    }
    int runModal(const Alert& alert) override {
        texts.push_back(m_answers.modalFallsBackToMessage && alert.informativeText.empty()
                            ? alert.messageText
                            : alert.informativeText);
        return m_answers.modal;
    }
    void beginSheet(void*, const Alert&, std::function<void(int)>) override {}
    void showError(const std::string& text, const std::string&) override {
        if (m_answers.keepsErrors) {
            texts.push_back(text);
        }
    }

    std::vector<std::string> texts;

private:
    Answers m_answers;
};

}  // namespace kq::test
