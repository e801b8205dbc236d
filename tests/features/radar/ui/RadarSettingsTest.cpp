/*
 * Drives the radar's settings panel with clicks and direct calls, and checks what reaches the
 * stored preference record and the engine. The fixture builds an engine over a terms file with two
 * kinds, and open() then makes the panel and its controller on that engine. The condition page
 * stores each toggle as it happens, while the basic page waits for its confirm action, apart from
 * the sound box. The user and the preferences are process-wide, so they are reset before and after
 * each test. Two further tests check the layout in Chinese and in English.
 */
#include "features/radar/ui/KQStockAbnormalNotice_settingViewController.h"

#include "EnglishScreens.h"
#include "PaneTestSupport.h"
#include "ScreenTest.h"
#include "WholeTexts.h"
#include "features/radar/core/KQRadarManager.h"
#include "features/radar/core/SystemSound.h"
#include "features/radar/ui/RadarSettingsNotifications.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQLeiDaSetting.h"
#include "platform/NotificationCenter.h"
#include "support/PanelContent.h"
#include "support/ServicePort.h"
#include "ui/Panel.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/XQButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

// Stands in for the real tone and counts how often it is asked to play.
class CountingTone : public SystemSound {
public:
    void play() override { ++played; }
    int played = 0;
};

// The engine, the user and the terms file are ready before a test body runs, but the panel is not:
// a test first sets the record, engine or language it needs and then calls open().
class RadarSettingsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        // The user id becomes the front of the preference file's name, which preferenceFile()
        // spells out.
        AppUser::defaultUser().setUAPID("89");
        // Kinds 4 and 1 are present, in that order, and kinds 2 and 8 are left out, so the page
        // has both filled and blank fields to show. The unnamed stream closes at the end of the
        // statement, before the engine is given the path.
        std::ofstream(m_dir / "RadarAlert.xml")
            << "<?xml version=\"1.0\"?><terms>"
               "<term><wIndex>4</wIndex><Period>5</Period><Percent>2</Percent><Stock>500000</Stock>"
               "<Future>7</Future></term>"
               "<term><wIndex>1</wIndex><Stock>500000</Stock><StockTurnover>2000000</StockTurnover>"
               "<Future>100</Future></term></terms>";
        m_engine = KQRadarManager::create(
            std::make_shared<test::ServicePort>(std::make_shared<test::pane::RecordingManager>()));
        m_engine->setTermsPath(m_dir / "RadarAlert.xml");
        m_engine->setSound(m_tone);
    }
    void TearDown() override {
        // The panel goes first, then the controller behind it, and both are gone before the
        // preferences and the user they work on are reset.
        m_panel.reset();
        m_controller.reset();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    // Looks the record up afresh on each call, so a test sees the current one. It dereferences the
    // pointer without a check and so needs the preference to have a radar record.
    KQLeiDaSetting& record() { return *AppUserPreference::defaultPreference()->leiDaSetting(); }
    // makeSettingsPanel fills m_controller as well as returning the panel, so the controller is
    // empty until this has run. A failed ASSERT here ends this helper but not the test that called
    // it.
    void open() {
        m_panel =
            KQStockAbnormalNotice_settingViewController::makeSettingsPanel(m_controller, m_engine, nullptr);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    }
    std::filesystem::path preferenceFile() const {
        return m_dir / "data" / "kqterminal" / "AppUserPreference" / "89AppUserPreference";
    }

    std::shared_ptr<KQRadarManager> m_engine;
    // Shared with the engine through setSound, so a test can read the count after the engine has
    // played.
    std::shared_ptr<CountingTone> m_tone = std::make_shared<CountingTone>();
    std::unique_ptr<KQStockAbnormalNotice_settingViewController> m_controller;
    std::unique_ptr<Panel> m_panel;
};

TEST_F(RadarSettingsTest, OpensOnTheConditionPageAndTheTabsSwitchPages) {
    open();
    EXPECT_EQ(test::panelContentSize(*m_panel), QSize(520, 560));
    EXPECT_TRUE(m_controller->conditionPage()->isVisible());
    EXPECT_FALSE(m_controller->basicPage()->isVisible());
    EXPECT_TRUE(m_controller->leftButton()->isSelected());
    test::saveShot(*m_panel, "radar-settings-condition");
    QTest::mouseClick(m_controller->rightButton(), Qt::LeftButton);
    EXPECT_FALSE(m_controller->conditionPage()->isVisible());
    EXPECT_TRUE(m_controller->basicPage()->isVisible());
    EXPECT_TRUE(m_controller->rightButton()->isSelected());
    EXPECT_FALSE(m_controller->leftButton()->isSelected());
    test::saveShot(*m_panel, "radar-settings-basic");
    // A click on the tab that is already selected must leave its page showing.
    QTest::mouseClick(m_controller->rightButton(), Qt::LeftButton);
    EXPECT_TRUE(m_controller->basicPage()->isVisible());
}

