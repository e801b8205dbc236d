/*
 * Checks the window's tool bar by its geometry, by its widgets' state and by pixels of grabbed
 * images. The fixture writes the bar's images in flat colours, so one pixel tells which image was
 * drawn, and then shows the bar in a plain window. Tests that change the skin or language store
 * the setting first and build a new bar, since the look is checked on a fresh one. After a resize
 * they pump events until the bar has its new width, because geometry read earlier would be the old
 * one. The last test combines language, width, title and badge form to find overlapping texts.
 */
#include "EnglishScreens.h"
#include "ScreenTest.h"

#include "app/KQQuoteBadgeButton.h"
#include "app/KQWindowToolBarView.h"
#include "features/notices/ui/KQPollingModel.h"
#include "features/notices/ui/KQPollingView.h"
#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/TextMeasure.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

namespace kq {
namespace {

class WindowToolBarTest : public test::ScreenTest {
protected:
    // The images have to exist before the bar is built. The logo is written at 120 by 48, twice
    // the 60 by 24 at which it is expected to be shown.
    void SetUp() override {
        ScreenTest::SetUp();
        writeImage(KQWindowToolBarView::kLogoImage, QSize(120, 48), kLogoColor);
        writeImage(KQWindowToolBarView::kFeaturesImage, QSize(20, 20), kFeaturesColor);
        writeImage(KQWindowToolBarView::kTrialImage, QSize(12, 12), kTrialImageColor);
        writeImage(KQWindowToolBarView::kDelayedImage, QSize(12, 12), kDelayedImageColor);
        m_bar = new KQWindowToolBarView();
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_bar);
        // The stretch takes the spare height, so the bar is not pulled to the window's 300 points.
        layout->addStretch();
        m_window.resize(1200, 300);
        m_window.show();
    }

    // Deleting the old bar also takes it out of the layout and destroys its children, so pointers
    // fetched from it, a notice view included, must be fetched or made again. The new bar is
    // appended below the stretch and so stands at the window's bottom; tests measure in the bar's
    // own coordinates, which this does not change.
    void makeBar() {
        delete m_bar;
        m_bar = new KQWindowToolBarView();
        m_window.layout()->addWidget(m_bar);
    }

    // The three colours use the same channel values in a different order, so none can be taken for
    // another.
    static inline const QColor kFeaturesColor{0x11, 0xEE, 0x22};
    static inline const QColor kTrialImageColor{0xEE, 0x22, 0x11};
    static inline const QColor kDelayedImageColor{0x22, 0x11, 0xEE};

