/*
 * Drives the shell's panels, menu items and start-up notices through their entry points and checks
 * what they show, store and open. Where a panel runs modally, the test first queues a callback
 * with whenShown and then makes the blocking call: the callback runs inside the modal loop, notes
 * what it sees and ends the panel, and the notes are checked once the call returns. The user, the
 * settings, the stored preference, the service hosts and the run's links are shared by the whole
 * process, so tests set what they need and the fixture or the test itself clears what must not
 * carry over.
 */
#include "EnglishScreens.h"
#include "ShellTest.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/VEZDownloadFileObj.h"

#include "app/AppMenu.h"
#include "app/DisclaimerView.h"
#include "app/HttpApiSettings.h"
#include "app/JZVOpenLogsGuideViewController.h"
#include "app/KQContactUsInfoView.h"
#include "app/KQGuidePageViewController.h"
#include "app/KQMacUserGroupViewController.h"
#include "app/KQTestViewController.h"
#include "app/MainViewController.h"
#include "app/MainWindowController2.h"
#include "app/VQUSStockComplianceView.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppUserPreference.h"
#include "http/ResponseServersDomain.h"
#include "peers/HttpTestServer.h"
#include "support/PictureBytes.h"
#include "support/TestSupport.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/QtAlertPresenter.h"
#include "ui/ThemeColors.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <fstream>

namespace kq::test {
namespace {

using peers::HttpTestServer;

class PanelsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Many expected texts below are Chinese, so the language is fixed here, and tests that
        // need another one set it themselves.
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
        // Drops a preference object held from an earlier test, so the next use starts from the
        // current user's stored state.
        AppUserPreference::resetForTesting();
    }
    void TearDown() override {
        // The hosts are process-wide; an empty set keeps one test's local server address from
        // reaching the next test.
        ResponseServersDomain::setHosts({});
        AppUserPreference::resetForTesting();
        ShellTest::TearDown();
    }

    // Runs `inspect` on the view of the modal panel once it shows.
    template <typename View>
    static void whenShown(std::function<void(QWidget* panel, View* view)> inspect) {
        // A zero timer fires only when an event loop turns, which is the modal loop the test
        // enters next. Until a visible panel holding a View is up, the call queues itself again,
        // with no limit, so View must be a type the panel really contains. What `inspect` captures
        // by reference must live until the modal call returns.
        QTimer::singleShot(0, [inspect] {
            QWidget* panel = ModalLoop::modalWindow();
            View* view = panel ? panel->findChild<View*>() : nullptr;
            if (!view || !panel->isVisible()) {
                whenShown<View>(inspect);
                return;
            }
            inspect(panel, view);
        });
    }
};

// --- Disclaimer

TEST_F(PanelsTest, TheDisclaimerShownForEachEditionAndBroker) {
    // A null text stands for the terminal's own disclaimer. An empty brokerPage means the broker
    // has no page of its own, and `web` tells whether a page is expected in place of the text
    // panel.
    const struct {
        bool publicEdition;
        const char* org;
        const char* brokerPage;
        bool web;
        const char* text;
        const char* title;
        const char* iconOrg;
    } cases[] = {
        {true, "KTH", "", false, nullptr, "免责声明", "KTH"},   // the table's own entry
        {false, "ABC", "", false, nullptr, "某某证券", "ABC"},  // no entry: the terminal's text
        {false, "ABC", "https://abc.example/disclaimer", true, "https://abc.example/disclaimer", "免责声明",
         ""},
    };
    for (const auto& c : cases) {
        AppUser::defaultUser().setLedrinox(c.publicEdition);
        AppUser::defaultUser().setOrg(std::string(c.org));
        // The first hook gives the broker's page, the second its name. With a page, that address
        // is shown under "免责声明" and no icon; without one, the broker's name "某某证券" becomes the
        // title. The public edition keeps its own title although the same hooks are passed.
        const DisclaimerView::Brokers brokers{[&c](const std::string&) { return std::string(c.brokerPage); },
                                              [](const std::string&) { return std::string("某某证券"); },
                                              nullptr};
        // The callback is queued only where a text panel will come up. In the web case no such
        // panel would end its polling, and it would run on into later modal panels.
        if (!c.web) {
            whenShown<DisclaimerView>([](QWidget*, DisclaimerView* view) { view->confirmButton()->click(); });
        }
        AppDelegate::showDisclaimerAlertView(brokers);
        // The record of the last disclaimer stays readable after its panel has closed, so it can
        // be checked here, outside the modal loop.
        const DisclaimerView::Shown& shown = DisclaimerView::lastShown();
        EXPECT_EQ(shown.web, c.web) << c.org;
        const std::string expected =
            c.text ? std::string(c.text) : LocalizedString("KTH_disclaimer", "Disclaimer-Hans");
        EXPECT_EQ(shown.text, expected);
        EXPECT_EQ(shown.title, localizedText(c.title).toStdString());
        EXPECT_EQ(shown.iconOrg, c.iconOrg);
        EXPECT_FALSE(ModalLoop::isRunning());
    }
    // Guards the checks above: if the table were missing, expected and shown text could both be
    // the bare key and still agree.
    EXPECT_NE(LocalizedString("KTH_disclaimer", "Disclaimer-Hans"), "KTH_disclaimer");
}

