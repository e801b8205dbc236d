/*
 * Drives the Ayers and QVB cash notice forms with clicks and typed keys against a local broker
 * desk, then checks the texts, box geometry and colours that result. The fixture stacks two
 * setups: the inherited one, which provides the sources, the desk and the scratch folder, and a
 * skin that comes up after it and goes down before it. Broker answers arrive later than the click
 * that asks for them, so the tests poll with waitFor before reading a list, an error or an alert.
 * Screenshots are a by-product and decide no result.
 */
#include "NoticeFormsLocalBrokerTest.h"

#include "features/trade/funds/ui/AyersCashOINoticeViewController.h"
#include "features/trade/funds/ui/AyersQVBNoticeForms.h"
#include "features/trade/funds/ui/CashOINoticeforQVBViewController.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace notice_screens_test {

using namespace kq;
using namespace std::chrono_literals;

// Writes nothing unless KQ_SCREENSHOT_DIR is set. The result of save is not checked, so a folder
// that cannot be written leaves the test's outcome unchanged.
void keep(const QImage& image, const char* name) {
    if (const char* dir = std::getenv("KQ_SCREENSHOT_DIR")) {
        image.save(QString(dir) + "/" + name);
    }
}

// The test skin of the screen tests, set up beside the local broker's fixture.
class Skin : public test::ScreenTest {
public:
    // Public wrappers, because the fixture below holds a Skin as a member and has to run these
    // steps itself; the test runner does not do it for a member.
    void setUp() { SetUp(); }
    void tearDown() { TearDown(); }
    static QColor color(std::string_view key) { return skinColor(key, 0); }
    static bool same(const QColor& a, const QColor& b) { return sameRgb(a, b, 2); }
    // TestBody is pure virtual in the test framework's base class, so without this empty body a
    // Skin could not be created as a member.
    void TestBody() override {}
};

class NoticeScreensTest : public test::NoticeFormsLocalBrokerTest {
protected:
    void SetUp() override {
        NoticeFormsLocalBrokerTest::SetUp();
        // A fatal assertion in the base's SetUp only returns from that function, so the failure
        // has to be asked for here before the skin is set up.
        if (HasFatalFailure()) return;
        m_skin.setUp();
    }
    void TearDown() override {
        m_skin.tearDown();
        NoticeFormsLocalBrokerTest::TearDown();
    }

    static void type(QLineEdit* field, const char* text) {
        field->setFocus();
        // Selecting everything first makes the keys replace the old text instead of adding to it.
        // Key events also pass through the field's input handling, which setText would bypass.
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
    }

    // The form drawn at its size, its boxes laid out.
    static QImage shot(QWidget& form) {
        // The width is the box plus an equal margin on both sides. The box expected at y 30 with
        // height 300 ends at 330, so a height of 360 leaves 30 below it.
        form.resize(AyersQVBNoticeFormView::kBoxLeft * 2 + AyersQVBNoticeFormView::kBoxWidth, 360);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return form.grab().toImage();
    }

    // A real picture, so that the voucher button shows it.
    std::string realPicture(const char* name) {
        QImage image(220, 68, QImage::Format_RGB32);
        image.fill(QColor(0x2a, 0x8c, 0x5e));
        QPainter painter(&image);
        painter.fillRect(QRect(20, 14, 120, 12), Qt::white);
        painter.fillRect(QRect(20, 36, 80, 12), Qt::white);
        // The painter would otherwise stay active on the image until the function returns, past
        // the save.
        painter.end();
        const auto path = (m_dir / name).string();
        // The format is named explicitly, so the content is PNG however the file's suffix is
        // written.
        image.save(QString::fromStdString(path), "PNG");
        return path;
    }

    Skin m_skin;
};

TEST_F(NoticeScreensTest, AyersFormBothPagesFilledAndARefusal) {
    AyersCashOINoticeViewController form(nullptr, source(), settingsSource());
    form.alertHook = [](const std::string&) {};
    ASSERT_TRUE(waitFor([&] { return form.INbankNamePopUpButton()->count() == 4; }));
    EXPECT_EQ(form.INaccountTextField()->text().toStdString(), m_desk->settings().account);
    EXPECT_EQ(form.CashInBoxView()->geometry(), QRect(15, 30, 800, 300));
    // Only the chosen page's box has a size; the other is collapsed to nothing until its radio
    // button is clicked.
    EXPECT_EQ(form.CashOutBoxView()->geometry().size(), QSize(0, 0));
    form.pictureChosen(QString::fromStdString(realPicture("v.png")));
    QTest::mouseClick(form.uploadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return form.model().isupload(); }));
    EXPECT_EQ(form.lastProgress(), "上传进度：100");
    type(form.INcqAmountTextField(), "1,000.50");
    type(form.INRemarkTextField(), "refuse");
    QImage deposit = shot(form);
    keep(deposit, "notice-ayers-deposit.png");
    // The submit button wears the skin's "g-blue".
    const QPoint submit = form.INsubmitButton()->mapTo(&form, QPoint(4, form.INsubmitButton()->height() / 2));
    // The sample is taken 4 points in from the button's left edge, away from its middle, to read
    // background and not caption. It is mapped to form coordinates because the picture covers the
    // whole form.
    EXPECT_TRUE(Skin::same(deposit.pixelColor(submit), Skin::color("g-blue")));

    QTest::mouseClick(form.INsubmitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !form.lastError().empty(); }));
    EXPECT_EQ(form.lastError(), localmarket::CashNoticeDesk::kRefusedText);
    // A refusal must leave the typed amount, comma included, so that the user can correct the
    // notice and send it again.
    EXPECT_EQ(form.INcqAmountTextField()->text(), "1,000.50");
    keep(shot(form), "notice-ayers-refused.png");

    form.RadioCashOut()->click();
    ASSERT_TRUE(waitFor([&] { return form.OutBankAccountPopButton()->count() == 4; }));
    EXPECT_EQ(form.CashOutBoxView()->geometry(), QRect(15, 30, 800, 300));
    type(form.OutdrawMoneyTextField(), "2,000");
    type(form.OutRemarkTextField(), "month end");
    keep(shot(form), "notice-ayers-withdraw.png");
}