    QWidget m_window;
    // Not owned here: adding the bar to the layout makes it a child of m_window, which deletes it.
    KQWindowToolBarView* m_bar = nullptr;
};

// The badge's four states: which of separator, red label and button show, and how the button looks.
TEST_F(WindowToolBarTest, TheQuoteBadgeInEachState) {
    // The number of a state goes into failure messages and screenshot names: Hidden 0, Static 1,
    // Delayed 2, Trial 3. Trial runs twice, so its second shot replaces the first.
    enum class State { Hidden, Static, Delayed, Trial };
    struct Case {
        State state;
        bool line, label, button;
        const char* fillKey;  // null: no fill
        const char* titleKey;
        QColor image;
        QString title;
    };
    const QString trialText = QStringLiteral("港股(体验版)（剩余3天）");
    // One bar goes through the cases in this order, so each change must also undo what the state
    // before it left. Trial comes first on the fresh bar and again after the red label, which then
    // has to give way to the button.
    const Case cases[] = {
        {State::Trial, true, false, true, KQWindowToolBarView::kTrialBadgeKey,
         KQWindowToolBarView::kTrialTitleKey, kTrialImageColor, trialText},
        {State::Hidden, false, false, false, nullptr, nullptr, {}, {}},
        {State::Delayed, true, false, true, nullptr, KQWindowToolBarView::kDelayedTitleKey,
         kDelayedImageColor, localizedText(KQWindowToolBarView::kDelayText)},
        {State::Static, true, true, false, nullptr, nullptr, {}, {}},
        {State::Trial, true, false, true, KQWindowToolBarView::kTrialBadgeKey,
         KQWindowToolBarView::kTrialTitleKey, kTrialImageColor, trialText},
    };
    for (const Case& c : cases) {
        switch (c.state) {
        case State::Hidden:
            m_bar->hiddenTips(true);
            break;
        case State::Static:
            // The case before this one hid the whole badge, so it is turned on again before its
            // form is chosen.
            m_bar->hiddenTips(false);
            m_bar->changeToStaticTips();
            break;
        case State::Delayed:
            m_bar->hiddenTips(false);
            m_bar->changeToDelayButton();
            break;
        case State::Trial:
            // Called without hiddenTips(false), so changeToTrialButton alone must leave the
            // separator and the button showing and the label hidden.
            m_bar->changeToTrialButton(trialText.toStdString());
            break;
        }
        const int at = static_cast<int>(c.state);
        // isHidden tells what was asked of the widget itself, while isVisible would also depend on
        // its parents being shown.
        EXPECT_EQ(!m_bar->vLineView()->isHidden(), c.line) << at;
        EXPECT_EQ(!m_bar->noticeLabel()->isHidden(), c.label) << at;
        EXPECT_EQ(!m_bar->trialButton()->isHidden(), c.button) << at;
        if (c.label) {
            EXPECT_EQ(m_bar->noticeLabel()->text(), localizedText(KQWindowToolBarView::kDelayText));
            EXPECT_NE(m_bar->noticeLabel()->styleSheet().indexOf(skinColor("g-red", 0).name()), -1);
        }
        if (!c.button) continue;
        KQQuoteBadgeButton* badge = m_bar->trialButton();
        // Lets the layout give the button the width of its new title before its size is read and
        // its picture taken.
        QCoreApplication::processEvents();
        EXPECT_EQ(badge->attributedTitle().string(), c.title) << at;
        EXPECT_EQ(badge->height(), KQQuoteBadgeButton::kHeight);
        EXPECT_GE(badge->width(), badge->sizeHint().width()) << "the badge is as wide as its title";
        const QImage shot = badge->grab().toImage();
        // Two pixels from the left edge at half height, where the fill shows if there is one. The
        // delayed button has none, so there the pixel must differ from the trial badge's fill.
        const QColor corner = shot.pixelColor(2, badge->height() / 2);
        if (c.fillKey) {
            EXPECT_TRUE(sameRgb(corner, skinColor(c.fillKey, 0))) << at << " " << corner.name().toStdString();
        } else {
            EXPECT_FALSE(sameRgb(corner, skinColor(KQWindowToolBarView::kTrialBadgeKey, 0))) << at;
        }
        EXPECT_EQ(badge->attributedTitle().attributesAt(0).foregroundColor, skinColor(c.titleKey, 0)) << at;
        // The image stands right of the title.
        const QRectF image = badge->imageFrame();
        EXPECT_GE(image.left(), badge->titleFrame().right()) << at;
        // The image is one flat colour, so its centre pixel proves that the right one was drawn
        // for this state.
        EXPECT_EQ(shot.pixelColor(image.center().toPoint()).rgb(), c.image.rgb()) << at;
        test::saveShot(*m_bar, "window-toolbar-badge-" + std::to_string(at));
    }
}

// The feature-bar button shows its image and names itself; the field and the button keep their gaps to
// the right edge; a 1-point line runs along the bottom.
TEST_F(WindowToolBarTest, FeatureButtonSearchFieldAndBottomLine) {
    XQButton* features = m_bar->dalishiButton();
    EXPECT_EQ(features->toolTip(), localizedText("功能栏"));
    const QImage bar = m_bar->grab().toImage();
    EXPECT_EQ(bar.pixelColor(features->geometry().center()).rgb(), kFeaturesColor.rgb());
    // Written as x plus width because QRect::right() gives the last column inside the rectangle,
    // one less. With the bar 1200 wide, the button ends at 1196.
    EXPECT_EQ(m_bar->width() - (features->geometry().x() + features->width()), 4);
    QLineEdit* search = m_bar->searchField();
    EXPECT_EQ(search->size(), QSize(174, 22));
    EXPECT_EQ(features->geometry().x() - (search->geometry().x() + search->width()), 5);
    EXPECT_EQ(search->placeholderText(), localizedText("代码/拼音/汉字"));
    const QColor line = skinColor("g-seperator", 0);
    // On a 1200 wide bar these are columns 0, 600 and 1199, so the line must reach both edges. The
    // row above must differ at the middle, which keeps the line one pixel thick.
    for (int x : {0, m_bar->width() / 2, m_bar->width() - 1}) {
        EXPECT_TRUE(sameRgb(bar.pixelColor(x, m_bar->height() - 1), line)) << x;
    }
    EXPECT_FALSE(sameRgb(bar.pixelColor(m_bar->width() / 2, m_bar->height() - 2), line));
}

// From the right: the feature-bar button, the search field, the provider's logo and "Powered by".
TEST_F(WindowToolBarTest, ProviderLogoAndPoweredByStandBeforeTheSearchField) {
    QLabel* powered = m_bar->tipsLabel();
    QLabel* logo = m_bar->companyLogo();
    ASSERT_TRUE(powered && logo);
    EXPECT_EQ(powered->text(), "Powered by");
    EXPECT_EQ(logo->size(), QSize(60, 24));
    // right() is the last column inside a rectangle, so this lets neighbours touch but not share a
    // column. The next two comparisons work the same way.
    EXPECT_LT(powered->geometry().right(), logo->geometry().left());
    EXPECT_LT(logo->geometry().right(), m_bar->searchField()->geometry().left());
    EXPECT_LT(m_bar->searchField()->geometry().right(), m_bar->dalishiButton()->geometry().left());
    const QImage shot = m_bar->grab().toImage();
    EXPECT_EQ(shot.pixelColor(logo->geometry().center()).rgb(), kLogoColor.rgb());
    test::saveShot(*m_bar, "window-toolbar");
}

// A double click zooms the window and another brings it back; a single click does nothing.
TEST_F(WindowToolBarTest, ADoubleClickZoomsTheWindow) {
    // The point lies in the bar's top left corner, away from the title and the right-hand group.
    QTest::mouseClick(m_bar, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(m_window.isMaximized());
    QTest::mouseDClick(m_bar, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(m_window.windowState() & Qt::WindowMaximized);
    QTest::mouseDClick(m_bar, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(m_window.windowState() & Qt::WindowMaximized);
    // On the title, which is the bar's empty area for the mouse.
    QWidget* title = m_bar->titleField();
    // childAt finds nothing over the title, so a press there goes to the bar itself and not to the
    // line edit.
    EXPECT_EQ(m_bar->childAt(title->geometry().center()), nullptr);
    QTest::mouseDClick(m_bar, Qt::LeftButton, {}, title->geometry().center());
    EXPECT_TRUE(m_window.windowState() & Qt::WindowMaximized);
    // Brings the window back to its normal size, so that a zoom by the right button below would
    // show as a change.
    QTest::mouseDClick(m_bar, Qt::LeftButton, {}, title->geometry().center());
    // Another button's double click is not a zoom.
    QTest::mouseDClick(m_bar, Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_FALSE(m_window.windowState() & Qt::WindowMaximized);
}

// The title is centred on the whole bar, whatever the right-hand group takes, and shown whole.
TEST_F(WindowToolBarTest, TheTitleIsCentredOnTheBar) {
    QLineEdit* title = m_bar->titleField();
    EXPECT_EQ(Fonts::sizeOfFont(title->font()), KQWindowToolBarView::kTitleFontSize);
    // A short and a long text, because the frame has to stay centred while its width follows the
    // text.
    for (const QString& text : {QStringLiteral("自选"), QStringLiteral("行情中心 Market lists")}) {
        title->setText(text);
        const QRect frame = title->geometry();
        // Compares the free space on both sides and allows one pixel for an odd remainder. A title
        // 101 wide on a bar of 1200 leaves 1099: 549 on the left and 550 on the right.
        EXPECT_LE(std::abs(frame.left() - (m_bar->width() - 1 - frame.right())), 1)
            << text.toStdString() << " " << frame.left() << ".." << frame.right();
        EXPECT_LE(std::abs(frame.top() - (m_bar->height() - 1 - frame.bottom())), 1) << text.toStdString();
        EXPECT_GE(frame.width(), TextMeasure::sizeOfFont(text, title->font()).width()) << text.toStdString();
        // The mask leaves out the vertical flags, which may have any value here.
        EXPECT_EQ(title->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    m_window.resize(900, 300);
    // The bar gets its new width from the window's layout while events run, so the title's frame
    // is read only after that.
    ASSERT_TRUE(test::pumpEventsUntil([this] { return m_bar->width() == 900; }));
    const QRect frame = title->geometry();
    EXPECT_LE(std::abs(frame.left() - (m_bar->width() - 1 - frame.right())), 1);
}

// The notice bar stands 80 points from the left edge, vertically centred, over the bar's other views.
TEST_F(WindowToolBarTest, TheNoticeBarStandsAtItsFixedPlace) {
    auto* notice = new QWidget();
    m_bar->setNoticeView(notice);
    EXPECT_EQ(notice->parentWidget(), m_bar);
    // The test never calls show() on the view, so setNoticeView has to do it.
    EXPECT_TRUE(notice->isVisible());
    const QRect frame = notice->geometry();
    EXPECT_EQ(frame.size(), QSize(KQWindowToolBarView::kNoticeWidth, KQWindowToolBarView::kNoticeHeight));
    EXPECT_EQ(frame.left(), KQWindowToolBarView::kNoticeLeft);
    EXPECT_EQ(frame.top() + frame.height() / 2, m_bar->height() / 2);
    // Qt paints child widgets in the order of this list, so the last one lies on top.
    EXPECT_EQ(m_bar->children().last(), notice) << "drawn over the other views";
    // A long title that runs under it does not move it, nor does a new width of the bar.
    m_bar->titleField()->setText(QString(60, QChar(u'长')));
    m_window.resize(800, 300);
    ASSERT_TRUE(test::pumpEventsUntil([this] { return m_bar->width() == 800; }));
    // The place is counted from the left edge, so going from 1200 to 800 wide must leave the whole
    // rectangle as it was.
    EXPECT_EQ(notice->geometry(), frame);
    EXPECT_EQ(m_bar->children().last(), notice);
}

// The search field's text and placeholder in the skin's colours; the black and dark skins give it a dark
// body, the white skin keeps the desktop's.
TEST_F(WindowToolBarTest, TheSearchFieldTakesTheSkinsLook) {
    // Taken from the application's palette and not from a field, so the white skin is compared
    // with a colour that the bar did not set.
    const QColor desktopBase = QApplication::palette().color(QPalette::Base);
    for (const int64_t skin : {AppSetting::kSkinDarkMode, AppSetting::kSkinBlack, AppSetting::kSkinWhite}) {
        settings().setSkinType(skin);
        makeBar();
        QLineEdit* search = m_bar->searchField();
        const QPalette palette = search->palette();
        EXPECT_EQ(palette.color(QPalette::Text), skinColor("g-appColor", skin)) << skin;
        EXPECT_EQ(palette.color(QPalette::PlaceholderText), skinColor("g-appSecondColor", skin)) << skin;
        const QColor body = skin == AppSetting::kSkinWhite
                                ? desktopBase
                                : skinColor(KQWindowToolBarView::kDarkSearchFieldKey, skin);
        EXPECT_EQ(palette.color(QPalette::Base), body) << skin;
        const QImage shot = search->grab().toImage();
        // The palette alone would not prove what is painted, so a drawn pixel is compared too, 24
        // points in from the right edge at half height.
        EXPECT_TRUE(sameRgb(shot.pixelColor(search->width() - 24, search->height() / 2), body))
            << skin << " "
            << shot.pixelColor(search->width() - 24, search->height() / 2).name().toStdString();
        test::saveShot(*m_bar, "window-toolbar-skin-" + std::to_string(skin));
    }
}

// "更多" is the notice bar's own: it ends at the notice bar's right edge, 380 points from the toolbar's left
// edge (30 points wide, 36 in English), far left of "Powered by" and the right-hand group.
TEST_F(WindowToolBarTest, TheMoreButtonEndsTheNoticeBarAtTheLeft) {
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        settings().setLang(lang);
        // The language is stored first, so the new bar and the notice view are built under it.
        makeBar();
        auto* notice = new KQPollingView();
        m_bar->setNoticeView(notice);
        auto model = KQPollingModel::objectWithIdentifier("notice", 1);
        model->stringValue = "通知";
        notice->addPollingModel(model);
        // A fresh bar's label still stands at x 0, so a larger x shows that the layout has run.
        ASSERT_TRUE(test::pumpEventsUntil([this] { return m_bar->tipsLabel()->x() > 0; }));
        QPushButton* more = notice->moreButton();
        ASSERT_TRUE(more->isVisible());
        // The button is a child of the notice view, so its own position would be relative to that
        // view. mapTo turns it into the bar's coordinates.
        const QRect frame(more->mapTo(m_bar, QPoint(0, 0)), more->size());
        const int width =
            lang == AppSetting::kLangEnglish ? KQPollingView::kMoreWidthEnglish : KQPollingView::kMoreWidth;
        // The right end is fixed and the left one follows from the width: 380 less 30 starts at
        // 350, and 380 less 36 at 344 in English.
        EXPECT_EQ(frame, QRect(KQWindowToolBarView::kNoticeLeft + KQWindowToolBarView::kNoticeWidth - width,
                               (m_bar->height() - KQPollingView::kMoreHeight) / 2, width,
                               KQPollingView::kMoreHeight))
            << lang;
        EXPECT_LT(frame.right(), m_bar->tipsLabel()->x() - 200) << lang;
    }
}

// At the main window's widths, with the delayed-quote badge (button or red label) beside a screen's title and
// the notice bar's "更多": no two texts overlap, and each shows whole or elided with its whole text as
// tooltip.
TEST_F(WindowToolBarTest, TheBadgeTitleAndMoreStayClearOfEachOther) {
    const char* const titles[] = {"特色", "新股", "行情中心"};
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        // Lives for one pass of the outer loop and has to stand before the first bar of that pass
        // is built, so that all texts below are in this language.
        const test::ScreensInLanguage language(lang == AppSetting::kLangEnglish, m_dir / "resources");
        // Both languages must give a delay text with the number in it; with an empty or wrong text
        // the overlap checks would prove nothing.
        ASSERT_NE(localizedText(KQWindowToolBarView::kDelayText).indexOf(QLatin1String("15")), -1) << lang;
        // Two languages, two widths, three titles and two badge forms make 24 combinations. The
        // string built below names the one that failed.
        for (const int width : {1024, 1280}) {
            for (const char* titleKey : titles) {
                for (const bool button : {true, false}) {
                    const std::string at = std::to_string(lang) + " " + std::to_string(width) + " " +
                                           titleKey + (button ? " button" : " label");
                    // A new bar for each combination, so that no shortened text or tooltip from
                    // the one before is left over.
                    makeBar();
                    auto* notice = new KQPollingView();
                    m_bar->setNoticeView(notice);
                    auto model = KQPollingModel::objectWithIdentifier("notice", 1);
                    model->stringValue = "通知";
                    notice->addPollingModel(model);
                    auto* mark = new QWidget();
                    mark->setFixedSize(12, 12);
                    m_bar->setLinkStateMark(mark);
                    m_bar->hiddenTips(false);
                    if (button) {
                        m_bar->changeToDelayButton();
                    } else {
                        m_bar->changeToStaticTips();
                    }
                    m_bar->titleField()->setText(localizedText(titleKey));
                    m_window.resize(width, 300);
                    ASSERT_TRUE(test::pumpEventsUntil([this, width] { return m_bar->width() == width; }))
                        << at;
                    // The texts and the badge were changed just before, and that may only have
                    // marked the layout for later. Activating it makes the frames below current.
                    m_bar->layout()->activate();

                    const QString whole = localizedText(KQWindowToolBarView::kDelayText);
                    QRect badge;
                    if (button) {
                        KQQuoteBadgeButton* trial = m_bar->trialButton();
                        badge = trial->geometry();
                        const QString drawn = trial->drawnTitle();
                        const QFont font = trial->attributedTitle().fontAt(0);
                        // The width of the text as drawn must fit its frame; half a point is
                        // allowed because the frame is measured in fractions.
                        EXPECT_LE(TextMeasure::sizeOfFont(drawn, font).width(),
                                  trial->titleFrame().width() + 0.5)
                            << at;
                        // A title drawn whole needs nothing more. A shortened one must end in the
                        // ellipsis and carry the full text as its tooltip.
                        if (drawn != whole) {
                            EXPECT_TRUE(drawn.endsWith(QChar(u'…'))) << at << " " << drawn.toStdString();
                            EXPECT_EQ(trial->toolTip(), whole) << at;
                        }
                    } else {
                        QLabel* label = m_bar->noticeLabel();
                        badge = label->geometry();
                        // Here the shortened text is seen in the label's own text(), while the
                        // button reports what it draws through drawnTitle().
                        EXPECT_TRUE(test::showsWhole(label->fontMetrics(), label->text(),
                                                     label->contentsRect().width()))
                            << at;
                        if (label->text() != whole) {
                            EXPECT_TRUE(label->text().endsWith(QChar(u'…')))
                                << at << " " << label->text().toStdString();
                            EXPECT_EQ(label->toolTip(), whole) << at;
                        }
                    }
                    QLineEdit* title = m_bar->titleField();
                    const QRect titleFrame = title->geometry();
                    // The title has no shortened form: its frame must hold the whole text even at
                    // 1024.
                    EXPECT_GE(titleFrame.width(),
                              TextMeasure::sizeOfFont(title->text(), title->font()).width())
                        << at;
                    QPushButton* more = notice->moreButton();
                    ASSERT_TRUE(more->isVisible()) << at;
                    const QRect moreFrame(more->mapTo(m_bar, QPoint(0, 0)), more->size());
                    EXPECT_TRUE(test::showsWhole(more->fontMetrics(), more->text(), moreFrame.width())) << at;
                    // A badge squeezed to no width could stay clear of its neighbours and still be
                    // unreadable, so this goes before the overlap checks.
                    EXPECT_GT(badge.width(), 0) << at;
                    EXPECT_FALSE(badge.intersects(titleFrame)) << at;
                    EXPECT_FALSE(badge.intersects(notice->geometry())) << at;
                    EXPECT_FALSE(badge.intersects(mark->geometry())) << at;
                    EXPECT_FALSE(titleFrame.intersects(notice->geometry())) << at;
                    EXPECT_FALSE(moreFrame.intersects(titleFrame)) << at;
                }
            }
        }
        // Taken after the inner loops, so each language's picture shows its last combination: 1280
        // wide, the third title and the red label.
        test::saveShot(*m_bar, "window-toolbar-badge-clear-" + std::to_string(lang));
    }
}

}  // namespace
}  // namespace kq