TEST_F(PanelsTest, TheDisclaimerTableFollowsTheLanguage) {
    // 1 and 2 pick the two Chinese tables and 3 the English one; 0, which names none of them, also
    // ends at English.
    const struct {
        uint64_t lang;
        const char* table;
    } cases[] = {{1, "Disclaimer-Hans"}, {2, "Disclaimer-Hant"}, {3, "Disclaimer-English"}, {0, "Disclaimer-English"}};
    for (const auto& c : cases) {
        AppSetting::defaultSetting().setLang(c.lang);
        EXPECT_EQ(DisclaimerView::disclaimerTextOfOrg("KTH"), LocalizedString("KTH_disclaimer", c.table)) << c.lang;
        // A broker without a text of its own shows the terminal's, never the key.
        EXPECT_EQ(DisclaimerView::disclaimerTextOfOrg("NONE"), LocalizedString("KTH_disclaimer", c.table));
    }
}

TEST_F(PanelsTest, TheTextDisclaimerClosesOnlyThroughItsButton) {
    bool stayedOpen = false;
    bool hasTextArea = false;
    whenShown<DisclaimerView>([&](QWidget* panel, DisclaimerView* view) {
        hasTextArea = view->textArea() != nullptr;
        panel->close();  // no close control: refused
        // Both conditions count: the panel must still be on screen and its modal loop still
        // running after the refused close.
        stayedOpen = panel->isVisible() && ModalLoop::isRunning();
        view->confirmButton()->click();
    });
    DisclaimerView::showStringDisclaimerView("条款", "KTH", "免责声明");
    EXPECT_TRUE(hasTextArea);
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(ModalLoop::isRunning());
}

// Without a window manager the text disclaimer has no close box to close it by: Escape, typed wherever the
// keyboard is in it, dismisses it as its one button does, in either language.
TEST_F(PanelsTest, EscapeDismissesTheTextDisclaimerAsItsButtonDoes) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, Bundle::resourcesPath());
        bool escaped = false;
        bool stillOpen = false;
        // Context object for the two-second timer below. When Escape works, the modal call returns
        // at once and the guard is destroyed at the end of this pass, which cancels the timer. It
        // is declared after the two flags and so goes before them, and the timer cannot write to a
        // flag that is gone.
        QObject guard;
        whenShown<DisclaimerView>([&](QWidget* panel, DisclaimerView*) {
            // The key goes to whichever widget has the focus, as typing would; with no focus
            // anywhere it goes to the panel.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : panel,
                            Qt::Key_Escape);
            escaped = true;
            // A panel Escape left open is ended here, for the test to say so.
            QTimer::singleShot(2000, &guard, [&] {
                stillOpen = ModalLoop::isRunning();
                ModalLoop::stopModal();
            });
        });
        DisclaimerView::showStringDisclaimerView("条款", "KTH", "免责声明");
        EXPECT_TRUE(escaped);
        EXPECT_FALSE(stillOpen) << "Escape left the disclaimer open";
        EXPECT_FALSE(ModalLoop::isRunning());
        EXPECT_TRUE(DisclaimerView::lastShown().text == "条款");
    }
}

TEST_F(PanelsTest, AnEmptyDisclaimerHasNoTextAreaAndALongOneScrolls) {
    // std::string{} is a text that is there but empty, std::nullopt is no text at all. Both leave
    // out the text area, and the confirm button is still made.
    const DisclaimerView empty(std::string{});
    EXPECT_EQ(empty.textArea(), nullptr);
    const DisclaimerView absent(std::nullopt);
    EXPECT_EQ(absent.textArea(), nullptr);
    EXPECT_NE(absent.confirmButton(), nullptr);

    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "证券投资有风险，入市需谨慎。";
    DisclaimerView view(longText);
    // Size and show() come before the measurements, because the scroll bar and the viewport's
    // width are settled only when the view is laid out.
    view.resize(DisclaimerView::kTextPanelWidth, DisclaimerView::kTextPanelHeight);
    ASSERT_NE(view.textArea(), nullptr);
    EXPECT_EQ(view.textArea()->height(), DisclaimerView::kTextAreaHeight);
    EXPECT_GT(view.textView()->height(), DisclaimerView::kTextAreaHeight);
    // The text wraps within what the area shows beside its scroll bar: no line's end runs past its right
    // edge.
    view.show();
    EXPECT_TRUE(view.textArea()->verticalScrollBar()->isVisible());
    EXPECT_LE(view.textView()->width(), view.textArea()->viewport()->width());
    // Together with the line above, this holds the text's width to within 2 points of the
    // viewport's: wide enough to use the room, never so wide that it runs under the scroll bar.
    EXPECT_GE(view.textView()->width(), view.textArea()->viewport()->width() - 2);
    // The text view must be as tall as the laid-out document, or the last lines could not be
    // scrolled to.
    EXPECT_GE(view.textView()->height(), static_cast<int>(view.textView()->document()->size().height()));
}

// The English disclaimer, in the panel as it is shown: every line of it ends within the area.
TEST_F(PanelsTest, TheEnglishDisclaimerWrapsWithinItsArea) {
    DisclaimerView view(LocalizedString("KTH_disclaimer", "Disclaimer-English"));
    view.resize(DisclaimerView::kTextPanelWidth, DisclaimerView::kTextPanelHeight);
    view.show();
    ASSERT_NE(view.textArea(), nullptr);
    const QTextDocument& document = *view.textView()->document();
    // Goes through each paragraph and each wrapped line in it. naturalTextRect() covers the text a
    // line really holds, so a line that runs too far fails by itself, and the message quotes it.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout& lines = *block.layout();
        for (int i = 0; i < lines.lineCount(); ++i) {
            EXPECT_LE(lines.lineAt(i).naturalTextRect().right(), view.textArea()->viewport()->width())
                << block.text().mid(lines.lineAt(i).textStart(), lines.lineAt(i).textLength()).toStdString();
        }
    }
}

