/*
 * Drives a mode table and its click handler on real Qt widgets. A Mode looks up its class name in
 * a registry to get its screen, the data source puts the modes into a QListView, and the click
 * handler moves a chosen screen's view into a content widget. The class name must be registered
 * before a Mode is built, so the fixture registers it ahead of each test body.
 */
#include "features/navigation/ui/Mode.h"
#include "features/navigation/ui/ModeNavigationTableviewDataSourceDelegate.h"
#include "features/navigation/ui/OnClickNavigationTablviewRowDelegate.h"

#include "ScreenTest.h"
#include "ui/ViewController.h"

#include <QListView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kq::test {
namespace {

class ModeTableListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The factory has to be known before a test constructs a Mode, since viewcontroller is
        // already filled when the tests first read it.
        Mode::registerClass("FixtureScreen", [] { return std::make_unique<ViewController>(); });
    }
    void TearDown() override {
        Mode::unregisterClass("FixtureScreen");
        ScreenTest::TearDown();
    }
};

TEST_F(ModeTableListTest, AModeWithoutAKnownClassHasNoScreenButKeepsItsRow) {
    QListView table;
    ModeNavigationTableviewDataSourceDelegate source(
        {Mode("个股", "nav_shendu", "FixtureScreen"), Mode("无", "nav_ts", "NoSuchClass")}, &table);
    // Fatal on purpose: the lines below index element 1 and would read past the end of a shorter
    // list.
    ASSERT_EQ(source.rowCount(), 2);
    EXPECT_NE(source.modeArry()[0].viewcontroller, nullptr);
    EXPECT_EQ(source.modeArry()[1].viewcontroller, nullptr);
    EXPECT_EQ(source.data(source.index(1), Qt::DisplayRole).toString(), "无");
    EXPECT_FALSE(source.flags(source.index(0)) & Qt::ItemIsEditable);
    table.resize(200, 200);
    EXPECT_EQ(table.visualRect(source.index(1)).height(),
              ModeNavigationTableviewDataSourceDelegate::kRowHeight);
}

TEST_F(ModeTableListTest, SelectedRowsAreYellowAndTheOthersWhite) {
    QListView table;
    ModeNavigationTableviewDataSourceDelegate source(
        {Mode("a", "", "FixtureScreen"), Mode("b", "", "FixtureScreen")}, &table);
    table.resize(200, 120);
    table.show();
    table.setCurrentIndex(source.index(0));
    const QImage image = table.viewport()->grab().toImage();
    // The probes share x 150 and differ in y: 5 falls in row 0, the current one, and 55 in row 1.
    // A row height under 28 or over 55 would move the second probe off row 1.
    EXPECT_EQ(image.pixelColor(150, 5).rgb(), QColor(Qt::yellow).rgb());
    EXPECT_EQ(image.pixelColor(150, 55).rgb(), QColor(Qt::white).rgb());
}

TEST_F(ModeTableListTest, AClickLeavesOnlyTheNewScreenInTheContentArea) {
    // Declared after content, so the widgets are deleted first and content's destructor finds no
    // child that a unique_ptr also owns.
    QWidget content;
    // The views that were there leave the area; their owners keep them.
    std::vector<std::unique_ptr<QWidget>> earlier;
    for (int i = 0; i < 3; ++i) {
        earlier.push_back(std::make_unique<QWidget>(&content));
    }
    Mode mode("个股", "", "FixtureScreen");
    OnClickNavigationTablviewRowDelegate onClick(&content);
    onClick.onclick(mode.viewcontroller.get());
    const auto children = content.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0], mode.viewcontroller->view());
    // A null parent shows the old view was detached, not deleted; the unique_ptr still holds it.
    EXPECT_EQ(earlier[0]->parentWidget(), nullptr);
}

}  // namespace
}  // namespace kq::test
