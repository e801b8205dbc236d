/*
 * Raises the terminal's alerts through the shared presenter and checks which dialog comes up, how
 * it is worded and what answer comes back. The fixture installs the presenter for the length of a
 * test. A blocking alert is answered by a timer armed beforehand: whenModal starts poll, which
 * runs in the dialog's own event loop and hands the dialog to the test's action. The sheet on a
 * window and the error prompt return at once instead, so their tests look the box up and act on it
 * directly. The remaining tests read sizes, titles and measures without running a dialog.
 */
#include "ui/QtAlertPresenter.h"

#include "foundation/Tools.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/XQButton.h"
#include "ui/TextMeasure.h"
#include "ScreenTest.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace kq {
namespace {

const std::string kLongMessage(160, 'x');  // beyond the application panel's 140 units

class AlertPresenterTest : public test::ScreenTest {
protected:
    // The presenter is installed after the base set-up and cleared before the base tear-down, so
    // it is shared only while the screen fixture is up.
    void SetUp() override {
        ScreenTest::SetUp();
        QtAlertPresenter::install();
    }
    void TearDown() override {
        AlertPresenter::setShared(nullptr);
        ScreenTest::TearDown();
    }

    // Once a modal dialog is up (within 30 s), hands it to `act`; `seen` records what was found.
    void whenModal(std::function<void(QWidget*)> act) {
        // Fixed once and passed along, so that re-arming the timer does not extend the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        poll(std::move(act), deadline);
    }

    // Looks every 10 ms by re-arming a single-shot timer, so `act` runs at most once. The lambda
    // is mutable because it moves `act` on into the next round. Past the deadline it stops without
    // calling `act`.
    void poll(std::function<void(QWidget*)> act, std::chrono::steady_clock::time_point deadline) {
        QTimer::singleShot(10, [this, act = std::move(act), deadline]() mutable {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                act(modal);
            } else if (std::chrono::steady_clock::now() < deadline) {
                poll(std::move(act), deadline);
            }
        });
    }

    // Matches the whole text, so a title has to be given exactly as the button shows it; null when
    // no button has it.
    static QAbstractButton* buttonTitled(QWidget* dialog, const QString& text) {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->text() == text) {
                return button;
            }
        }
        return nullptr;
    }
};

TEST_F(AlertPresenterTest, OwnPanelSizesAndButtons) {
    EXPECT_EQ(JZVConfirmView::panelHeightForLength(19), 140);
    EXPECT_EQ(JZVConfirmView::panelHeightForLength(20), 180);
    // The view is never shown, so isVisible() would be false for both buttons; isVisibleTo tells
    // whether the button would appear along with its parent.
    const JZVConfirmView alert(QRect(0, 0, 300, 140), true);
    EXPECT_FALSE(alert.cancelButton()->isVisibleTo(&alert));
    EXPECT_EQ(alert.OKButton()->text(), "Confirm");  // the localized "确认"
    const JZVConfirmView confirm(QRect(0, 0, 300, 180));
    EXPECT_TRUE(confirm.cancelButton()->isVisibleTo(&confirm));
    EXPECT_EQ(confirm.cancelButton()->text(), "Cancel");
}

