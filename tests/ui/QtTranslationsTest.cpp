#include "ScreenTest.h"

#include "platform/Bundle.h"
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

bool hasHan(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    }
    return false;
}

void keep(const QImage& image, const std::string& name) {
    if (const char* dir = std::getenv("KQ_SCREENSHOT_DIR")) {
        image.save(QString::fromStdString(std::string(dir) + "/" + name));
    }
}

// The actions a line edit's context menu offers, as it shows them.
QStringList contextMenuTexts(QLineEdit& edit) {
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
    }
    return texts;
}

class QtTranslationsTest : public test::ScreenTest {
protected:
    void TearDown() override {
        Bundle::setPreferredLanguage("");
        ScreenTest::TearDown();
    }
};

TEST_F(QtTranslationsTest, QtsOwnTextsFollowTheInterfaceLanguage) {
    struct Case {
        std::string language;
        bool chinese;
        QString undo;  // the line edit's first action
    };
    const std::vector<Case> cases = {
        {"zh-Hans", true, QStringLiteral("撤消(&U)")},
        {"en", false, QStringLiteral("&Undo")},
        {"zh-Hant", true, QStringLiteral("復原(&U)")},
    };
    QtTranslations::install();
    for (const auto& c : cases) {
        // Changed after the start, as the settings do: the catalogue follows.
        Bundle::setPreferredLanguage(c.language);
        EXPECT_EQ(QtTranslations::installedLanguage(), c.chinese ? c.language : "") << c.language;

        QLineEdit edit;
        const QStringList menu = contextMenuTexts(edit);
        ASSERT_FALSE(menu.isEmpty());
        EXPECT_EQ(menu.front().section('\t', 0, 0), c.undo) << c.language;  // the shortcut after a tab
        for (const QString& text : menu) {
            EXPECT_EQ(hasHan(text), c.chinese) << c.language << ": " << text.toStdString();
        }

        QFileDialog dialog(nullptr, QString(), QString::fromStdString(m_dir.path().string()));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.resize(640, 420);
        dialog.show();
        std::vector<QString> shown;
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            const auto* label = dialog.findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr) << name;
            shown.push_back(label->text());
        }
        const auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(buttons, nullptr);
        shown.push_back(buttons->button(QDialogButtonBox::Cancel)->text());
        for (const QString& text : shown) {
            EXPECT_EQ(hasHan(text), c.chinese) << c.language << ": " << text.toStdString();
        }
        keep(dialog.grab().toImage(), "qt-file-dialog-" + c.language + ".png");
        std::unique_ptr<QMenu> popup(edit.createStandardContextMenu());
        popup->adjustSize();
        keep(popup->grab().toImage(), "qt-line-edit-menu-" + c.language + ".png");
    }
}

// The web engine's page menu takes its texts from its own catalogue, beside Qt's base one; and the
// application's name, which Qt writes into every window title, is the interface language's. Qt ships no
// traditional-Chinese catalogue of the web engine's: its menu stays English there rather than in the other
// script.
TEST_F(QtTranslationsTest, WebEngineMenuAndDisplayNameFollowTheLanguage) {
    struct Case {
        std::string language;
        QStringList catalogues;
        QString back, viewSource;  // two items of a web page's context menu
        QString displayName;
    };
    const std::vector<Case> cases = {
        {"zh-Hans",
         {"qtbase_zh_CN", "qtwebengine_zh_CN"},
         QStringLiteral("后退"),
         QStringLiteral("查看页面源代码"),
         QStringLiteral("KQ 证券终端")},
        {"en", {}, QStringLiteral("Back"), QStringLiteral("View page source"), QStringLiteral("KQ Terminal")},
        {"zh-Hant",
         {"qtbase_zh_TW"},
         QStringLiteral("Back"),
         QStringLiteral("View page source"),
         QStringLiteral("KQ 證券終端")},
        {"zh-Hans",
         {"qtbase_zh_CN", "qtwebengine_zh_CN"},
         QStringLiteral("后退"),
         QStringLiteral("查看页面源代码"),
         QStringLiteral("KQ 证券终端")},
    };
    // The application's own string tables, which hold its name.
    for (const char* language : {"zh-Hans", "zh-Hant", "en"}) {
        const auto folder = m_dir.path() / "resources" / "strings" / language;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(
            test::sourceRoot() / "resources" / "strings" / language / "Localizable.strings",
            folder / "Localizable.strings", std::filesystem::copy_options::overwrite_existing);
    }
    Bundle::clearStringTables();
    QtTranslations::install();
    for (const auto& c : cases) {
        Bundle::setPreferredLanguage(c.language);
        EXPECT_EQ(QtTranslations::installedCatalogues(), c.catalogues) << c.language;
        EXPECT_EQ(QCoreApplication::translate("RenderViewContextMenuQt", "Back"), c.back) << c.language;
        EXPECT_EQ(QCoreApplication::translate("RenderViewContextMenuQt", "View page source"), c.viewSource)
            << c.language;
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), c.displayName) << c.language;
    }
}

}  // namespace
}  // namespace kq
