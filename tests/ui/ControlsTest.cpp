/*
 * Checks buttons, prompts, confirmation panels, suggestion windows, lines and percentage bars.
 * ControlsTest gives OwnerTimers a manual clock, so a prompt's lifetime passes only when a test
 * advances it. ConfirmPanelModalTest removes that clock, because a modal run blocks its caller and
 * has to be answered by real timers set beforehand. Drawing is judged by rendering a widget to an
 * image and comparing single pixels, with a tolerance where colours are blended or edges are soft.
 * The clock and the prompt host are shared by the whole process, so they are taken back when a
 * test is done.
 */
#include "ScreenTest.h"

#include "platform/ManualClock.h"
#include "ui/Fonts.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/KQGradientLineView.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQPercent_qualifiedWidth_View.h"
#include "ui/controls/KQPercent_view.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <chrono>
#include <vector>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace kq {
namespace {

// Runs each test on its own clock, which stands still until the test moves it.
class ControlsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
    }
    void TearDown() override {
        // The clock is taken away before the base class tears down, the reverse of the order in
        // SetUp.
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // grab() paints a widget that was never shown, so drawing can be checked without opening a
    // window.
    static QImage render(QWidget& widget) { return widget.grab().toImage(); }

    // The framework builds a new fixture for each test, so no time carries over from one test to
    // the next.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

// --- Button

const QColor kLightFill{240, 240, 240};

TEST_F(ControlsTest, ButtonStatesByPixel) {
    auto button = XQButton::highlightButtonWithTitle(std::nullopt, kLightFill, std::nullopt);
    button->resize(80, 30);
    // One point lies within the fill; the other is on the leftmost column at half height, where
    // the outline runs clear of the corners.
    const QPoint inside(40, 8);
    const QPoint edge(0, 15);

    QImage image = render(*button);
    EXPECT_TRUE(sameRgb(image.pixelColor(inside), kLightFill));
    EXPECT_TRUE(sameRgb(image.pixelColor(edge), skinColor("g-seperator", 0), 2));  // outline on a light fill

    button->setDown(true);
    image = render(*button);
    const QColor pressed = ThemeColors::darkenColorByValue(kLightFill, 0.12f);
    EXPECT_TRUE(sameRgb(image.pixelColor(inside), pressed, 1));
    EXPECT_TRUE(sameRgb(image.pixelColor(edge), pressed, 1));  // no outline while pressed
    button->setDown(false);

    button->setEnabled(false);
    image = render(*button);
    const QColor veil = XQButtonCell::kDisabledVeil;
    // The veil covers the fill at 65 percent and leaves 35 percent of it: a channel of 240 keeps
    // 84 and gains 0.65 of the veil's. The edge is expected in the same blend as the inside, so no
    // outline shows on a disabled button.
    const QColor veiled(qRound(kLightFill.red() * 0.35 + veil.red() * 0.65),
                        qRound(kLightFill.green() * 0.35 + veil.green() * 0.65),
                        qRound(kLightFill.blue() * 0.35 + veil.blue() * 0.65));
    EXPECT_TRUE(sameRgb(image.pixelColor(inside), veiled, 2));
    EXPECT_TRUE(sameRgb(image.pixelColor(edge), veiled, 2));
    button->setEnabled(true);

    const QColor selected(30, 60, 200);
    button->setSelectedBackgroundColor(selected);
    button->setSelected(true);
    image = render(*button);
    EXPECT_TRUE(sameRgb(image.pixelColor(inside), selected));
    // The outline is judged on the normal fill, which is light.
    EXPECT_TRUE(sameRgb(image.pixelColor(edge), skinColor("g-seperator", 0), 2));
}

TEST_F(ControlsTest, ButtonHoverSwapsFillOrImage) {
    const QColor dark(40, 60, 80);
    auto button = XQButton::highlightButtonWithTitle(std::nullopt, dark, std::nullopt);
    // The hover fill is worked out from the normal one, here 0.02 lighter for a dark colour.
    EXPECT_EQ(button->trackingBackgroundColor(), ThemeColors::lightenColorByValue(dark, 0.02f));
    // Enter and leave are sent by hand, so where the real cursor stands does not matter.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(button.get(), &enter);
    EXPECT_EQ(button->cell().backgroundColor, button->trackingBackgroundColor());
    button->setEnabled(false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button.get(), &leave);  // ignored while disabled: the hover fill stays
    EXPECT_EQ(button->cell().backgroundColor, button->trackingBackgroundColor());
    button->setEnabled(true);
    // Only a leave that arrives while the button is enabled brings the normal fill back.
    QApplication::sendEvent(button.get(), &leave);
    EXPECT_EQ(button->cell().backgroundColor, dark);

    QImage normal(4, 4, QImage::Format_ARGB32);
    normal.fill(Qt::red);
    QImage tracking(4, 4, QImage::Format_ARGB32);
    tracking.fill(Qt::blue);
    // A button made of two images swaps the image on hover, where one with a title swaps the fill.
    auto imageButton = XQButton::highlightButtonWithImage(normal, tracking);
    QApplication::sendEvent(imageButton.get(), &enter);
    EXPECT_EQ(imageButton->image(), tracking);
    QApplication::sendEvent(imageButton.get(), &leave);
    EXPECT_EQ(imageButton->image(), normal);

    // Without a normal fill there is nothing to derive the hover fill from, so both turn into
    // invalid colours.
    button->updateNormalBackgroundColor(std::nullopt);
    EXPECT_FALSE(button->backgroundColor().isValid());
    EXPECT_FALSE(button->trackingBackgroundColor().isValid());
}

TEST_F(ControlsTest, ButtonTitlesAndRedDot) {
    auto button = XQButton::highlightButtonWithTitle(QStringLiteral("OK"), std::nullopt, std::nullopt);
    EXPECT_TRUE(button->attributedTitle().isEmpty());  // no attributes: no title
    button->updateAttributedTitle(QStringLiteral("Again"), std::nullopt);
    EXPECT_TRUE(button->attributedTitle().isEmpty());
    button->updateAttributedTitle(QStringLiteral("Go"),
                                  TextAttributes{Fonts::systemFontOfSize(14), QColor(Qt::blue)});
    EXPECT_EQ(button->attributedTitle().string(), "Go");
    button->updateAttributedTitle(QStringLiteral("Stop"), std::nullopt);  // the stored attributes again
    EXPECT_EQ(button->attributedTitle().string(), "Stop");
    EXPECT_EQ(button->attributedTitle().attributesAt(0).foregroundColor, QColor(Qt::blue));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);

    button->resize(60, 24);
    button->setShowRed(true);  // title only: no dot
    QImage image = render(*button);
    // The pixel lies in the top right corner, where the image button further down shows its dot.
    // The tolerance makes this check stricter: even a colour near the dot's would fail it.
    EXPECT_FALSE(sameRgb(image.pixelColor(57, 2), XQButton::kRedDotColor, 10));
    QImage picture(10, 10, QImage::Format_ARGB32);
    // A transparent picture is enough, since the dot depends on there being an image and not on
    // what it shows.
    picture.fill(Qt::transparent);
    auto imageButton = XQButton::highlightButtonWithImage(picture);
    imageButton->resize(60, 24);
    imageButton->setShowRed(true);
    image = render(*imageButton);
    EXPECT_TRUE(sameRgb(image.pixelColor(57, 3), XQButton::kRedDotColor, 10));
}

