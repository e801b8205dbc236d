#include "ScreenTest.h"

#include "app/KQWindowToolBarView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace kq {
namespace {

class WindowToolBarTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        writeImage(KQWindowToolBarView::kLogoImage, QSize(120, 48), kLogoColor);
        m_bar = new KQWindowToolBarView();
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_bar);
        layout->addStretch();
        m_window.resize(1200, 300);
        m_window.show();
    }

    QWidget m_window;
    KQWindowToolBarView* m_bar = nullptr;
};

// From the right: the feature-bar button, the search field, the provider's logo and "Powered by".
TEST_F(WindowToolBarTest, ProviderLogoAndPoweredByStandBeforeTheSearchField) {
    QLabel* powered = m_bar->poweredByLabel();
    QLabel* logo = m_bar->companyLogo();
    ASSERT_TRUE(powered && logo);
    EXPECT_EQ(powered->text(), "Powered by");
    EXPECT_EQ(logo->size(), QSize(60, 24));
    EXPECT_LT(powered->geometry().right(), logo->geometry().left());
    EXPECT_LT(logo->geometry().right(), m_bar->searchField()->geometry().left());
    EXPECT_LT(m_bar->searchField()->geometry().right(), m_bar->dalishiButton()->geometry().left());
    const QImage shot = m_bar->grab().toImage();
    EXPECT_EQ(shot.pixelColor(logo->geometry().center()).rgb(), kLogoColor.rgb());
    test::saveShot(*m_bar, "window-toolbar");
}

// A double click zooms the window and another brings it back; a single click does nothing.
TEST_F(WindowToolBarTest, ADoubleClickZoomsTheWindow) {
    QTest::mouseClick(m_bar, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(m_window.isMaximized());
    QTest::mouseDClick(m_bar, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(m_window.windowState() & Qt::WindowMaximized);
    QTest::mouseDClick(m_bar, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(m_window.windowState() & Qt::WindowMaximized);
    // On the title, which is the bar's empty area for the mouse.
    QWidget* title = m_bar->titleField();
    EXPECT_EQ(m_bar->childAt(title->geometry().center()), nullptr);
    QTest::mouseDClick(m_bar, Qt::LeftButton, {}, title->geometry().center());
    EXPECT_TRUE(m_window.windowState() & Qt::WindowMaximized);
    QTest::mouseDClick(m_bar, Qt::LeftButton, {}, title->geometry().center());
    // Another button's double click is not a zoom.
    QTest::mouseDClick(m_bar, Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_FALSE(m_window.windowState() & Qt::WindowMaximized);
}

}  // namespace
}  // namespace kq