TEST_F(PanelsTest, TheAccessoryViewIsAsTallAsItsText) {
    // An empty text gives no view at all, so a caller has to expect null.
    EXPECT_EQ(AppDelegate::accessoryViewWithText(""), nullptr);
    const auto shortView = AppDelegate::accessoryViewWithText("一行");
    std::string longText;
    for (int i = 0; i < 20; ++i) longText += "这是一段很长的说明文字，";
    const auto longView = AppDelegate::accessoryViewWithText(longText);
    ASSERT_NE(shortView, nullptr);
    ASSERT_NE(longView, nullptr);
    EXPECT_EQ(shortView->width(), AppDelegate::kAccessoryWidth);
    // The width is fixed, so a longer text can only make the view taller.
    EXPECT_GT(longView->height(), shortView->height());
}

// --- US-stock agreement

TEST_F(PanelsTest, WhoIsAskedForTheUSAgreement) {
    // Three outcomes over four rows: a user with basic prices only is not asked, whether or not
    // there was an earlier agreement; one who agreed before is not asked and counts as compliant;
    // one who did neither is asked.
    const struct {
        bool basicPriceOnly;
        bool agreedBefore;
        bool asks;
        bool compliance;
    } cases[] = {{true, false, false, false}, {true, true, false, false}, {false, true, false, true},
                 {false, false, true, false}};
    for (const auto& c : cases) {
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        // The agreement is stored per user, so "u-agreed" and "u-new" keep the last row from
        // finding what the earlier rows saved.
        AppUser::defaultUser().setUid(std::string("u-") + (c.agreedBefore ? "agreed" : "new"));
        AppUser::defaultUser().setUSBMP(c.basicPriceOnly);
        if (c.agreedBefore) {
            auto preference = AppUserPreference::defaultPreference();
            ASSERT_NE(preference, nullptr);
            preference->setHasAgreed(true);
            preference->save();
            // Drops the object just saved, so that needsToAsk() has to read the agreement back
            // from storage.
            AppUserPreference::resetForTesting();
        }
        // This call comes first for a reason: it also marks a user with a stored agreement as
        // compliant, which the next line checks.
        EXPECT_EQ(VQUSStockComplianceView::needsToAsk(), c.asks) << c.basicPriceOnly << c.agreedBefore;
        EXPECT_EQ(AppUser::defaultUser().isUSCompliance(), c.compliance);
    }
}

// The first close does not end the panel: it selects the declining choice, shows the warning and
// enables the confirm button. The second close goes through.
TEST_F(PanelsTest, ClosingBeforeChoosingDeclinesAndStaysOnce) {
    AppUser::defaultUser().setUid(std::string("u1"));
    // Starts as true, so that false at the end proves the decline was written and is not just the
    // default.
    AppUser::defaultUser().setUSCompliance(true);
    bool startedUnchosen = false;
    bool stayedOpen = false;
    bool warned = false;
    whenShown<VQUSStockComplianceView>([&](QWidget* panel, VQUSStockComplianceView* view) {
        // isHidden() asks whether the warning itself was hidden, whatever the state of the widgets
        // around it.
        startedUnchosen = !view->radioButton1()->isChecked() && !view->radioButton2()->isChecked() &&
                          !view->confirmButton()->isEnabled() && view->errorTipsTextField()->isHidden();
        panel->close();
        stayedOpen = panel->isVisible();
        warned = view->radioButton2()->isChecked() && !view->errorTipsTextField()->isHidden() &&
                 view->confirmButton()->isEnabled();
        panel->close();
    });
    AppDelegate::showUSStockComplianceAlertView();
    EXPECT_TRUE(startedUnchosen);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(warned);
    EXPECT_FALSE(AppUser::defaultUser().isUSCompliance());
    EXPECT_FALSE(AppUserPreference::defaultPreference()->hasAgreed());
    EXPECT_FALSE(ModalLoop::isRunning());
}

// The start-up's refused files are told before the US-quotes agreement comes up over them: the reasons stay,
// whole, past the agreement and past a transient prompt's time, until their own button dismisses them.
TEST_F(PanelsTest, TheRefusedFilesOutlastTheUSAgreementUntilDismissed) {
    // This test needs real message boxes on screen, so Qt's presenter is installed; the last line
    // of the test takes it away again.
    QtAlertPresenter::install();
    const struct {
        uint64_t lang;
        const char* bundleLanguage;
        QString title;
        QString reasons;
        QString button;
    } cases[] = {
        {AppSetting::kLangSimplifiedChinese, "zh-Hans", "部分文件下载失败",
         "美股板块文件：压缩包内目录层级过深，已保留原有文件", "确定"},
        {AppSetting::kLangEnglish, "en", "Some files failed to download",
         "US sectors: the archive nests its folders too deep; the old files are kept", "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundleLanguage);
        AppSetting::defaultSetting().setLang(c.lang);
        // The application setting and the bundle's language are switched together, so texts looked
        // up through either come out in the same language.
        Bundle::setPreferredLanguage(c.bundleLanguage);
        // A new user in each pass, so the agreement accepted in the first does not count in the
        // second.
        AppUser::defaultUser().setUid(std::string("u-refused-") + c.bundleLanguage);
        KQRDSDataManager::showRefusedFiles(
            VEZDownloadFileObj::refusalText({"美股板块文件", ArchiveRefusal::Kind::TooDeep}));
        QMessageBox* told = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            // The box is picked out by its text among all top-level windows; one that does not
            // match leaves the earlier find in place.
            told = box && box->isVisible() && box->text() == c.title ? box : told;
        }
        ASSERT_NE(told, nullptr);
        // A QPointer turns null when the box is deleted, so the later checks can ask whether it is
        // still there without touching a dead object.
        const QPointer<QMessageBox> guard(told);
        EXPECT_EQ(told->informativeText(), c.reasons);
        // The agreement is answered once a transient prompt would have closed itself.
        bool toldWhileAsked = false;
        whenShown<VQUSStockComplianceView>([&](QWidget*, VQUSStockComplianceView* view) {
            // Waits twice the time of a transient prompt before answering. With the view as its
            // context, the timer is dropped if the view goes first.
            QTimer::singleShot(QtAlertPresenter::kErrorPromptDuration * 2, view, [&, view] {
                toldWhileAsked = guard && guard->isVisible();
                view->radioButton1()->click();
                view->confirmButton()->click();
            });
        });
        AppDelegate::showUSStockComplianceAlertView();
        EXPECT_TRUE(toldWhileAsked);
        ASSERT_TRUE(guard && guard->isVisible()) << "gone before it was dismissed";
        for (const QLabel* label : told->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                // A label shows its text whole if it is wide enough for its size hint or, when the
                // text wraps, tall enough for its present width.
                EXPECT_TRUE(label->width() >= label->sizeHint().width() ||
                            label->height() >= label->heightForWidth(label->width()))
                    << label->text().toStdString();
            }
        }
        QAbstractButton* dismiss = nullptr;
        for (QAbstractButton* button : told->findChildren<QAbstractButton*>()) {
            // Found by its caption, which also checks that the button is in the pass's language.
            dismiss = button->text() == c.button ? button : dismiss;
        }
        ASSERT_NE(dismiss, nullptr);
        dismiss->click();
        // The box may be hidden or deleted after the click, and either counts as dismissed; the
        // wait ends as soon as one of them happens.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 30000));
    }
    Bundle::setPreferredLanguage("");
    AlertPresenter::setShared(nullptr);
}