TEST_F(ControlsTest, ToggleButtonClicksNeverChangeSelected) {
    auto button = XQButton::selectedButtonWithTitle(QStringLiteral("A"), QColor(10, 10, 10),
                                                    QColor(20, 20, 20), TextAttributes{}, QColor(Qt::white));
    button->resize(40, 20);
    int clicks = 0;
    button->addTarget([&] { ++clicks; });
    QTest::mouseClick(button.get(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // The click turns on Qt's checked state, while selected is a separate state that a click
    // leaves alone and the caller sets.
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(button->isSelected());
}

// --- Prompt

TEST_F(ControlsTest, PromptStaysByMessageLength) {
    struct Case {
        int length;
        int64_t seconds;
    };
    // The lengths stand on both sides of each step: up to 10 characters stay one second, 11 to 17
    // two, and 18 or more three. The 60 shows that a longer message adds nothing further.
    for (const Case& c : {Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{17, 2}, Case{18, 3}, Case{60, 3}}) {
        EXPECT_EQ(XQPromptView::durationForMessage(QString(c.length, 'x')), c.seconds) << c.length;
    }
}

TEST_F(ControlsTest, PromptBoxSizeByMessage) {
    // A short message gets exactly the width of 150, while its height depends on the font's line
    // and is therefore held to a range. Two hundred wide letters reach the size of 260 by 160.68.
    const QSizeF oneLine = XQPromptView::boxSizeForMessage(QStringLiteral("Saved"));
    EXPECT_EQ(oneLine.width(), 150);
    EXPECT_GT(oneLine.height(), 100);
    EXPECT_LT(oneLine.height(), 120);
    const QSizeF tall = XQPromptView::boxSizeForMessage(QString(200, 'w'));
    EXPECT_EQ(tall, QSizeF(260, 160.68));
}

TEST_F(ControlsTest, PromptShowsOverTheViewsWindowAndLeavesOnSchedule) {
    QWidget host;
    host.setGeometry(100, 100, 600, 400);
    host.show();
    XQPromptView::createViewWithString(QString(), &host, true);  // nothing for an empty message
    // Held by QPointer because a prompt may be deleted once its time is up. The pointer then reads
    // as null, which the checks below accept as no longer shown.
    QPointer<KQSuggestionWindow> first =
        XQPromptView::createViewWithString(QStringLiteral("Order sent"), &host, true);
    QPointer<KQSuggestionWindow> second =
        XQPromptView::createViewWithString(QStringLiteral("A rather longer failure"), &host, false);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isShown());
    EXPECT_TRUE(second->isShown());  // prompts overlap, never queue
    const QPoint centre = first->geometry().center();
    // One pixel of slack, since the centre of a rectangle is rounded to whole pixels.
    EXPECT_LE(std::abs(centre.x() - host.frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(centre.y() - host.frameGeometry().center().y()), 1);

    // "Order sent" has 10 characters and stays one second. The other message has 23 and stays
    // three, so it is still there now and gone after two seconds more.
    m_clock->advance(1s);
    EXPECT_FALSE(first && first->isShown());
    EXPECT_TRUE(second->isShown());
    m_clock->advance(2s);
    EXPECT_FALSE(second && second->isShown());
}

// The application as the prompt sees it: a main window whose activity the test sets.
class RecordingPromptHost : public PromptHost {
public:
    bool isMainWindowVisible() override { return mainVisible; }
    QWidget* mainWindowContentView() override { return &mainWindow; }
    QWidget* loginWindowContentView() override { return &loginWindow; }
    bool isMainWindowKey() override { return mainKey; }
    void deliverNotification(const QString& title, const QString& message) override {
        // Joined into one string, so a single comparison checks both parts and which of them is
        // the title.
        notifications.push_back(title + "|" + message);
    }

    // Tests write these two directly to move between the cases. They start as the plain one, a
    // main window that is visible and active.
    bool mainVisible = true;
    bool mainKey = true;
    QWidget mainWindow;
    QWidget loginWindow;
    std::vector<QString> notifications;
};

TEST_F(ControlsTest, TitledPromptsNotifyWhileTheMainWindowIsNotActive) {
    RecordingPromptHost host;
    host.mainWindow.setGeometry(0, 0, 800, 600);
    // The two windows stand apart, the main one ending at 800 and this one starting at 900, so the
    // centre of a prompt tells which of them it belongs to.
    host.loginWindow.setGeometry(900, 0, 300, 400);
    host.mainWindow.show();
    host.loginWindow.show();
    XQPromptView::setHost(&host);

    XQPromptView::showSuccess(QStringLiteral("Done"), QStringLiteral("Transfer"));
    EXPECT_TRUE(host.notifications.empty());
    // showSuccess and showError are called without getting a window back, so prompts are found
    // among the application's top-level widgets. One that has closed may still be listed until it
    // is deleted, hence the test of isShown().
    auto shown = [] {
        std::vector<KQSuggestionWindow*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<KQSuggestionWindow*>(widget);
            if (window && window->isShown()) {
                windows.push_back(window);
            }
        }
        return windows;
    };
    ASSERT_EQ(shown().size(), 1u);
    auto* prompt = shown().front()->findChild<XQPromptView*>();
    ASSERT_NE(prompt, nullptr);
    // A titled prompt joins title and message with a full-width comma, the title first.
    EXPECT_EQ(prompt->contentTextField()->text(), QStringLiteral("Transfer，Done"));
    // Three seconds is the longest a prompt stays, so this covers a message of any length.
    m_clock->advance(3s);
    EXPECT_TRUE(shown().empty());

    host.mainKey = false;
    XQPromptView::showError(QStringLiteral("Failed"), QStringLiteral("Transfer"));
    // The notification replaces the prompt: it is delivered once and no window opens.
    EXPECT_EQ(host.notifications, (std::vector<QString>{QStringLiteral("Transfer|Failed")}));
    EXPECT_TRUE(shown().empty());

    // With the main window hidden the untitled prompt shows over the log-in window.
    host.mainVisible = false;
    XQPromptView::showError(QStringLiteral("Wrong password"));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(host.loginWindow.frameGeometry().contains(shown().front()->geometry().center()));
    // The host lives on this test's stack, so it is unset before it goes. The clock then runs the
    // last prompt out, which keeps its window from reaching the next test.
    XQPromptView::setHost(nullptr);
    m_clock->advance(3s);
}

// --- Confirmation panel

TEST_F(ControlsTest, ConfirmPanelHeightAndFontByMessageLength) {
    // A message of 20 characters is the first to get the taller panel.
    EXPECT_EQ(JZVConfirmView::panelHeightForLength(19), 140);
    EXPECT_EQ(JZVConfirmView::panelHeightForLength(20), 180);
    struct Case {
        int length;
        double size;
    };
    // The text shrinks as it grows longer: size 14 up to 89 characters, 13 from 90 to 114, 12 from
    // 115, 11 at 125 and still at 139, and 10 from 140.
    for (const Case& c : {Case{89, 14}, Case{90, 13}, Case{114, 13}, Case{115, 12}, Case{125, 11},
                          Case{139, 11}, Case{140, 10}}) {
        EXPECT_EQ(JZVConfirmView::contentFontSizeForLength(c.length), c.size) << c.length;
        JZVConfirmView view(QRect(0, 0, 300, 180));
        view.setContentString(QString(c.length, 'x'));
        // The font is read back from the label as well, so the rule is seen applied and not merely
        // computed.
        EXPECT_NEAR(Fonts::sizeOfFont(view.contentLabel()->font()), c.size, 0.01);
    }
}

// A message keeps an address in it on one line, as the panel's label lays it out; the text the panel answers
// is the message as given.
TEST_F(ControlsTest, ConfirmPanelNeverBreaksAnAddress) {
    // In rich text the angle brackets would be taken for a tag, yet contentString() has to give
    // them back unchanged. The Chinese message has no space before the address, so it offers no
    // ordinary place to break there.
    for (const QString& message :
         {QStringLiteral(
              "Cannot open this link, the form of <feedback>: https://127.0.0.1:38419/web/feedback.html"),
          QStringLiteral(
              "无法打开该链接（意见反馈表单 <feedback>）：https://127.0.0.1:38419/web/feedback.html")}) {
        SCOPED_TRACE(message.toStdString());
        JZVConfirmView view(QRect(0, 0, JZVConfirmView::kWidth, JZVConfirmView::panelHeightForLength(60)));
        view.setContentString(message);
        view.show();
        EXPECT_EQ(view.contentString(), message);
        const QLabel* label = view.contentLabel();
        // The wrapped text has to fit the height the label was given, or its last lines would be
        // cut off.
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
        // QLabel does not tell on which line a character falls. The same text is therefore laid
        // out again in a document with the label's font and width and no margin, and the document
        // is asked instead.
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        if (label->textFormat() == Qt::RichText) {
            document.setHtml(label->text());
        } else {
            document.setPlainText(label->text());
        }
        document.setTextWidth(label->width());
        (void)document.size();  // lays it out
        const QString shown = document.toPlainText();
        const QString address = QStringLiteral("https://127.0.0.1:38419/web/feedback.html");
        const int start = static_cast<int>(shown.indexOf(address));
        ASSERT_GE(start, 0);
        const QTextBlock block = document.findBlock(start);
        const QTextLayout* layout = block.layout();
        ASSERT_TRUE(layout);
        // The position of the last character itself, not the one after it. A layout counts
        // positions from the start of its block, which is why the block's position is subtracted
        // from both ends.
        const int end = start + static_cast<int>(address.size()) - 1;
        EXPECT_EQ(layout->lineForTextPosition(start - block.position()).lineNumber(),
                  layout->lineForTextPosition(end - block.position()).lineNumber());
    }
}

// An address too long for the line at the smallest size is shortened in its middle, still on one line.
TEST_F(ControlsTest, ConfirmPanelShortensAnAddressTooLongForItsLine) {
    const QString message = QStringLiteral(
        "无法打开该链接：https://127.0.0.1:38419/web/"
        "feedback.html?from=mode-bar&lang=en&user=demo&page=12345678");
    JZVConfirmView view(QRect(0, 0, JZVConfirmView::kWidth, JZVConfirmView::panelHeightForLength(60)));
    view.setContentString(message);
    view.show();
    // Only what the label shows is shortened; the message the panel answers stays whole.
    EXPECT_EQ(view.contentString(), message);
    const QLabel* label = view.contentLabel();
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    document.setTextWidth(label->width());
    (void)document.size();  // lays it out
    const QString shown = document.toPlainText();
    // The full address can no longer be searched for, so its start is found by the scheme. Nothing
    // follows it in the message, so it runs to the last character shown.
    const int start = static_cast<int>(shown.indexOf(QStringLiteral("https://")));
    ASSERT_GE(start, 0);
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    const QTextBlock block = document.findBlock(start);
    const int end = static_cast<int>(shown.size()) - 1;
    // Line numbers count within one block, so comparing them means something only if both ends lie
    // in the same one.
    ASSERT_EQ(document.findBlock(end), block);
    EXPECT_EQ(block.layout()->lineForTextPosition(start - block.position()).lineNumber(),
              block.layout()->lineForTextPosition(end - block.position()).lineNumber());
}

TEST_F(ControlsTest, ConfirmPanelFormsAndSeparators) {
    JZVConfirmView confirm(QRect(0, 0, 300, 140));
    confirm.show();
    EXPECT_TRUE(confirm.cancelButton()->isVisible());
    // The line is inset by 12 on each side, which leaves 300 - 24 = 276, and runs 8 above the
    // buttons.
    EXPECT_EQ(confirm.horizontalSeparator(), QRect(12, confirm.OKButton()->y() - 8, 276, 1));
    const QImage image = render(confirm);
    const QRect vertical = confirm.verticalSeparator();
    EXPECT_TRUE(sameRgb(image.pixelColor(vertical.center()), JZVConfirmView::kSeparatorColor));
    EXPECT_TRUE(sameRgb(image.pixelColor(5, 5), skinColor("g-background1", 0)));
    // Cancel at a quarter of the width, OK at three quarters.
    EXPECT_LE(std::abs(confirm.cancelButton()->geometry().center().x() - 75), 1);
    EXPECT_LE(std::abs(confirm.OKButton()->geometry().center().x() - 225), 1);

    // The second argument asks for the form with a single button: OK moves to the middle, 150 of
    // 300, and only the panel's background is found where the vertical separator would be.
    JZVConfirmView alert(QRect(0, 0, 300, 140), true);
    alert.show();
    EXPECT_FALSE(alert.cancelButton()->isVisible());
    EXPECT_LE(std::abs(alert.OKButton()->geometry().center().x() - 150), 1);
    const QImage alertImage = render(alert);
    EXPECT_TRUE(
        sameRgb(alertImage.pixelColor(alert.verticalSeparator().center()), skinColor("g-background1", 0)));
}

// Modal panels are answered from the system clock's timers through the pump.
class ConfirmPanelModalTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(nullptr);
    }

    // Presses `key` in the panel that is running, once it shows.
    void pressLater(Qt::Key key) {
        // Set before the panel opens, because running it does not return until it is answered. The
        // timer then fires inside the panel's own event loop.
        OwnerTimers::after(0.02, &m_scope, [key] {
            QWidget* panel = ModalLoop::modalWindow();
            // A failed ASSERT leaves only this lambda and not the test. The panel would then stay
            // open were it not for the fallback armed below.
            ASSERT_NE(panel, nullptr);
            auto* view = panel->findChild<JZVConfirmView*>();
            ASSERT_NE(view, nullptr);
            QTest::keyClick(view, key);
        });
        // Should the key never arrive.
        armFallback();
    }

    // Ends the next run with -1 should its answer never come. A run's fallback goes when the next run's is
    // armed and with the test: one left over would end a later run on a slow machine.
    void armFallback(std::chrono::seconds after = 10s) {
        // Replacing the object deletes the former one, and a single-shot timer whose context is
        // gone does not fire.
        m_fallback = std::make_unique<QObject>();
        QTimer::singleShot(after, m_fallback.get(), [] { ModalLoop::stop(-1); });
    }

    // The context of the tests' own timers, which go with the test.
    QObject m_scope;
    std::unique_ptr<QObject> m_fallback;
};

