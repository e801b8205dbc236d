#include "EnglishScreens.h"
#include "ScreenTest.h"

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/funds/core/FundsSession.h"
#include "features/trade/funds/ui/FundsListView.h"
#include "features/trade/funds/ui/FundsMessages.h"
#include "features/trade/funds/ui/FundsTable.h"
#include "features/trade/funds/ui/FundsTradeWindowParts.h"
#include "features/trade/funds/ui/FundsWidgets.h"
#include "features/trade/funds/ui/KQBankTransferViewController.h"
#include "features/trade/ui/KQContainerHoldingViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "support/QuietPort.h"
#include "support/RecordingAlerts.h"
#include "support/TradeEnvironments.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSTradePopUpButton.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

namespace kq::test {
namespace {

// No broker is logged in: the form's own states and checks.
class NoBroker final : public FundsSession {
public:
    std::string currTradeOrg() const override { return "QJV"; }
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view) const override { return nullptr; }
    std::shared_ptr<TradeProxy> link(std::string_view) const override { return nullptr; }
};

class BankTransferFormTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        const auto said = [this](FundsMessages::Kind, const std::string& text) {
            m_said.push_back(QString::fromStdString(text));
        };
        m_session.setMessageCatcher(said);
        m_app->setMessageCatcher(said);
    }
    void TearDown() override {
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    NoBroker m_session;
    // The application's view of the user over a registry of the test's own, with no session in it.
    TradeInstancetype m_sessions;
    const std::shared_ptr<FundsSession> m_app = FundsSession::app(m_sessions, AppUser::defaultUser());
    std::vector<QString> m_said;
};

TEST_F(BankTransferFormTest, WaysOperationsAndChecks) {
    KQBankTransferViewController form(m_session);
    EXPECT_TRUE(form.depositRadio()->isChecked());
    EXPECT_TRUE(form.checkRadio()->isChecked());
    EXPECT_TRUE(form.chequeField()->isEnabled());
    EXPECT_TRUE(form.imageButton()->isEnabled());
    form.chequeField()->setText(QStringLiteral("9"));
    form.cqTypeRadioAction(FundsRequests::Way::Cash);
    EXPECT_FALSE(form.chequeField()->isEnabled());
    EXPECT_TRUE(form.chequeField()->text().isEmpty());
    EXPECT_FALSE(form.payeeField()->isEnabled());
    form.operateTypeRadioAction(false);
    EXPECT_FALSE(form.imageButton()->isEnabled());
    form.amountField()->setText(QStringLiteral("10"));
    form.enNameField()->setText(QStringLiteral("Chan"));
    // Nothing is available ("" reads as 0): a positive withdrawal is refused.
    form.submitButtonAction();
    ASSERT_FALSE(m_said.empty());
    EXPECT_EQ(m_said.back(), FundsMessages::text(FundsRequests::kTransferOverAvailable));
    form.operateTypeRadioAction(true);
    form.submitButtonAction();
    EXPECT_EQ(m_said.back(), FundsMessages::text(FundsRequests::kTransferMissing));
    // Without a logged-in broker nothing goes and the button stays usable.
    EXPECT_TRUE(form.submitButton()->isEnabled());
}

TEST_F(BankTransferFormTest, CleanAndBrokerSwitchBringTheSubmitButtonBack) {
    KQBankTransferViewController form(m_session);
    TradeWindowSelection selection;
    form.setSelection(&selection);
    form.submitButton()->setEnabled(false);
    selection.setBroker("WJX", false);
    EXPECT_TRUE(form.submitButton()->isEnabled());
    form.submitButton()->setEnabled(false);
    selection.requestClean(true);
    EXPECT_TRUE(form.submitButton()->isEnabled());
    EXPECT_TRUE(form.amountField()->text().isEmpty());
}