TEST_F(PanelsTest, DecliningThenAcceptingStoresTheAcceptance) {
    AppUser::defaultUser().setUid(std::string("u2"));
    bool warningHidden = false;
    whenShown<VQUSStockComplianceView>([&](QWidget*, VQUSStockComplianceView* view) {
        // Declining brings up the warning and accepting afterwards must take it away again, so the
        // order of these two clicks matters.
        view->radioButton2()->click();
        view->radioButton1()->click();
        warningHidden = view->errorTipsTextField()->isHidden();
        view->confirmButton()->click();
    });
    AppDelegate::showUSStockComplianceAlertView();
    EXPECT_TRUE(warningHidden);
    EXPECT_TRUE(AppUser::defaultUser().isUSCompliance());
    AppUserPreference::resetForTesting();  // read back from the file
    ASSERT_NE(AppUserPreference::defaultPreference(), nullptr);
    EXPECT_TRUE(AppUserPreference::defaultPreference()->hasAgreed());
    EXPECT_FALSE(VQUSStockComplianceView::needsToAsk());
}

TEST_F(PanelsTest, AcceptingThenDecliningKeepsTheStoredAcceptance) {
    AppUser::defaultUser().setUid(std::string("u3"));
    whenShown<VQUSStockComplianceView>([](QWidget*, VQUSStockComplianceView* view) {
        // This one click is what stores the acceptance: hasAgreed() is still true at the end,
        // although the decline and the confirmation come after it. Compliance for the session
        // follows the last choice and ends as false.
        view->radioButton1()->click();
        view->radioButton2()->click();
        view->confirmButton()->click();
    });
    AppDelegate::showUSStockComplianceAlertView();
    EXPECT_FALSE(AppUser::defaultUser().isUSCompliance());
    EXPECT_TRUE(AppUserPreference::defaultPreference()->hasAgreed());
}

// --- Guide pages

TEST_F(PanelsTest, TheGuidePagesStepBetweenTheirEnds) {
    std::filesystem::create_directories(m_dir / "resources" / "images");
    for (const std::string_view name : KQGuidePageViewController::kImageNames) {
        const std::string file = std::string(name) + ".png";
        std::filesystem::copy_file(kq::test::sourceRoot() / "resources" / "images" / file,
                                   m_dir / "resources" / "images" / file);
    }
    // Images looked up before the files were copied are dropped, so the guide reads the real ones.
    ImageUtils::clearImageCache();
    KQGuidePageViewController guide;
    guide.view();
    EXPECT_EQ(guide.shownImageName(), "引导页01");
    EXPECT_FALSE(guide.leftButton()->isEnabled());
    EXPECT_TRUE(guide.rightButton()->isEnabled());
    EXPECT_FALSE(guide.imageView()->pixmap().isNull());
    // The button is switched on by hand and prevAction() called directly to show that the method
    // checks the bound itself and does not rely on the disabled button.
    guide.leftButton()->setEnabled(true);  // even when reached, the first page does not step back
    guide.prevAction();
    EXPECT_EQ(guide.index(), 0);
    EXPECT_EQ(guide.transitionCount(), 0);
    const struct {
        const char* image;
        bool prevEnabled;
        bool nextEnabled;
    } steps[] = {{"引导页02", true, true}, {"引导页03", true, true}, {"引导页04", true, true}, {"引导页05", true, false}};
    for (const auto& step : steps) {
        guide.rightButton()->click();
        EXPECT_EQ(guide.shownImageName(), step.image);
        EXPECT_EQ(guide.leftButton()->isEnabled(), step.prevEnabled) << step.image;
        EXPECT_EQ(guide.rightButton()->isEnabled(), step.nextEnabled) << step.image;
        EXPECT_FALSE(guide.lastTransitionFromLeft());
    }
    // On the last page nextAction() changes nothing: the picture stays and the count stays at the
    // four transitions made by the clicks.
    guide.nextAction();
    EXPECT_EQ(guide.shownImageName(), "引导页05");
    EXPECT_EQ(guide.transitionCount(), 4);
    guide.leftButton()->click();
    EXPECT_EQ(guide.shownImageName(), "引导页04");
    // Stepping back brings the page in from the left, the opposite of each forward step above.
    EXPECT_TRUE(guide.lastTransitionFromLeft());
}

