#include "EnglishScreens.h"
#include "ScreenTest.h"

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/funds/core/FundsSession.h"
#include "features/trade/funds/ui/FundsListView.h"
#include "features/trade/funds/ui/FundsMessages.h"
#include "features/trade/funds/ui/FundsWidgets.h"
#include "features/trade/funds/ui/KQBankTransferViewController.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSTradePopUpButton.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>
#include <functional>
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
        FundsMessages::setCatcher(
            [this](FundsMessages::Kind, const QString& text) { m_said.push_back(text); });
    }
    void TearDown() override {
        FundsMessages::setCatcher(nullptr);
        ScreenTest::TearDown();
    }
    NoBroker m_session;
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
    FundsListView list(FundsListView::Kind::Cash, m_session);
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
    EXPECT_LE(form.minimumSizeHint().width(), kPaneWidth);
    std::vector<std::pair<QWidget*, QRect>> placed;
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&form) || child->children().size() > 2) continue;  // the rows of radios
        const QRect rect(child->mapTo(&form, QPoint(0, 0)), child->size());
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->text().toStdString();
            } else {
                EXPECT_TRUE(showsWhole(label->fontMetrics(), label->text(), label->contentsRect().width()))
                    << label->text().toStdString();
            }
        }
        if (auto* radio = qobject_cast<QRadioButton*>(child)) {
            EXPECT_GE(radio->width(), radio->sizeHint().width()) << radio->text().toStdString();
        }
        for (const auto& [other, otherRect] : placed) {
            EXPECT_FALSE(rect.intersects(otherRect))
                << child->metaObject()->className() << " over " << other->metaObject()->className();
        }
        placed.emplace_back(child, rect);
    }
    saveShot(form, "bank-transfer-form-en");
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
    FundsListView list(FundsListView::Kind::Transfers, m_session);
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

}  // namespace
}  // namespace kq::test