TEST_F(BankTransferFormTest, EachDateFieldTakesTheDayPickedInItsCalendar) {
    KQBankTransferViewController form(m_session);
    FundsListView list(FundsListView::Kind::Cash, m_session, quietPort());
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<void(const QDate&)> pick;
        NSTradePopUpButton* field;
        NSTradePopUpButton* other;
    };
    const std::vector<Case> cases = {
        {"transfer", [&] { form.setBeginDate(); }, [&](const QDate& d) { form.didSelectDate(d); },
         form.checkDatePicker(), nullptr},
        {"list begin", [&] { list.setBeginDate(); }, [&](const QDate& d) { list.datePicked(d); },
         list.mBeginDate(), list.mEndDate()},
        {"list end", [&] { list.setEndDate(); }, [&](const QDate& d) { list.datePicked(d); }, list.mEndDate(),
         list.mBeginDate()},
    };
    for (const Case& c : cases) {
        const QString otherBefore = c.other ? c.other->title() : QString();
        c.open();
        const QString before = c.field->title();
        c.pick(QDate());
        EXPECT_EQ(c.field->title(), before) << c.name;
        c.pick(QDate(2026, 2, 3));
        EXPECT_EQ(c.field->title(), QStringLiteral("20260203")) << c.name;
        if (c.other) {
            EXPECT_EQ(c.other->title(), otherBefore) << c.name;
        }
    }
}

// What a user sees of `form`: each label with a text, field, choice and button, as one piece with its own
// parts (a date field's label and arrow).
std::vector<QWidget*> visibleControls(QWidget* form) {
    const auto isControl = [](QWidget* widget) {
        const auto* label = qobject_cast<QLabel*>(widget);
        return (label && !label->text().isEmpty()) || qobject_cast<QLineEdit*>(widget) ||
               qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
               dynamic_cast<NSTradePopUpButton*>(widget);
    };
    std::vector<QWidget*> controls;
    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(form) || !isControl(child)) continue;
        bool part = false;
        for (QWidget* up = child->parentWidget(); up && up != form; up = up->parentWidget())
            part = part || isControl(up);
        if (!part) controls.push_back(child);
    }
    return controls;
}

// A control's name in a failure: its class and text.
std::string described(const QWidget* control) {
    return std::string(control->metaObject()->className()) + " \"" +
           control->property("text").toString().toStdString() + "\"";
}

// Every part of `control` shows: nothing around it cuts it off, and its text has the room it needs.
void expectWhole(QWidget* control) {
    EXPECT_EQ(control->visibleRegion(), QRegion(control->rect())) << described(control);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << described(control);
        } else {
            EXPECT_TRUE(showsWhole(label->fontMetrics(), label->text(), label->contentsRect().width()))
                << described(control);
        }
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        EXPECT_GE(radio->width(), radio->sizeHint().width()) << described(control);
        EXPECT_GE(radio->height(), radio->sizeHint().height()) << described(control);
    }
}

// No two of `controls` share a point.
void expectApart(const std::vector<QWidget*>& controls, QWidget* frame) {
    std::vector<std::pair<QWidget*, QRect>> placed;
    for (QWidget* control : controls) {
        const QRect rect(control->mapTo(frame, QPoint(0, 0)), control->size());
        for (const auto& [other, otherRect] : placed)
            EXPECT_FALSE(rect.intersects(otherRect)) << described(control) << " over " << described(other);
        placed.emplace_back(control, rect);
    }
}

// The holdings area's pane of a 1280 x 800 trade window, and the desktop's type size the window shows.
constexpr int kPaneWidth = 608;
constexpr int kDesktopPointSize = 9;

// In English the form fits that pane: no caption, note or radio is cut and nothing overlaps.
TEST_F(BankTransferFormTest, InEnglishTheFormShowsWholeInTheTradeWindowsPane) {
    const EnglishScreens english(m_dir / "resources");
    QApplication::setFont(QFont(kPinnedFamily, kDesktopPointSize));
    KQBankTransferViewController form(m_session);
    form.resize(kPaneWidth, 330);
    form.show();
    QApplication::processEvents();
    const auto controls = visibleControls(&form);
    for (QWidget* control : controls)
        expectWhole(control);
    expectApart(controls, &form);
    saveShot(form, "bank-transfer-form-en");
}