TEST_F(PanelsTest, ClosingTheGuideReturnsToItsCaller) {
    bool firstPage = false;
    // Any child widget will do as the sign that the panel is up; the button found inside tells
    // that it has content.
    whenShown<QWidget>([&](QWidget* panel, QWidget*) {
        firstPage = panel->findChild<QPushButton*>() != nullptr;
        panel->close();
    });
    MainViewController::shareInstance().showGuidePage();
    EXPECT_TRUE(firstPage);
    EXPECT_FALSE(ModalLoop::isRunning());
}

// --- Help panels

TEST_F(PanelsTest, TheContactListOfABroker) {
    // Builds the three fixed rows as caption and value pairs, with the captions translated in the
    // way the view does it.
    const auto fixed = [](const char* phone, const char* mail, const char* url) {
        return std::vector<std::string>{localizedText("客服电话：").toStdString(), phone,
                                        localizedText("客服邮箱：").toStdString(), mail,
                                        localizedText("公司网址：").toStdString(), url};
    };
    KQContactUsInfoView::CompanyInfo full{"400-800", "cs@abc.example", "abc.example", {"热线", "1"},
                                          {"熱線", "2"}, {"Hotline", "3"}};
    KQContactUsInfoView::CompanyInfo plain{"400-800", "", "abc.example", {}, {}, {}};
    KQContactUsInfoView::CompanyInfo noEnglish{"", "", "", {"热线", "1"}, {}, {}};
    // A broker's own list for the language wins. In English a missing list falls back to the
    // simplified Chinese one, and when that is empty too, to the fixed rows, where an empty value
    // becomes "--". With no record at all, all three values are "--". The broker "RIREDEVO" gets
    // an empty list even with a full record.
    const struct {
        const char* org;
        std::optional<KQContactUsInfoView::CompanyInfo> info;
        uint64_t lang;
        std::vector<std::string> list;
    } cases[] = {
        {"ABC", std::nullopt, 1, fixed("--", "--", "--")},
        {"RIREDEVO", full, 1, {}},
        {"ABC", full, 1, {"热线", "1"}},
        {"ABC", full, 2, {"熱線", "2"}},
        {"ABC", full, 3, {"Hotline", "3"}},
        {"ABC", noEnglish, 3, {"热线", "1"}},
        {"ABC", plain, 3, fixed("400-800", "--", "abc.example")},
    };
    for (const auto& c : cases) {
        // Answers with the case's record whichever broker it is asked for, so the result depends
        // only on the row's data, the code and the language.
        const auto source = [&c](const std::string&) { return c.info; };
        EXPECT_EQ(KQContactUsInfoView::companyInfoForOrg(c.org, c.lang, source), c.list)
            << c.org << " " << c.lang;
    }
}

TEST_F(PanelsTest, ContactRowsFillInPairsAndLongValuesWrap) {
    // Four strings fill rows 0 and 1. The labels of the later rows exist all the same and stay
    // empty, so they can be read without a null check.
    KQContactUsInfoView two({"电话：", "400-800", "网址：", "abc.example"});
    two.view();
    EXPECT_EQ(two.label(0)->text(), "电话：");
    EXPECT_EQ(two.value(1)->text(), "abc.example");
    EXPECT_TRUE(two.label(2)->text().isEmpty());
    EXPECT_TRUE(two.value(3)->text().isEmpty());
    EXPECT_TRUE(two.value(0)->textInteractionFlags() & Qt::TextSelectableByMouse);

    // Two runs of 30 letters with one space between them: too long for one line, with a place to
    // break. The taller first value must push the second row down, which the `two` view above
    // serves to measure.
    KQContactUsInfoView wrapped({"地址：", std::string(30, 'x') + " " + std::string(30, 'y'), "电话：", "1"});
    wrapped.view();
    EXPECT_GT(wrapped.value(0)->height(), two.value(0)->height());
    EXPECT_GT(wrapped.value(1)->y(), two.value(1)->y());
    EXPECT_LE(wrapped.value(0)->x() + wrapped.value(0)->width(),
              KQContactUsInfoView::kWidth - KQContactUsInfoView::kRightInset);
}

TEST_F(PanelsTest, TheContactItemOpensTheProductPageInThePublicEdition) {
    // The address is written before launch(), so it is in place when the menu is set up.
    writeLinks(R"("productWebHost" = "www.kq.example";)");
    AppDelegate& delegate = launch();
    std::vector<std::string> opened;
    delegate.setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        // Returning true reports the address as opened; nothing leaves the test.
        return true;
    });
    AppUser::defaultUser().setLedrinox(true);
    delegate.menu()->contactUsItem()->trigger();
    // The setting holds just the host; the scheme and the page's path are added to it.
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.kq.example/Products/APP/index.html"});

    // From here on the same menu item shows a panel instead of a page: the edition is looked at
    // when the item is triggered.
    AppUser::defaultUser().setLedrinox(false);
    bool panelShown = false;
    whenShown<QLabel>([&](QWidget* panel, QLabel*) {
        // No trade configuration is stored: the three fixed rows, each without a value.
        QStringList texts;
        for (const QLabel* label : panel->findChildren<QLabel*>()) texts << label->text();
        panelShown = texts.contains(localizedText("客服电话：")) && texts.count(QStringLiteral("--")) == 3;
        panel->close();
    });
    delegate.menu()->contactUsItem()->trigger();
    EXPECT_TRUE(panelShown);
    // Still the one address from before, so the panel did not open a page as well.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PanelsTest, TheLogGuideNamesTheWholePath) {
    JZVOpenLogsGuideViewController guide;
    // Spaces and Chinese letters in the path must come through as they are, neither quoted nor
    // shortened.
    const std::string path = "/home/用户 一/.local/state/kq terminal";
    guide.setStrPath(path);
    guide.view();
    EXPECT_EQ(guide.secondStepLabel()->text(), localizedText("secondStep2Logs") + QString::fromStdString(path));
    // The path was first set before the view was built and is now changed after it; the label has
    // to follow in both cases.
    guide.setStrPath("/tmp/other");
    EXPECT_TRUE(guide.secondStepLabel()->text().endsWith("/tmp/other"));
    EXPECT_EQ(guide.firstStepLabel()->text(), localizedText("firstStep2Logs"));

    bool shown = false;
    whenShown<QScrollArea>([&](QWidget* panel, QScrollArea*) {
        shown = panel->findChild<QLabel*>() != nullptr;
        panel->close();
    });
    AppDelegate::openLogsPath();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ModalLoop::isRunning());
}

