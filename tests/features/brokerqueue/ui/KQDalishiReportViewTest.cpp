#include "features/brokerqueue/ui/KQDalishiReportView.h"

#include "ScreenTest.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kq::test {
namespace {

class KQDalishiReportViewTest : public ScreenTest {};

bool hasHan(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    }
    return false;
}

// The quote block's captions come in the interface's language from the application's own tables: none is
// left in Chinese in English, and none shows its spaced key in traditional Chinese.
TEST_F(KQDalishiReportViewTest, CaptionsSpeakTheInterfacesLanguage) {
    for (const char* language : {"en", "zh-Hant"}) {
        SCOPED_TRACE(language);
        const auto folder = m_dir / "resources" / "strings" / language;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(sourceRoot() / "resources" / "strings" / language / "Localizable.strings",
                                   folder / "Localizable.strings",
                                   std::filesystem::copy_options::overwrite_existing);
        Bundle::setPreferredLanguage(language);
        KQDalishiReportView view;
        for (int row = 0; row < KQDalishiReportView::kRows; ++row) {
            const QString caption = view.captionLabel(row)->text();
            SCOPED_TRACE(caption.toStdString());
            EXPECT_FALSE(caption.isEmpty());
            if (std::string(language) == "en") {
                EXPECT_FALSE(hasHan(caption));
            } else {
                EXPECT_FALSE(caption.contains(QStringLiteral("    ")));
            }
        }
    }
    Bundle::setPreferredLanguage("");
}

}  // namespace
}  // namespace kq::test