TEST_F(ConfirmPanelModalTest, ReturnAnswersOneAndEscapeZeroInBothForms) {
    pressLater(Qt::Key_Return);
    EXPECT_EQ(JZVConfirmView::runModalWithTitle(QStringLiteral("Place order"), QStringLiteral("Buy 100?")),
              1);
    pressLater(Qt::Key_Escape);
    EXPECT_EQ(JZVConfirmView::runModalWithTitle(QStringLiteral("Place order"), QStringLiteral("Buy 100?")),
              0);
    pressLater(Qt::Key_Return);
    // The alert has to tell Escape from Return as well, although it offers no choice of its own.
    EXPECT_EQ(JZVConfirmView::runAlertWithTitle(QStringLiteral("Error"), QStringLiteral("Failed")), 1);
    pressLater(Qt::Key_Escape);
    EXPECT_EQ(JZVConfirmView::runAlertWithTitle(QStringLiteral("Error"), QStringLiteral("Failed")), 0);
    // Each of the four runs must have ended its modal session.
    EXPECT_FALSE(ModalLoop::isRunning());
}

TEST_F(ConfirmPanelModalTest, APanelEndedFromOutsideAnswersNo) {
    // Ends the session itself; further down the panel's window is closed instead. Neither is an
    // answer, and both must count as a no, so that a question such as logging out is never agreed
    // to by a panel that merely went away.
    OwnerTimers::after(0.02, &m_scope, [] { ModalLoop::stopModal(); });
    armFallback();
    EXPECT_EQ(JZVConfirmView::runModalWithTitle(QStringLiteral("Log out"), QStringLiteral("Sure?")), 0);
    OwnerTimers::after(0.02, &m_scope, [] { ModalLoop::modalWindow()->close(); });
    armFallback();
    EXPECT_EQ(JZVConfirmView::runModalWithTitle(QStringLiteral("Log out"), QStringLiteral("Sure?")), 0);
}