TEST_F(PanelsTest, TheGroupPictureIsFetchedAtEveryOpening) {
    HttpTestServer server;
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QByteArray png;
    {
        // The inner block ends the buffer, which writes into `png`, before those bytes are copied
        // into the server's handler.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    server.route("GET", std::string(KQMacUserGroupViewController::kPicturePath),
                 [png](const HttpTestServer::Request&) {
                     HttpTestServer::Reply reply;
                     reply.body = png.toStdString();
                     reply.contentType = "image/png";
                     return reply;
                 });
    // The data host answers HTTPS at its own address (nothing listens there) and plain HTTP at this server's.
    ResponseServersDomain::Hosts hosts;
    hosts.mainApiHost = "127.0.0.1:1";
    hosts.mainApiPlainHost = "127.0.0.1:" + std::to_string(server.port());
    ResponseServersDomain::setHosts(hosts);
    writeLinks(R"("userGroupAccountUid" = "77";)");

    // The address uses the plain host with the server's port and carries the given uid; the rest
    // of the query is checked in full, so a changed or reordered parameter fails here.
    const std::string url = KQMacUserGroupViewController::pictureURL("77");
    EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(server.port()) +
                       "/kthapp/user-settings/headimg?uid=77&lang=cht&org=KTH&ver=1.7.1&h=400&session=&version=3.0"
                       "&w=400&network=WIFI");
    for (int opening = 1; opening <= 2; ++opening) {
        bool pictureShown = false;
        whenShown<QLabel>([&](QWidget* panel, QLabel*) {
            // The picture comes over the network while the panel is up, so events are run until a
            // label has a pixmap. The labels are then looked at once more, so the note reflects
            // what is shown and not merely that the wait ended.
            spinUntil([panel] {
                for (QLabel* label : panel->findChildren<QLabel*>()) {
                    if (!label->pixmap().isNull()) return true;
                }
                return false;
            });
            for (QLabel* label : panel->findChildren<QLabel*>()) pictureShown |= !label->pixmap().isNull();
            panel->close();
        });
        AppDelegate::joinMacUserGroup();
        EXPECT_TRUE(pictureShown) << opening;
        // One request after the first opening and two after the second: the picture is not kept
        // from one opening to the next.
        EXPECT_EQ(server.requests().size(), static_cast<size_t>(opening));
    }
    // With no uid there is no address, and the result is an empty string rather than a link with
    // an empty parameter.
    EXPECT_EQ(KQMacUserGroupViewController::pictureURL(""), "");
}