TEST_F(RadarSettingsTest, TheTabsWidenForTheEnglishInterfaceOnly) {
    const struct {
        uint64_t lang;
        int width;
    } cases[] = {{AppSetting::kLangSimplifiedChinese, 100},
                 {AppSetting::kLangTraditionalChinese, 100},
                 {AppSetting::kLangEnglish, 130}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // The language is set before open(), and the panel and controller are dropped at the end
        // of each pass, so each screen is built under its own language.
        settings().setLang(c.lang);
        open();
        EXPECT_EQ(m_controller->leftButton()->geometry(), QRect(0, 22, c.width, 20));
        EXPECT_EQ(m_controller->rightButton()->geometry(), QRect(c.width, 22, c.width, 20));
        // Being a set, it merges lines with the same left edge and width, so it checks where lines
        // lie and not how many there are. In English the tabs are 130 wide and their edge lines
        // fall at 129 and 259; in Chinese they fall at 99 and 199.
        std::set<std::pair<int, int>> lines;  // left and width
        // Takes the view's own children and leaves out lines nested deeper, such as those inside a
        // child widget.
        for (auto* child : m_controller->view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (dynamic_cast<KQLineView*>(child)) lines.insert({child->x(), child->width()});
        }
        // The tabs' right edges move; the lines along the tab row stay 200 wide.
        EXPECT_EQ(lines, (std::set<std::pair<int, int>>{{0, 200}, {c.width - 1, 1}, {2 * c.width - 1, 1}}));
        m_panel.reset();
        m_controller.reset();
    }
}

// Every caption of both pages shows whole in either language, and none runs into the value after it: an
// English caption wider than its Chinese room pushes the rest of its row along; the Chinese rows keep their
// places.
TEST_F(RadarSettingsTest, EveryCaptionShowsWholeBeforeItsValueInChineseAndEnglish) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        // Lives until the end of the pass, so English stays in force until the panel and
        // controller have been dropped at the bottom of the loop.
        std::optional<test::EnglishScreens> language;
        if (english) {
            language.emplace(m_dir / "resources");
        }
        open();
        auto* page = m_controller->conditionPage();
        page->showData();
        EXPECT_EQ(page->fieldNamed("js_chgField")->text(),
                  english ? QStringLiteral("minutes ago, price change >=")
                          : QStringLiteral("分钟前，成交价格涨跌幅>="));
        for (const char* caption :
             {"js_jszdField", "js_bjField", "js_chgField", "lx_lxzdField", "lx_lxField"}) {
            QLabel* label = page->fieldNamed(caption);
            QLabel* next = nullptr;
            // Finds the nearest label to the right on the same row, where a row means an equal y.
            // With labels at 155 and 190 to the right of a caption at 100, it picks the one at
            // 155.
            for (auto* other : page->findChildren<QLabel*>()) {
                if (other->y() == label->y() && other->x() > label->x() &&
                    (!next || other->x() < next->x())) {
                    next = other;
                }
            }
            ASSERT_TRUE(next) << caption;
            // Measures the text itself and not the label's box, because text can be wider than its
            // label. The sum is the text's right edge as long as it starts at the label's left
            // edge.
            EXPECT_LE(label->x() + label->fontMetrics().horizontalAdvance(label->text()), next->x())
                << caption;
        }
        if (!english) {
            EXPECT_EQ(page->fieldNamed("js_bjField")->geometry(), QRect(100, 210, 55, 20));
            EXPECT_EQ(page->fieldNamed("lx_lxField")->geometry(), QRect(130, 330, 55, 20));
        }
        // Comparing with an empty list, instead of checking a flag, makes a failure print the
        // texts that were cut.
        EXPECT_EQ(test::cutTexts(*page), std::vector<std::string>{});
        test::saveShot(*m_panel, english ? "radar-settings-condition-en" : "radar-settings-condition-zh");
        QTest::mouseClick(m_controller->rightButton(), Qt::LeftButton);
        EXPECT_EQ(test::cutTexts(*m_controller->basicPage()), std::vector<std::string>{});
        test::saveShot(*m_panel, english ? "radar-settings-basic-en" : "radar-settings-basic-zh");
        m_panel.reset();
        m_controller.reset();
    }
}