// The main window opening under a panel raised during a log-in must not bury it: nothing could be clicked.
TEST_F(ConfirmPanelModalTest, AWindowOpenedUnderARunningPanelLeavesItInFront) {
    QWidget mainWindow;
    mainWindow.resize(400, 300);
    QWidget* shownPanel = nullptr;
    bool panelInFront = false;
    // Runs while runModalWithTitle below is blocking, so what it finds is carried out in the two
    // variables. A return before the stop leaves the ending of the run to the fallback.
    OwnerTimers::after(0.02, &m_scope, [&] {
        shownPanel = ModalLoop::modalWindow();
        if (!shownPanel) return;
        mainWindow.show();
        if (!QTest::qWaitForWindowExposed(&mainWindow, 20000)) return;
        panelInFront = QTest::qWaitFor([&] { return QApplication::activeWindow() == shownPanel; }, 20000);
        ModalLoop::stop(-1);
    });
    // Longer than the two waits of 20 seconds together, so the fallback cannot end the panel while
    // they are still going on.
    armFallback(60s);
    JZVConfirmView::runModalWithTitle(QStringLiteral("Disclaimer"), QStringLiteral("Read it"));
    // The pointer is only compared with null here, as the panel itself may be gone after the run.
    ASSERT_NE(shownPanel, nullptr);
    EXPECT_TRUE(panelInFront);
}

