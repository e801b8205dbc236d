/*
 * Renders the shell's panels on the test skin, samples a few pixels and sizes, and saves the
 * pictures. The disclaimer and the US agreement run modally, so their tests queue a grab first and
 * then make the blocking call; the grab happens inside the modal loop, and its callback ends the
 * panel. The other views are grabbed directly, with no modal loop. The two dark-skin tests change
 * the application's palette and put it back afterwards.
 */
#include "ScreenTest.h"

#include "app/DisclaimerView.h"
#include "app/JZVOpenLogsGuideViewController.h"
#include "app/KQContactUsInfoView.h"
#include "app/KQGuidePageViewController.h"
#include "app/KQMacUserGroupViewController.h"
#include "app/KQTestViewController.h"
#include "app/VQUSStockComplianceView.h"
#include "support/TestSupport.h"
#include "ui/ModalLoop.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>

namespace kq::test {
namespace {

// The shell's panels on the test skin, with the real simplified-Chinese texts and guide pictures, saved under
// screenshots/ for a look.
class PanelPicturesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const std::filesystem::path real = kq::test::sourceRoot() / "resources";
        // The real texts go into the test's own resources folder. Without a recursive option, this
        // copies the files directly in the folder but not those in deeper ones.
        std::filesystem::copy(real / "strings" / "zh-Hans", m_dir / "resources" / "strings" / "zh-Hans");
        std::filesystem::copy_file(real / "strings" / "Disclaimer-Hans.strings",
                                   m_dir / "resources" / "strings" / "Disclaimer-Hans.strings");
        for (const std::string_view name : KQGuidePageViewController::kImageNames) {
            const std::string file = std::string(name) + ".png";
            std::filesystem::copy_file(real / "images" / file, m_dir / "resources" / "images" / file);
        }
        writeImage("fixture_white_slogan", QSize(90, 40), kLogoColor);
        // Comes after the copies, so that tables read earlier are dropped and the next lookup
        // finds the real texts.
        Bundle::clearStringTables();
        settings().setLang(AppSetting::kLangSimplifiedChinese);
    }

    static void save(const QImage& picture, const char* name) {
        // The path is relative to the working directory; creating a folder that is already there
        // does nothing.
        std::filesystem::create_directories("screenshots");
        picture.save(QString::fromUtf8("screenshots/") + QString::fromUtf8(name));
    }

    // Grabs the modal panel once it shows, then lets `finish` end it.
    static void grabWhenShown(QImage* picture, std::function<void(QWidget*)> finish) {
        // Must be queued before the blocking call, since the timer fires once the modal loop
        // turns. While no visible panel is up it queues itself again. The picture has to outlive
        // the modal run, and `finish` has to end the panel or that run does not return.
        QTimer::singleShot(0, [picture, finish] {
            QWidget* panel = ModalLoop::modalWindow();
            if (!panel || !panel->isVisible()) {
                grabWhenShown(picture, finish);
                return;
            }
            *picture = panel->grab().toImage();
            finish(panel);
        });
    }
};

TEST_F(PanelPicturesTest, TheDisclaimer) {
    QImage picture;
    grabWhenShown(&picture, [](QWidget* panel) { panel->findChild<DisclaimerView*>()->confirmButton()->click(); });
    DisclaimerView::showStringDisclaimerView(LocalizedString("KTH_disclaimer", "Disclaimer-Hans"), "KTH", "免责声明");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(DisclaimerView::kTextPanelWidth, DisclaimerView::kTextPanelHeight));
    // The provider logo sits at the top right.
    EXPECT_TRUE(sameRgb(pixel(picture, DisclaimerView::kTextPanelWidth - DisclaimerView::kInset - 10,
                              DisclaimerView::kTop + 10),
                        kLogoColor));
    save(picture, "disclaimer.png");
}

TEST_F(PanelPicturesTest, TheUSAgreementWithItsWarning) {
    QImage picture;
    // The outer picture is taken before this callback, so it shows the agreement untouched; the
    // one saved in here shows it after declining, with the warning.
    grabWhenShown(&picture, [](QWidget* panel) {
        auto* view = panel->findChild<VQUSStockComplianceView*>();
        view->radioButton2()->click();
        save(panel->grab().toImage(), "us_compliance_declined.png");
        view->confirmButton()->click();
    });
    VQUSStockComplianceView::runModal();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(VQUSStockComplianceView::kPanelWidth, VQUSStockComplianceView::kPanelHeight));
    EXPECT_TRUE(sameRgb(pixel(picture, 2, 2), Qt::white));  // white whatever the skin
    save(picture, "us_compliance.png");
}