// The trading window as the main window holds it: the window less its menu bar and the toolbar over it, the
// mode bar on its left, and the headline strip and status bar under it.
QSize tradingPage(QSize window) {
    QMenuBar menus;
    menus.addMenu(QStringLiteral("KQ Terminal"));
    return window - QSize(64, menus.sizeHint().height() + 40 + 20 + 24);
}

// The form in the trading window's own pane, in both languages at the two window sizes the desktop offers:
// every control inside what the pane shows, whole, and none over another.
TEST_F(BankTransferFormTest, EveryControlShowsWholeAndApartInTheTradeWindowsPane) {
    AppUser::defaultUser().setTrade_env(2);
    auto config = std::make_shared<JQWTradeConfig>();
    ASSERT_TRUE(config->readFromDic(nlohmann::json::parse(
        R"({"m_result": 1, "data": {"Env": 2, "Permission": {"showBankTransfer": true}}})")));
    AppUser::defaultUser().setTradeConfigForOrg(config, "DEM");
    AppUser::defaultUser().setCurrTradeOrg(std::string("DEM"));
    TradeWindowParts parts;
    addFundsTradeWindowPages(parts, quietPort(), m_app);
    for (const bool inEnglish : {false, true}) {
        std::optional<EnglishScreens> english;
        if (inEnglish) english.emplace(m_dir / "resources");
        settings().setLang(inEnglish ? AppSetting::kLangEnglish : AppSetting::kLangSimplifiedChinese);
        QApplication::setFont(QFont(kPinnedFamily, kDesktopPointSize));
        for (const QSize window : {QSize(1280, 800), QSize(1600, 1000)}) {
            const std::string name = std::string(inEnglish ? "en-" : "zh-") + std::to_string(window.width());
            SCOPED_TRACE(name);
            TradeWindowHooks hooks;
            hooks.user = &AppUser::defaultUser();
            hooks.settings = &AppSetting::defaultSetting();
            hooks.port = KQRDSDataManager::create();
            hooks.trade = tradeEnvironment(m_sessions);
            hooks.parts = parts;
            MainTradeViewController trading(std::move(hooks));
            QWidget* root = trading.view();
            root->resize(tradingPage(window));
            root->show();
            auto* lower =
                dynamic_cast<KQContainerHoldingViewController*>(trading.child(TradeWindowSlot::LowerTabs));
            ASSERT_NE(lower, nullptr);
            const auto& tabs = lower->tabs();
            const auto tab = std::find_if(tabs.begin(), tabs.end(),
                                          [](const auto& t) { return t.identifier == "bankTransferCVC"; });
            ASSERT_NE(tab, tabs.end());
            lower->selectViewControllerAtIndex(static_cast<int>(tab - tabs.begin()));
            QApplication::processEvents();
            auto* pages = lower->findChild<QStackedWidget*>();
            ASSERT_NE(pages, nullptr);
            auto* form = dynamic_cast<KQBankTransferViewController*>(pages->currentWidget());
            ASSERT_NE(form, nullptr);
            // The lower tabs reach one point past the window's right edge.
            const QRect shown =
                QRect(pages->mapTo(root, QPoint(0, 0)), pages->size()).intersected(root->rect());
            const auto controls = visibleControls(form);
            EXPECT_GE(controls.size(), 30u);
            for (QWidget* control : controls) {
                const QRect rect(control->mapTo(root, QPoint(0, 0)), control->size());
                EXPECT_TRUE(shown.contains(rect))
                    << described(control) << " at " << rect.y() << ".." << rect.bottom() << " in "
                    << shown.y() << ".." << shown.bottom();
                expectWhole(control);
            }
            expectApart(controls, root);
            // The pane holds it all: nothing to scroll.
            for (const QScrollBar* bar : form->findChildren<QScrollBar*>())
                EXPECT_FALSE(bar->isVisible());
            saveShot(*root, "bank-transfer-pane-" + name);
        }
    }
}

