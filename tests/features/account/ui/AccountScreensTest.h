#pragma once

#include "ScreenTest.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppUser.h"
#include "http/RequestManager.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "platform/HttpClient.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {

// Return and the keypad's Enter pressed in each of `window`'s visible fields, or at its focus where it has
// none: the titles of the push buttons they pressed.
inline QStringList buttonsPressedByReturn(QWidget* window) {
    QStringList pressed;
    QObject guard;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        QObject::connect(button, &QPushButton::pressed, &guard,
                         [&pressed, button] { pressed << button->text(); });
    }
    // A button with a menu opens it and waits there: the menu is shut again at once.
    QTimer shutter;
    QObject::connect(&shutter, &QTimer::timeout, &guard, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    shutter.start(10);
    std::vector<QWidget*> targets;
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        if (field->isVisible()) targets.push_back(field);
    if (targets.empty()) targets.push_back(window->focusWidget() ? window->focusWidget() : window);
    for (QWidget* target : targets) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            target->setFocus();
            QTest::keyClick(target, key);
            QApplication::processEvents();
        }
    }
    return pressed;
}

// Answers every question with `confirm` and writes down what was asked.
class AnsweringAlerts : public AlertPresenter {
public:
    int attachedScreenCount() override { return 1; }
    double mainScreenVisibleWidth() override { return 1440; }
    TextSize sizeOfText(std::string_view, double, TextSize, double) override { return {200, 20}; }
    int runAlertWithTitle(const std::string&, const std::string& content, const std::optional<std::string>&,
                          const std::optional<std::string>& okButton) override {
        texts.push_back(content);
        okCaptions.push_back(okButton);
        return confirm ? 1 : 0;
    }
    int runModal(const Alert& alert) override {
        texts.push_back(alert.informativeText);
        return confirm ? 0 : 1;
    }
    void beginSheet(void*, const Alert&, std::function<void(int)>) override {}
    void showError(const std::string& text, const std::string&) override { texts.push_back(text); }
    std::vector<std::string> texts;
    // The OK caption of each panel alert (none: the panel's own, "确认").
    std::vector<std::optional<std::string>> okCaptions;
    bool confirm = true;
};

// The texts of the error prompts on screen now.
inline std::vector<QString> promptsShown() {
    std::vector<QString> texts;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* prompt = dynamic_cast<XQPromptView*>(widget); prompt && prompt->isVisible())
            texts.push_back(prompt->contentTextField()->text());
    }
    return texts;
}

// A prompt with that text was made and not yet removed, seen or not.
inline bool promptMade(const QString& text) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* prompt = dynamic_cast<XQPromptView*>(widget);
        if (prompt && prompt->contentTextField()->text() == text) return true;
    }
    return false;
}

inline bool promptShown(const QString& text) {
    for (const QString& shown : promptsShown()) {
        if (shown == text) return true;
    }
    return false;
}

// The local market's API on loopback and a signed-in demo user of the public edition.
class AccountScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        std::string error;
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_api->caCertFile().string());
        ResponseServersDomain::Hosts hosts;
        const std::string base = m_api->baseUrl();
        hosts.mainApiHost = base.substr(base.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        m_alerts = std::make_shared<AnsweringAlerts>();
        AlertPresenter::setShared(m_alerts);
        AppUser& user = AppUser::defaultUser();
        user.setUid("demo");
        user.setLedrinox(true);
    }
    void TearDown() override {
        XQPromptView::dismissAll();
        AlertPresenter::setShared(nullptr);
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        ResponseServersDomain::setHosts({});
        RequestManager::setJpegEncoder(nullptr);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    localmarket::AccountSettingsDesk& desk() { return m_api->accountSettingsDesk(); }

    std::unique_ptr<localmarket::LocalApiServer> m_api;
    std::shared_ptr<AnsweringAlerts> m_alerts;
    std::string m_previousCaFile;
};

}  // namespace kq::test