TEST_F(PanelsTest, TheGroupPictureIsRefusedPastItsBoundsBeforeItIsDecoded) {
    constexpr int side = KQMacUserGroupViewController::kMaxPictureSide;
    Bytes padded = solidPng(QSize(40, 40));
    padded.resize(KQMacUserGroupViewController::kMaxPictureBytes, 0);  // PNG readers stop at the end chunk
    // The two byte cases sit on either side of the limit: exactly kMaxPictureBytes is accepted and
    // one more is refused, though both hold the same small picture.
    Bytes pastTheBytes = padded;
    pastTheBytes.push_back(0);
    static constexpr uint8_t kTallGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x00,
                                           0xff, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff,
                                           0xff, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                           0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    const struct {
        const char* what;
        Bytes bytes;
        bool decoded;
    } cases[] = {
        {"a picture", solidPng(QSize(40, 40)), true},
        {"the largest sides", solidPng(QSize(side, side)), true},
        {"the most bytes", padded, true},
        {"one byte more", pastTheBytes, false},
        {"too wide", solidPng(QSize(side + 1, 1)), false},
        {"too high", solidPng(QSize(1, side + 1)), false},
        {"nothing", Bytes(), false},
        {"no picture", Bytes(64, 0x5a), false},
        // A 1 by 1 frame on a logical screen 65,280 pixels high.
        {"a GIF taller than its frame", Bytes(std::begin(kTallGif), std::end(kTallGif)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused picture comes back as a null image. Each side is held to the limit by itself:
        // side by side passes, while side + 1 by 1 fails in spite of its tiny area.
        EXPECT_EQ(!KQMacUserGroupViewController::decodePicture(c.bytes).isNull(), c.decoded);
    }
}

TEST_F(PanelsTest, TheAboutBoxPaintsItsOwnBackgroundAndClosesOnOK) {
    launch();
    bool shown = false;
    whenShown<QPushButton>([&](QWidget* panel, QPushButton* ok) {
        QWidget* view = panel->findChild<QWidget*>(QStringLiteral("aboutView"));
        ASSERT_NE(view, nullptr);
        // A bare dialog showed the windows under it: the view fills its body with the skin's background.
        EXPECT_TRUE(view->autoFillBackground());
        const QImage picture = view->grab().toImage();
        EXPECT_EQ(picture.pixelColor(2, 2), ThemeColors::colorWithName("g-background1"));
        QStringList texts;
        for (const QLabel* label : view->findChildren<QLabel*>())
            texts << label->text();
        // The name must be the whole text of some label, while the version only has to appear
        // somewhere, so for that the texts are joined and searched.
        EXPECT_TRUE(texts.contains(QString::fromStdString(AppDelegate::displayName())))
            << texts.join('|').toStdString();
        EXPECT_TRUE(texts.join('|').contains(QCoreApplication::applicationVersion()));
        shown = true;
        ok->click();
    });
    AppMenu::aboutKTHItemAction();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ModalLoop::isRunning());
}

TEST_F(PanelsTest, MenuItemsWithNowhereToGoAreDisabledAndSayWhy) {
    AppDelegate& delegate = launch();
    AppMenu& menu = *delegate.menu();
    AppUser::defaultUser().setLedrinox(true);
    menu.updateTitleAfterInitSystem();
    AppDelegate::showMainWindow();
    // The status bar's preferences window listens from the start.
    EXPECT_TRUE(menu.preferenceItem()->isEnabled());
    // The preferences item depends on two things, a window to open and the main window's state.
    // Each is switched off and on by itself here, and the tip gives the reason only while the
    // preferences window is missing.
    menu.setPreferenceWindowAvailable(false);
    EXPECT_FALSE(menu.preferenceItem()->isEnabled());
    EXPECT_EQ(menu.preferenceItem()->toolTip(), localizedText(AppMenu::kNoPreferenceWindowTip));
    menu.setPreferenceWindowAvailable(true);
    EXPECT_TRUE(menu.preferenceItem()->isEnabled());
    EXPECT_NE(menu.preferenceItem()->toolTip(), localizedText(AppMenu::kNoPreferenceWindowTip));
    menu.enableMainWindowItem(false);
    EXPECT_FALSE(menu.preferenceItem()->isEnabled());
    menu.enableMainWindowItem(true);
    EXPECT_TRUE(menu.preferenceItem()->isEnabled());

    // The public edition's contact item needs the product page's address; a broker's edition shows its panel.
    EXPECT_FALSE(menu.contactUsItem()->isEnabled());
    EXPECT_EQ(menu.contactUsItem()->toolTip(), localizedText(AppMenu::kNoProductPageTip));
    AppUser::defaultUser().setLedrinox(false);
    // Called after each change of edition or links, as this is where the menu brings its items and
    // tips into line with them.
    menu.updateTitleAfterInitSystem();
    EXPECT_TRUE(menu.contactUsItem()->isEnabled());
    // ... whose feedback item needs the form's address.
    EXPECT_FALSE(menu.MacUserGroupItem()->isEnabled());
    EXPECT_EQ(menu.MacUserGroupItem()->toolTip(), localizedText(AppMenu::kNoFeedbackFormTip));
    writeLinks(R"("productWebHost" = "www.kq.example";
"feedbackFormAddress" = "https://form.kq.example/";)");
    menu.updateTitleAfterInitSystem();
    EXPECT_TRUE(menu.MacUserGroupItem()->isEnabled());
    EXPECT_NE(menu.MacUserGroupItem()->toolTip(), localizedText(AppMenu::kNoFeedbackFormTip));
    AppUser::defaultUser().setLedrinox(true);
    menu.updateTitleAfterInitSystem();
    EXPECT_TRUE(menu.contactUsItem()->isEnabled());
    EXPECT_NE(menu.contactUsItem()->toolTip(), localizedText(AppMenu::kNoProductPageTip));
    // QMenu does not show its actions' tips unless told to, so without this setting the reasons
    // checked above would stay invisible to the user.
    EXPECT_TRUE(menu.appNameMenu()->toolTipsVisible());
    EXPECT_TRUE(menu.helpMenu()->toolTipsVisible());
}

// The run's settings name the product page and the feedback form where the build names none: the contact item
// and the feedback item come alive and open the run's pages.
TEST_F(PanelsTest, TheRunsLinksOpenTheProductPageAndTheFeedbackForm) {
    const auto file = m_dir / "HttpApi.ini";
    {
        // The stream is closed at the end of this block, so the settings are completely written
        // before they are read back.
        std::ofstream ini(file);
        ini << "[links]\nproductWebHost=127.0.0.1:4431\nfeedbackFormAddress=https://127.0.0.1:4431/web/"
               "f.html\n";
    }
    HttpApiSettings::read(file).applyLinks();
    // Clears the run's links when the test ends, even if it ends early; they are static and would
    // otherwise be seen by later tests.
    struct Forget {
        ~Forget() { AppDelegate::setLinksOfRun({}); }
    } forget;
    AppDelegate& delegate = launch();
    std::vector<std::string> opened;
    delegate.setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    AppMenu& menu = *delegate.menu();
    AppUser::defaultUser().setLedrinox(true);
    menu.updateTitleAfterInitSystem();
    EXPECT_TRUE(menu.contactUsItem()->isEnabled());
    menu.contactUsItem()->trigger();
    // The product page is given as host and port, to which the scheme and path are added. The
    // feedback form's address is used as it stands.
    EXPECT_EQ(opened, std::vector<std::string>{"https://127.0.0.1:4431/Products/APP/index.html"});
    AppUser::defaultUser().setLedrinox(false);
    menu.updateTitleAfterInitSystem();
    EXPECT_TRUE(menu.MacUserGroupItem()->isEnabled());
    EXPECT_EQ(AppDelegate::appLink(AppDelegate::kFeedbackFormLink), "https://127.0.0.1:4431/web/f.html");
    // With the run's links gone the lookup falls back to the build's own, which name no form here,
    // so the result is empty.
    AppDelegate::setLinksOfRun({});
    EXPECT_EQ(AppDelegate::appLink(AppDelegate::kFeedbackFormLink), "");
}

TEST_F(PanelsTest, TheGroupInvitationIsDarkOnItsWhitePanel) {
    KQMacUserGroupViewController controller;
    QWidget* view = controller.view();
    const QLabel* tips = view->findChild<QLabel*>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->text(), localizedText("邀请您进入"));
    // The skin's light text on the panel's fixed white was all but invisible.
    EXPECT_LT(tips->palette().color(QPalette::WindowText).lightness(), 100);
    EXPECT_EQ(view->palette().color(QPalette::Window), QColor(Qt::white));
}