TEST_F(RadarSettingsTest, ConditionPageShowsTheTermsAndStoresEachToggleAtOnce) {
    // The filter is a bit mask of the kinds, so 5 is 1 + 4 and boxes 1 and 4 start ticked. Record
    // and engine get the same value so that they agree when the page opens.
    record().setFilterIndex(5);
    m_engine->setFilterIndex(5);
    open();
    auto* page = m_controller->conditionPage();
    EXPECT_TRUE(page->checkBoxOfKind(1)->isChecked());
    EXPECT_FALSE(page->checkBoxOfKind(2)->isChecked());
    EXPECT_TRUE(page->checkBoxOfKind(4)->isChecked());
    EXPECT_FALSE(page->checkBoxOfKind(8)->isChecked());
    EXPECT_EQ(page->fieldNamed("js_bjNumberField")->text(), QString("5"));
    EXPECT_EQ(page->fieldNamed("js_chgNumberField")->text(), QString("2.00%"));
    EXPECT_EQ(page->fieldNamed("js_qhNumberField")->text(), QString("7"));
    EXPECT_EQ(page->fieldNamed("ds_qhNumberField")->text(), QString("100"));
    EXPECT_FALSE(page->fieldNamed("ds_gpVolNumberField")->text().isEmpty());
    EXPECT_TRUE(page->fieldNamed("mj_gpbishuNumberField")->text().isEmpty());  // no dense-trade term
    EXPECT_TRUE(page->fieldNamed("lx_lxNumberField")->text().isEmpty());

    // Ticking kind 2 turns 5 into 7, and unticking kind 1 then leaves 6. The preference file
    // exists after the first click, with no confirm in between.
    QTest::mouseClick(page->checkBoxOfKind(2), Qt::LeftButton);
    EXPECT_EQ(m_engine->filterIndex(), 7);
    EXPECT_EQ(record().filterIndex(), 7);
    EXPECT_TRUE(std::filesystem::exists(preferenceFile()));
    QTest::mouseClick(page->checkBoxOfKind(1), Qt::LeftButton);
    EXPECT_EQ(m_engine->filterIndex(), 6);
    // The engine's mask changes to 22 behind the page's back while the record still holds 6.
    // Ticking kind 8 then stores 30, so the new mask is built on the engine's value and not on the
    // record's.
    m_engine->setFilterIndex(16 | 6);  // a bit above the four kinds is carried over
    QTest::mouseClick(page->checkBoxOfKind(8), Qt::LeftButton);
    EXPECT_EQ(record().filterIndex(), 16 | 8 | 6);
}

TEST_F(RadarSettingsTest, BasicPageShowsTheRecordAndStoresKindsOnConfirm) {
    // Starts the engine on a value that differs from the stored kinds, so that the 5 seen after
    // opening can come from nowhere but the opening itself.
    m_engine->setSecType(1);
    open();
    auto* page = m_controller->basicPage();
    EXPECT_TRUE(page->stockButton()->isChecked());
    EXPECT_TRUE(page->qiHuoButton()->isChecked());
    EXPECT_TRUE(page->sytsButton()->isChecked());
    EXPECT_EQ(page->numberOfBiField()->textField()->text(), QString("5"));
    EXPECT_EQ(page->hadTishiTimeField()->text(), QString("已提示次数:0"));
    EXPECT_EQ(m_engine->secType(), 5);  // opening re-applies the stored kinds and tone rule
    EXPECT_EQ(m_engine->soundFrequency(), 5);

    int closed = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationStopAbnormalNoticeSttedWindow),
        [&closed](const Notification&) { ++closed; });
    page->stockButton()->setChecked(false);
    // The field is read up to the first character that is not part of a number, so "12abc" is
    // stored as 12.
    page->numberOfBiField()->textField()->setText("12abc");
    page->sureButtonAction();
    EXPECT_FALSE(record().Stock());
    EXPECT_TRUE(record().Qihuo());
    EXPECT_EQ(record().NumberOfBi(), 12);
    // With stocks off the value falls from 5 to 4: stocks count 1 and Qihuo counts 4.
    EXPECT_EQ(m_engine->secType(), 4);
    EXPECT_EQ(m_engine->soundFrequency(), 12);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(m_panel->isVisible());

    const struct {
        const char* text;
        int32_t stored;
    } numbers[] = {{"0", 0}, {"-4", -4}, {"abc", 0}};
    // The record keeps the number as typed, so -4 stays -4, but the engine gets 0 for anything not
    // above zero. The panel is already hidden here; the action is called directly and still
    // stores.
    for (const auto& n : numbers) {
        page->numberOfBiField()->textField()->setText(n.text);
        page->sureButtonAction();
        EXPECT_EQ(record().NumberOfBi(), n.stored) << n.text;
        EXPECT_EQ(m_engine->soundFrequency(), 0) << n.text;
    }
}

TEST_F(RadarSettingsTest, SoundBoxStoresAtOnceCancelStoresNothingTestPlays) {
    open();
    auto* page = m_controller->basicPage();
    page->stockButton()->setChecked(false);
    page->numberOfBiField()->textField()->setText("3");
    // The click saves the sound choice together with the number in the field, so 3 is stored
    // without a confirm. The engine's frequency is 0 all the same, because the sound is now off.
    // The unticked stock box is not saved along with them.
    QTest::mouseClick(page->sytsButton(), Qt::LeftButton);  // off
    EXPECT_FALSE(record().IsHaveSound());
    EXPECT_EQ(record().NumberOfBi(), 3);
    EXPECT_EQ(m_engine->soundFrequency(), 0);
    // The test button plays even with the sound switched off, and the play does not add to the
    // engine's total.
    page->sycsButtonAction();
    EXPECT_EQ(m_tone->played, 1);
    EXPECT_EQ(m_engine->soundTotalCount(), 0);
    // Cancel hides the panel and drops the pending stock change, but it does not bring back the
    // sound choice that was stored at the click.
    page->canelButtonAction();
    EXPECT_FALSE(m_panel->isVisible());
    EXPECT_TRUE(record().Stock());  // not confirmed
    EXPECT_FALSE(record().IsHaveSound());
}

}  // namespace
}  // namespace kq