TEST_F(NoticeScreensTest, TheFormsButtonsReadTheInterfaceLanguage) {
    struct Case {
        const char* language;
        const char* choose;
        const char* upload;
    };
    for (const Case& c :
         {Case{"en", "Choose voucher", "Upload voucher"}, Case{"zh-Hant", "選擇憑證", "上傳憑證"}}) {
        const auto folder = Bundle::resourcesPath() / "strings" / c.language;
        std::filesystem::create_directories(folder);
        // The strings are in place before the language is chosen and the forms are built.
        // Overwriting lets the copy succeed when the file already exists.
        std::filesystem::copy_file(
            test::sourceRoot() / "resources/strings" / c.language / "AyersQVBNotice.strings",
            folder / "AyersQVBNotice.strings", std::filesystem::copy_options::overwrite_existing);
        Bundle::setPreferredLanguage(c.language);
        AyersCashOINoticeViewController ayers(nullptr, source(), settingsSource());
        EXPECT_EQ(ayers.INpicUploadBotton()->text().toStdString(), c.choose) << c.language;
        EXPECT_EQ(ayers.uploadButton()->text().toStdString(), c.upload) << c.language;
        CashOINoticeforQVBViewController qvb(nullptr, source(), settingsSource());
        EXPECT_EQ(qvb.INpicUploadBotton()->text().toStdString(), c.choose) << c.language;
    }
    // The language is set by a static call and not on a form, so the loop's last choice, zh-Hant,
    // would otherwise outlast it.
    Bundle::setPreferredLanguage("");
}

TEST_F(NoticeScreensTest, QVBFormBothPagesFilled) {
    CashOINoticeforQVBViewController form(nullptr, source(), settingsSource());
    std::vector<std::string> alerts;
    form.alertHook = [&](const std::string& text) { alerts.push_back(text); };
    ASSERT_TRUE(waitFor([&] { return form.INbankNamePopUpButton()->count() == 2; }));
    EXPECT_EQ(form.INbankNamePopUpButton()->itemText(0).toStdString(), "中国银行(香港), 1201-88001");
    // The upper-case suffix is deliberate input: the form has to accept it as a picture, shown by
    // the star turning green.
    form.pictureChosen(QString::fromStdString(realPicture("v.PNG")));
    EXPECT_EQ(form.INstar2()->palette().color(QPalette::WindowText), QColor(Qt::green));
    type(form.INcqAmountTextField(), "3,000");
    type(form.INcheckidTextField(), "TX-0091");
    keep(shot(form), "notice-qvb-deposit.png");

    form.RadioCashOut()->click();
    ASSERT_TRUE(waitFor([&] { return form.OutBankAccountPopButton()->count() == 2; }));
    EXPECT_EQ(form.OutBankAccountPopButton()->itemText(1).toStdString(), "汇丰银行, 3301-55120");
    type(form.OutdrawMoneyTextField(), "1,500");
    keep(shot(form), "notice-qvb-withdraw.png");
    QTest::mouseClick(form.OutsubmitButton(), Qt::LeftButton);
    // The alert signals that the submission was answered; the cleared amount is read only after
    // it.
    ASSERT_TRUE(waitFor([&] { return !alerts.empty(); }));
    EXPECT_TRUE(form.OutdrawMoneyTextField()->text().isEmpty());
    EXPECT_EQ(form.OutBankAccountPopButton()->currentText().toStdString(), "(1201-88009) 012");
}

TEST_F(NoticeScreensTest, MakersChooseTheFormOfTheBroker) {
    // Declared before the owning pointers, so it is destroyed after them. Each form then leaves
    // its parent when deleted, and the parent does not delete it a second time.
    QWidget parent;
    std::unique_ptr<QWidget> ayers(makeAyersQVBNoticeFormForOrg("XKQ", &parent, source()));
    std::unique_ptr<QWidget> qvb(makeAyersQVBNoticeFormForOrg("QVB", &parent, source()));
    EXPECT_TRUE(dynamic_cast<AyersCashOINoticeViewController*>(ayers.get()));
    EXPECT_TRUE(dynamic_cast<CashOINoticeforQVBViewController*>(qvb.get()));
    // An organisation without a form of this kind yields null, so callers must check the result.
    EXPECT_EQ(makeAyersQVBNoticeFormForOrg("ZVQ", &parent, source()), nullptr);
    EXPECT_EQ(makeAyersQVBNoticeFormForOrg("JQW", &parent, source()), nullptr);
}

}  // namespace notice_screens_test