TEST_F(ConfirmPanelModalTest, CustomTitlesKeepTheirLookAndAnchoredPanelsMove) {
    // The checks are made from inside the run, while the panel exists, and the click on OK at
    // their end gives the answer 1.
    OwnerTimers::after(0.02, &m_scope, [] {
        auto* view = ModalLoop::modalWindow()->findChild<JZVConfirmView*>();
        ASSERT_NE(view, nullptr);
        // The caller's words replace the standard ones, while the colours remain those of an
        // ordinary OK and cancel button.
        EXPECT_EQ(view->OKButton()->attributedTitle().string(), "Go");
        EXPECT_EQ(view->OKButton()->attributedTitle().attributesAt(0).foregroundColor,
                  ThemeColors::colorWithName("g-blue"));
        EXPECT_EQ(view->cancelButton()->attributedTitle().attributesAt(0).foregroundColor,
                  ThemeColors::colorWithName("g-appSecondColor"));
        EXPECT_TRUE(view->cancelButton()->isVisible());
        EXPECT_EQ(view->window()->pos(), QPoint(321, 123));
        view->OKButton()->click();
    });
    armFallback();
    QWidget anchorView;
    anchorView.show();
    const int answer = JZVConfirmView::runModalWithTitle(QStringLiteral("T"), QStringLiteral("M"), false,
                                                         QStringLiteral("Later"), QStringLiteral("Go"),
                                                         &anchorView, QPoint(5, 5), [](QPoint, QSize size) {
                                                             // The placing function is handed the panel's size,
                                                             // 140 high for a message this short. The point it
                                                             // returns is where the window then stands, as the
                                                             // check inside the run confirms.
                                                             EXPECT_EQ(size, QSize(300, 140));
                                                             return QPoint(321, 123);
                                                         });
    EXPECT_EQ(answer, 1);
}