// A pane smaller than the form, as a 1024 x 700 window gives it, scrolls the form: its controls stay apart
// and the last of them comes whole into view.
TEST_F(BankTransferFormTest, APaneSmallerThanTheFormScrollsIt) {
    KQBankTransferViewController form(m_session);
    form.resize(404, 282);
    form.show();
    QApplication::processEvents();
    expectApart(visibleControls(&form), &form);
    auto* scroll = form.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_NE(form.submitButton()->visibleRegion(), QRegion(form.submitButton()->rect()));
    scroll->ensureWidgetVisible(form.submitButton());
    EXPECT_EQ(form.submitButton()->visibleRegion(), QRegion(form.submitButton()->rect()));
}

// A pane narrower than the form's halves side by side, as a 1024 x 700 window gives it, stacks the right half
// under the left in either language: nothing is scrolled out sideways (the right half's notes showed cut),
// every text shows whole and no control lies over another.
TEST_F(BankTransferFormTest, ANarrowPaneStacksTheFormsHalves) {
    for (const bool inEnglish : {false, true}) {
        std::optional<EnglishScreens> english;
        if (inEnglish) english.emplace(m_dir / "resources");
        QApplication::setFont(QFont(kPinnedFamily, kDesktopPointSize));
        for (const int width : {352, 402}) {
            SCOPED_TRACE(std::string(inEnglish ? "en " : "zh ") + std::to_string(width));
            // In a pane, as the trading window holds it: a window of its own would keep its least size.
            QWidget pane;
            pane.resize(width, 282);
            KQBankTransferViewController form(m_session, &pane);
            form.setGeometry(pane.rect());
            pane.show();
            QApplication::processEvents();
            auto* scroll = form.findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
                << scroll->widget()->minimumSizeHint().width() << " in " << scroll->viewport()->width();
            const auto controls = visibleControls(&form);
            EXPECT_GE(controls.size(), 30u);
            bool note = false;
            for (QWidget* control : controls) {
                const QRect rect(control->mapTo(&pane, QPoint(0, 0)), control->size());
                EXPECT_GE(rect.left(), 0) << described(control);
                EXPECT_LE(rect.right(), scroll->viewport()->width()) << described(control);
                if (auto* label = qobject_cast<QLabel*>(control)) {
                    note = note || label->text() == FundsMessages::text("港币存入/提取仅限已登记之银行账户");
                    if (label->wordWrap()) {
                        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                            << described(control);
                    } else {
                        EXPECT_TRUE(
                            showsWhole(label->fontMetrics(), label->text(), label->contentsRect().width()))
                            << described(control);
                    }
                }
            }
            EXPECT_TRUE(note);
            expectApart(controls, &pane);
            // The last control comes whole into view.
            scroll->ensureWidgetVisible(form.submitButton());
            EXPECT_EQ(form.submitButton()->visibleRegion(), QRegion(form.submitButton()->rect()));
        }
    }
}

// Below a 2000-point screen the buttons keep to the form's bottom; on a wider one they follow the picture's
// size hint.
TEST_F(BankTransferFormTest, TheButtonsFollowTheScreensWidth) {
    struct Screen final : RecordingAlerts {
        explicit Screen(double width) : width(width) {}
        double mainScreenVisibleWidth() override { return width; }
        double width;
    };
    for (const double width : {1440.0, 1999.0, 2000.0, 2560.0}) {
        SCOPED_TRACE(width);
        AlertPresenter::setShared(std::make_shared<Screen>(width));
        KQBankTransferViewController form(m_session);
        form.resize(660, 480);
        form.show();
        QApplication::processEvents();
        const auto place = [&form](QWidget* widget) {
            return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
        };
        const QRect reset = place(form.resetButton());
        EXPECT_EQ(reset.top(), place(form.submitButton()).top());
        if (width < 2000) {
            EXPECT_EQ(reset.top() + reset.height(),
                      form.height() - KQBankTransferViewController::kButtonsBottomMargin);
        } else {
            const QRect tips = place(form.imageSizeTipsLabel());
            EXPECT_EQ(reset.top(),
                      tips.top() + tips.height() + KQBankTransferViewController::kButtonsBelowTips);
        }
    }
    AlertPresenter::setShared(nullptr);
}