TEST_F(AlertPresenterTest, ShortQuestionRunsTheOwnPanel) {
    struct Case {
        std::function<void(QWidget*)> act;
        int answer;
        const char* what;
    };
    // Only the OK button and Return give 1; cancelling, Escape and closing the window all give 0.
    // The cancel title is passed as nullopt below, yet the button is found as "Cancel".
    const std::vector<Case> cases{
        {[](QWidget* w) { buttonTitled(w, "Buy")->click(); }, 1, "OK"},
        {[](QWidget* w) { buttonTitled(w, "Cancel")->click(); }, 0, "cancel"},
        {[](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, 1, "Return"},
        {[](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, 0, "Escape"},
        {[](QWidget* w) { w->close(); }, 0, "close control"},
    };
    for (const Case& c : cases) {
        bool panel = false;
        // Armed before the alert, because the call below does not return until the dialog is
        // answered. Looking for the view inside the dialog proves that the short text took the own
        // panel, since a message box could give the same answers.
        whenModal([&](QWidget* w) {
            panel = w->findChild<JZVConfirmView*>() != nullptr;
            c.act(w);
        });
        EXPECT_EQ(Tools::showAlertWithWarnMsg("Place the order?", "Confirm", "Buy", std::nullopt), c.answer)
            << c.what;
        EXPECT_TRUE(panel) << c.what;
    }
}

TEST_F(AlertPresenterTest, LongQuestionRunsTheStandardAlertWithButtonsInOrder) {
    QString headline;
    QString informative;
    QString defaultButton;
    // The texts are copied while the box is up and compared after the call has returned.
    whenModal([&](QWidget* w) {
        auto* box = dynamic_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        headline = box->text();
        informative = box->informativeText();
        defaultButton = box->defaultButton()->text();
        buttonTitled(box, "OK")->click();
    });
    // Without titles the buttons are "OK" and "Cancel"; the title becomes the box's text and the
    // long message its informative text.
    EXPECT_EQ(Tools::showAlertWithWarnMsg(kLongMessage, "Risk", std::nullopt, std::nullopt), 1);
    EXPECT_EQ(headline, "Risk");
    EXPECT_EQ(informative.toStdString(), kLongMessage);
    EXPECT_EQ(defaultButton, "OK");

    whenModal([&](QWidget* w) { buttonTitled(w, "Cancel")->click(); });
    EXPECT_EQ(Tools::showAlertWithWarnMsg(kLongMessage, "Risk", std::nullopt, std::nullopt), 0);
    whenModal([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(Tools::showAlertWithWarnMsg(kLongMessage, "Risk", "Sell", "Keep"), 0);

    // Starts at 0, so the check for a single button also fails if the dialog never came up.
    int buttons = 0;
    whenModal([&](QWidget* w) {
        buttons = static_cast<int>(dynamic_cast<QMessageBox*>(w)->buttons().size());
        buttonTitled(w, "Noted")->click();
    });
    Tools::showAlertWithErrorMsg(kLongMessage, "Notice", "Noted");
    EXPECT_EQ(buttons, 1);
}

TEST_F(AlertPresenterTest, SheetOnAWindowAnswersLater) {
    QWidget window;
    window.resize(400, 300);
    window.show();
    std::vector<int> responses;
    // Returns with the sheet still open, and the answer comes through the callback. Here the box's
    // main text is the question, not the title "Details", and the answers are the
    // kAlert…ButtonReturn constants rather than 1 and 0.
    Tools::showConfirmForWindow(&window, "Details", "Log out?", "Log out", "Stay",
                                [&](int response) { responses.push_back(response); });
    QMessageBox* sheet = window.findChild<QMessageBox*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->text(), "Log out?");
    EXPECT_EQ(sheet->icon(), QMessageBox::Information);
    EXPECT_TRUE(responses.empty());
    buttonTitled(sheet, "Stay")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !responses.empty(); }, 30000));
    // Comparing the whole vector also shows that the callback has run just once.
    EXPECT_EQ(responses, std::vector<int>{Tools::kAlertSecondButtonReturn});

    Tools::showConfirmForWindow(&window, "", "Again?", "Yes", "No",
                                [&](int response) { responses.push_back(response); });
    // The first sheet may still be among the window's children, so the new one is picked by its
    // text.
    QMessageBox* again = nullptr;
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
        again = box->text() == "Again?" ? box : again;
    }
    ASSERT_NE(again, nullptr);
    buttonTitled(again, "Yes")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return responses.size() == 2; }, 30000));
    EXPECT_EQ(responses.back(), Tools::kAlertFirstButtonReturn);
}

TEST_F(AlertPresenterTest, MeasuresWithTheTextMeasure) {
    QtAlertPresenter presenter;
    // The sizes are compared exactly, so the presenter has to pass on the measured width and
    // height without rounding.
    const auto size = presenter.sizeOfText("Order sent", 13, {268, 1000}, 1);
    const QSizeF expected =
        TextMeasure::sizeOfFontSize(QStringLiteral("Order sent"), 13, QSizeF(268, 1000), 1);
    EXPECT_EQ(size.width, expected.width());
    EXPECT_EQ(size.height, expected.height());
    EXPECT_EQ(presenter.attachedScreenCount(), static_cast<int>(QGuiApplication::screens().size()));
    EXPECT_GT(presenter.mainScreenVisibleWidth(), 0);
}

TEST_F(AlertPresenterTest, ErrorPromptIsTransientAndNotModal) {
    QtAlertPresenter presenter;
    presenter.showError("Network unavailable", "Error");
    QMessageBox* prompt = nullptr;
    // The prompt has no parent window to search, so it is looked for among the visible top-level
    // widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = dynamic_cast<QMessageBox*>(w);
            box && box->isVisible() && box->text() == "Network unavailable") {
            prompt = box;
        }
    }
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->isModal());
    EXPECT_TRUE(prompt->testAttribute(Qt::WA_DeleteOnClose));
    // Closing also deletes the box, so the test neither deletes it nor touches it afterwards.
    prompt->close();
}

}  // namespace
}  // namespace kq