// --- Suggestion window

TEST_F(ControlsTest, SuggestionWindowHangsUnderTheViewClosesOnAParentClick) {
    QWidget parent;
    parent.setGeometry(50, 60, 400, 300);
    auto* field = new QWidget(&parent);  // owned by the parent widget
    field->setGeometry(20, 30, 120, 24);
    auto* button = new QPushButton("x", &parent);
    button->setGeometry(200, 200, 40, 20);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    parent.show();

    auto window = KQSuggestionWindow::windowWithSize(QSize(200, 100));
    window->showForAttachView(field);
    EXPECT_TRUE(window->isShown());
    // The field is 24 high, so the window's top left corner hangs on its bottom left one, and the
    // window keeps the size it was made with.
    EXPECT_EQ(window->geometry(), QRect(field->mapToGlobal(QPoint(0, 24)), QSize(200, 100)));
    window->showForParentTextFiled(field);  // shown: ignored
    // Had the second call been obeyed, the width would be the field's 120, as it is after the
    // later showForParentTextFiled.
    EXPECT_EQ(window->width(), 200);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(window->isShown());
    EXPECT_EQ(clicks, 0);  // the click closed the window and went no further
    // With the window closed, the same click reaches the button.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    window->showForParentTextFiled(field);
    EXPECT_EQ(window->width(), 120);
    auto* inside = new QPushButton("in", window.get());
    inside->setGeometry(0, 0, 50, 20);
    // A child added to a window that is already on screen stays hidden until it is shown itself.
    inside->show();
    int insideClicks = 0;
    QObject::connect(inside, &QPushButton::clicked, [&] { ++insideClicks; });
    // A click inside the suggestion window belongs to its content: it is delivered and closes
    // nothing.
    QTest::mouseClick(inside, Qt::LeftButton);
    EXPECT_EQ(insideClicks, 1);
    EXPECT_TRUE(window->isShown());

    QWidget other;
    auto* otherButton = new QPushButton("o", &other);
    int otherClicks = 0;
    QObject::connect(otherButton, &QPushButton::clicked, [&] { ++otherClicks; });
    other.show();
    // A click in another window closes the suggestions too but is not swallowed, unlike one in the
    // parent window.
    QTest::mouseClick(otherButton, Qt::LeftButton);
    EXPECT_FALSE(window->isShown());
    EXPECT_EQ(otherClicks, 1);  // closed, and the click delivered there
}