// The records' date captions widen to their words ("Start Date" showed as "Start Da..."): here words
// well past the Chinese captions' 70 points.
TEST_F(BankTransferFormTest, InEnglishTheRecordsDateCaptionsShowWhole) {
    const EnglishScreens english(m_dir / "resources");
    {
        std::ofstream strings(m_dir / "resources" / "strings" / "en" / "Localizable.strings",
                              std::ios::trunc);
        strings
            << "\"开始日期\" = \"First day of the records\";\n\"结束日期\" = \"Last day of the records\";\n";
    }
    FundsListView list(FundsListView::Kind::Transfers, m_session, quietPort());
    list.resize(kPaneWidth, 200);
    list.show();
    int captions = 0;
    for (QWidget* child : list.findChildren<QWidget*>()) {
        auto* label = dynamic_cast<NSLabel*>(child);  // no meta-object of its own
        if (!label) continue;
        const QString text = label->text().value_or(QString());
        if (text.isEmpty()) continue;
        ++captions;
        EXPECT_TRUE(showsWhole(QFontMetrics(label->font()), text, label->width())) << text.toStdString();
        for (const QWidget* date :
             {static_cast<QWidget*>(list.mBeginDate()), static_cast<QWidget*>(list.mEndDate())})
            EXPECT_FALSE(label->geometry().intersects(date->geometry())) << text.toStdString();
    }
    EXPECT_EQ(captions, 2);
}

// At the widths the trading window gives its lower tabs (1024 and 1280 points), in both languages, the
// movement and transfer lists' date bar lies inside the view, its controls apart, the query button's title
// whole, and the table under it ("查询" ran past the pane's edge at 1024 points).
TEST_F(BankTransferFormTest, TheListsDateBarFitsTheTradingWindowsPanes) {
    for (const bool inEnglish : {false, true}) {
        std::optional<EnglishScreens> english;
        if (inEnglish) english.emplace(m_dir / "resources");
        QApplication::setFont(QFont(kPinnedFamily, kDesktopPointSize));
        for (const auto kind :
             {FundsListView::Kind::Cash, FundsListView::Kind::Stock, FundsListView::Kind::Transfers}) {
            for (const int width : {352, 402, kPaneWidth}) {
                SCOPED_TRACE(std::string(inEnglish ? "en " : "zh ") + std::to_string(width) + " " +
                             std::to_string(static_cast<int>(kind)));
                FundsListView list(kind, m_session, quietPort());
                list.resize(width, 200);
                list.show();
                std::vector<QWidget*> bar{list.mBeginDate(), list.mEndDate(), list.queryOrderButton()};
                for (QWidget* child : list.findChildren<QWidget*>()) {
                    auto* label = dynamic_cast<NSLabel*>(child);  // no meta-object of its own
                    if (label && label->parentWidget() == &list) bar.push_back(label);
                }
                ASSERT_EQ(bar.size(), 5u);
                int bottom = 0;
                for (size_t i = 0; i < bar.size(); ++i) {
                    EXPECT_TRUE(list.rect().contains(bar[i]->geometry())) << i;
                    for (size_t j = i + 1; j < bar.size(); ++j)
                        EXPECT_FALSE(bar[i]->geometry().intersects(bar[j]->geometry())) << i << " " << j;
                    bottom = std::max(bottom, bar[i]->geometry().bottom());
                }
                XQButton* query = list.queryOrderButton();
                EXPECT_EQ(query->text(), FundsMessages::text("查询"));
                EXPECT_LE(query->fontMetrics().horizontalAdvance(query->text()), query->width());
                EXPECT_GT(list.table()->geometry().top(), bottom);
            }
        }
    }
}

}  // namespace
}  // namespace kq::test