// Under a dark skin's application palette the agreement stays a white page with dark text.
TEST_F(PanelPicturesTest, TheUSAgreementKeepsDarkTextOnWhiteUnderADarkSkin) {
    // The palette belongs to the whole application, so it is kept here and put back after the
    // view's block has ended.
    const QPalette desktop = QApplication::palette();
    // The skin is set first because the palette is then installed from it.
    settings().setSkinType(AppSetting::kSkinBlack);
    ThemeColors::installSkinPalette();
    {
        VQUSStockComplianceView view;
        view.resize(VQUSStockComplianceView::kPanelWidth, VQUSStockComplianceView::kPanelHeight);
        const QImage title = view.title2TextField()->grab().toImage();
        QColor darkest = Qt::white;
        for (int y = 0; y < title.height(); ++y) {
            for (int x = 0; x < title.width(); ++x) {
                // Smoothing leaves the edges of the letters lighter than their core, so the
                // darkest pixel is the nearest to the true text colour.
                if (qGray(title.pixel(x, y)) < qGray(darkest.rgb())) {
                    darkest = title.pixelColor(x, y);
                }
            }
        }
        EXPECT_TRUE(sameRgb(pixel(title, 0, 0), Qt::white));
        // The title's strokes: the agreement's dark grey, not the skin's text colour.
        EXPECT_TRUE(sameRgb(darkest, QColor(51, 51, 51), 16)) << darkest.name().toStdString();
    }
    QApplication::setPalette(desktop);
}

// Under a dark skin the disclaimer stays a white page: its dark grey title and text can be read.
TEST_F(PanelPicturesTest, TheDisclaimerKeepsItsGreysOnWhiteUnderADarkSkin) {
    const QPalette desktop = QApplication::palette();
    settings().setSkinType(AppSetting::kSkinBlack);
    ThemeColors::installSkinPalette();
    {
        DisclaimerView view(std::string("本终端提供的行情仅供参考。"));
        view.resize(DisclaimerView::kTextPanelWidth, DisclaimerView::kTextPanelHeight);
        const QImage picture = view.grab().toImage();
        // Sampled near the bottom left corner, clear of the title.
        EXPECT_TRUE(sameRgb(pixel(picture, 2, picture.height() - 2), Qt::white));
        const QRect title = view.titleLabel()->geometry();
        QColor darkest = Qt::white;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=
        // here.
        for (int y = title.top(); y <= title.bottom(); ++y) {
            for (int x = title.left(); x <= title.right(); ++x) {
                if (qGray(picture.pixel(x, y)) < qGray(darkest.rgb())) darkest = picture.pixelColor(x, y);
            }
        }
        EXPECT_TRUE(sameRgb(pixel(picture, title.left(), title.top()), Qt::white));
        // On the 0 to 255 grey scale, a light text colour taken from the dark skin would stay well
        // above this bound.
        EXPECT_LT(qGray(darkest.rgb()), 100) << darkest.name().toStdString();
    }
    QApplication::setPalette(desktop);
}

TEST_F(PanelPicturesTest, TheGuidePagesContactUsLogGuideAndTestScreen) {
    KQGuidePageViewController guide;
    QImage page = guide.view()->grab().toImage();
    EXPECT_TRUE(sameRgb(pixel(page, page.width() - 2, page.height() - 2),
                        ThemeColors::colorWithName("g-background1")));
    save(page, "guide_page_1.png");

    // The strings alternate between caption and value, three pairs in all; the last address is
    // long enough to need several lines.
    KQContactUsInfoView contact({"客服电话：", "400-800-0000", "客服邮箱：", "service@kq.example", "公司网址：",
                                 "https://www.kq.example/a/very/long/address/that/wraps/onto/more/lines"});
    const QImage contactPicture = contact.view()->grab().toImage();
    EXPECT_EQ(contactPicture.size(), QSize(KQContactUsInfoView::kWidth, KQContactUsInfoView::kHeight));
    EXPECT_TRUE(sameRgb(pixel(contactPicture, 2, 2), skinColor("g-background1", 0)));
    // Captions are painted in "g-appSecondColor", values in "g-appColor".
    const auto painted = [&contactPicture](const QColor& colour) {
        int count = 0;
        for (int y = 0; y < contactPicture.height(); ++y) {
            for (int x = 0; x < contactPicture.width(); ++x) {
                count += sameRgb(contactPicture.pixelColor(x, y), colour) ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(painted(skinColor("g-appColor", 0)), 0);
    EXPECT_GT(painted(skinColor("g-appSecondColor", 0)), 0);
    save(contactPicture, "contact_us.png");

    JZVOpenLogsGuideViewController logs;
    logs.setStrPath("/home/demo/.local/state/kqterminal");
    // No panel gives this view its size here, so it is set by hand before the grab.
    logs.view()->resize(JZVOpenLogsGuideViewController::kDocumentWidth, JZVOpenLogsGuideViewController::kPanelHeight);
    save(logs.view()->grab().toImage(), "log_guide.png");

    KQMacUserGroupViewController group;
    const QImage groupPicture = group.view()->grab().toImage();
    EXPECT_TRUE(sameRgb(pixel(groupPicture, 2, 2), Qt::white));
    save(groupPicture, "user_group.png");

    // An empty shell is enough, since the screen is only painted and none of its actions are used.
    KQTestViewController test({});
    save(test.view()->grab().toImage(), "test_screen.png");
}

}  // namespace
}  // namespace kq::test