TEST_F(ControlsTest, ModalSuggestionWindowSwallowsClicksOutside) {
    QWidget parent;
    parent.setGeometry(0, 0, 300, 200);
    auto* button = new QPushButton("x", &parent);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    parent.show();
    auto window = KQSuggestionWindow::windowWithSize(QSize(80, 40));
    // In this mode a click outside neither closes the window nor reaches the button; the window
    // stays until remove() is called.
    window->setInModel(true);
    window->showInParentView(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(window->isShown());
    EXPECT_EQ(clicks, 0);
    window->remove();
    EXPECT_FALSE(window->isShown());
}

TEST_F(ControlsTest, SuggestionWindowBesideARectangle) {
    QWidget parent;
    parent.setGeometry(100, 100, 400, 300);
    parent.show();
    const QRect rect(40, 50, 30, 20);
    const QPoint p = parent.mapToGlobal(rect.topLeft());
    struct Case {
        int edge;
        QPoint topLeft;
    };
    // The window is 60 by 40 and the rectangle 30 by 20. Edge 0 goes left by 60, edge 1 up by 40
    // and edge 2 right by 30. Edge 3 hangs below by 20 with the right edges in line, so x moves by
    // 30 - 60 = -30. A number outside these, such as 7, gives the origin.
    for (const Case& c : {Case{0, p - QPoint(60, 0)}, Case{1, p - QPoint(0, 40)}, Case{2, p + QPoint(30, 0)},
                          Case{3, p + QPoint(30 - 60, 20)}, Case{7, QPoint(0, 0)}}) {
        auto window = KQSuggestionWindow::windowWithSize(QSize(60, 40));
        window->showRelativeToRect(rect, &parent, c.edge);
        EXPECT_EQ(window->pos(), c.topLeft) << c.edge;
        window->remove();
    }
}

// --- Lines and bars

TEST_F(ControlsTest, LineViewKeepsTheColourOfItsSkin) {
    KQLineView line;
    line.resize(20, 1);
    // The skin changes after the line is made, and the line must still be drawn in the separator
    // colour it started with.
    settings().setSkinType(AppSetting::kSkinBlack);
    EXPECT_TRUE(sameRgb(render(line).pixelColor(10, 0), skinColor("g-seperator", 0)));
}

TEST_F(ControlsTest, PercentBar) {
    KQPercent_view bar;
    bar.resize(200, 10);
    bar.showData(0.5f, 0);
    EXPECT_EQ(bar.barRect(), QRectF(0, 0, 100, 10));
    QImage image = render(bar);
    EXPECT_TRUE(sameRgb(image.pixelColor(50, 5), QColor(237, 79, 70)));
    // The two ends are treated differently: a share above 1 is ignored and leaves the former 0.5,
    // while one below 0 is taken as 0.
    bar.showData(1.5f, 0);
    EXPECT_EQ(bar.percent(), 0.5f);
    bar.showData(-0.2f, 0, Qt::blue);
    EXPECT_EQ(bar.percent(), 0);
    EXPECT_EQ(KQPercent_view::getStr(0.5f), "50.00%");
    EXPECT_EQ(KQPercent_view::getStr(0.1234f), "12.34%");
}

TEST_F(ControlsTest, QualifiedWidthBar) {
    KQPercent_qualifiedWidth_View bar;
    bar.resize(200, 30);
    // The first two values are the buy and sell shares and the rest, 0.2, is neutral. The third is
    // how much of the width the bar uses: all 200 here, so the parts are 100, 60 and 40 wide.
    bar.showDataBuy(0.5f, 0.3f, 1.0f);
    auto parts = bar.partRects();
    // Widths are single-precision products, as drawn.
    EXPECT_EQ(parts[0], QRectF(0, 5, 100, 20));
    EXPECT_EQ(parts[1].topLeft(), QPointF(100, 5));
    EXPECT_NEAR(parts[1].width(), 60, 1e-3);
    EXPECT_EQ(parts[1].height(), 20);
    EXPECT_NEAR(parts[2].x(), 160, 1e-3);
    EXPECT_NEAR(parts[2].width(), 40, 1e-3);
    const QImage image = render(bar);
    EXPECT_TRUE(sameRgb(image.pixelColor(50, 15), skinColor("g-red", 0)));
    EXPECT_TRUE(sameRgb(image.pixelColor(130, 15), KQPercent_qualifiedWidth_View::kSellColor));
    EXPECT_TRUE(sameRgb(image.pixelColor(180, 15), KQPercent_qualifiedWidth_View::kNeutralColor));
    EXPECT_TRUE(
        sameRgb(image.pixelColor(50, 2), render(bar).pixelColor(199, 2)));  // outside the bar: untouched

    // At half the width the same shares have 100 to fill: the buy part takes 50, the sell part 30,
    // and the neutral part ends at 100.
    bar.showDataBuy(0.5f, 0.3f, 0.5f);
    parts = bar.partRects();
    EXPECT_NEAR(parts[0].width(), 50, 1e-3);
    EXPECT_NEAR(parts[1].x(), 50, 1e-3);
    EXPECT_NEAR(parts[2].right(), 100, 1e-3);

    bar.showDataBuy(0.7f, 0.5f, 1.0f);
    EXPECT_NEAR(bar.middlePercent(), 0.2f, 1e-6);
    // Given the buy share alone, the sell share becomes what is left, 1 - 0.25 = 0.75.
    bar.showData(0.25f, 1.0f);
    EXPECT_EQ(bar.buyPercent(), 0.25f);
    EXPECT_EQ(bar.sellPercent(), 0.75f);
    EXPECT_NEAR(bar.middlePercent(), 0.2f, 1e-6);  // kept from before
    // A share above 1 is refused, so the former 0.25 stays.
    bar.showData(1.5f, 1.0f);
    EXPECT_EQ(bar.buyPercent(), 0.25f);
}

TEST_F(ControlsTest, GradientLineFadesAtBothEnds) {
    KQGradientLineView line;
    line.resize(100, 2);
    line.setAttribute(Qt::WA_TranslucentBackground);
    const QImage image = render(line);
    // Halfway along, the gradient has reached its full colour.
    EXPECT_TRUE(sameRgb(image.pixelColor(50, 0), KQGradientLineView::kBaseColor, 1));
    EXPECT_EQ(KQGradientLineView::gradientStops().size(), 4);
}

}  // namespace
}  // namespace kq