// --- Test screen

TEST_F(PanelsTest, TheSampleGreyMarketNotifications) {
    const auto tables = ReferenceTables::make();
    // The language decides how the same day is written, year first for 1 and month first for 3.
    // The code is displayed without its leading letter, so "E00700" ends as "(00700.HK)".
    const struct {
        uint64_t lang;
        const char* code;
        const char* date;
        const char* display;
    } cases[] = {{1, "E00700", "2018-01-25", "(00700.HK)"}, {3, "E00001", "01/25/2018", "(00001.HK)"}};
    for (const auto& c : cases) {
        const UserNotification notification =
            KQTestViewController::sampleNotification(c.code, c.lang, *tables->securities);
        EXPECT_EQ(notification.identifier, c.code);
        EXPECT_EQ(notification.title, LocalizedString("todayAnPan") + "    " + c.date);
        EXPECT_TRUE(notification.informativeText.ends_with(c.display)) << notification.informativeText;
        EXPECT_TRUE(notification.deliveryDate.has_value());
    }
}

TEST_F(PanelsTest, TheTestScreenSetsItsValuesAndPostsItsNotices) {
    std::vector<std::string> scheduled;
    KQTestViewController::Shell shell;
    // Notes the identifiers in place of handing the notifications to the system, so their order
    // can be checked.
    shell.scheduleNotification = [&scheduled](const UserNotification& notification,
                                              AppUserNotifications::ActionBlock) {
        scheduled.push_back(notification.identifier);
    };
    KQTestViewController screen(std::move(shell));
    screen.view();
    screen.showNotificationNow();
    EXPECT_EQ(scheduled, (std::vector<std::string>{"E00700", "E00001"}));

    EXPECT_EQ(screen.speedSlider()->value(), 8);  // 0.8 s
    screen.speedSlider()->setValue(0);
    // The slider counts tenths of a second, so its position 0 must give a throttle of exactly 0.
    EXPECT_EQ(KQTestViewController::tickRefreshThrottle(), 0.0f);
    // The throttle is static and outlives the screen, so the starting value is put back for the
    // tests that follow.
    KQTestViewController::setTickRefreshThrottle(KQTestViewController::kInitialTickRefreshThrottle);

    std::vector<std::string> posted;
    nlohmann::json vcm;
    auto otherDay = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationOtherDay), [&posted](const Notification& n) { posted.push_back(n.name); });
    auto hidden = NotificationCenter::defaultCenter().addObserver(
        std::string(KQTestViewController::kNotificationVCM), [&](const Notification& n) {
            posted.push_back(n.name);
            vcm = n.userInfo;
        });
    screen.theOtherDayAnyway();
    screen.hiddenVCM();
    // Both observers write into one list, which checks the order of the notices as well as their
    // names.
    EXPECT_EQ(posted, (std::vector<std::string>{"otherDay", "kVCM_CASNotification"}));
    EXPECT_EQ(vcm, (nlohmann::json{{"show", false}}));

    screen.simulateOtherDay();
    screen.simulateOtherDay();
    // exchange(false) reads the flag and clears it in one step. It is a flag and not a counter, so
    // two requests before it is read still make one day, and the next line finds it clear.
    EXPECT_TRUE(KQTestViewController::simulatingOtherDay().exchange(false));  // one simulated day, not two
    EXPECT_FALSE(KQTestViewController::simulatingOtherDay().load());
}

TEST_F(PanelsTest, TheHelpMenuReachesTheGuideAndTheTestScreen) {
    AppDelegate& delegate = launch();
    AppDelegate::showMainWindow();
    ASSERT_NE(delegate.menu()->guidePageItem(), nullptr);
    EXPECT_TRUE(delegate.menu()->guidePageItem()->isEnabled());
#ifndef NDEBUG
    // The test screen's item is looked for only in builds without NDEBUG; a release build checks
    // just the guide's item.
    ASSERT_NE(delegate.menu()->testScreenItem(), nullptr);
    delegate.menu()->testScreenItem()->trigger();
    bool shown = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The test screen has no accessor here, so its window is found as a visible Panel that has
        // the controller among its children.
        if (window->isVisible() && dynamic_cast<Panel*>(window) && window->findChild<KQTestViewController*>()) {
            shown = true;
            EXPECT_EQ(window->parentWidget(), static_cast<QWidget*>(delegate.mainWindowController()->window()));  // rides on it
            // topLevelWidgets() returned a list of its own, so closing a window does not disturb
            // the loop over it.
            window->close();
        }
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ModalLoop::isRunning());  // it never was modal
#endif
}

}  // namespace
}  // namespace kq::test
