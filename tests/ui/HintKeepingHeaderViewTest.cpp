#include "ui/HintKeepingHeaderView.h"

#include "ScreenTest.h"

#include <QCommonStyle>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

namespace kq {
namespace {

class HintKeepingHeaderViewTest : public test::ScreenTest {};

// After each change and the resize that follows it the kept hint is the one QHeaderView measures anew, and
// the table lays its header out alike.
TEST_F(HintKeepingHeaderViewTest, TheKeptHintFollowsWhatTheHeaderIsMeasuredFrom) {
    QStandardItemModel model(3, 4);
    QStandardItemModel other(2, 2);
    other.setHorizontalHeaderLabels({QStringLiteral("甲"), QStringLiteral("乙")});
    model.setHorizontalHeaderLabels(
        {QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("价格")});
    QTableView kept;
    QTableView plain;
    kept.setHorizontalHeader(new HintKeepingHeaderView(Qt::Horizontal, &kept));
    QCommonStyle otherStyle;
    QFont large = kept.font();
    large.setPixelSize(22);
    const std::vector<std::pair<const char*, std::function<void(QTableView&)>>> changes{
        {"as made", [](QTableView&) {}},
        {"resized", [](QTableView& table) { table.resize(260, 150); }},
        {"a longer title",
         [&](QTableView&) { model.setHeaderData(1, Qt::Horizontal, QStringLiteral("证券名称 and more")); }},
        {"a taller title",
         [&](QTableView&) { model.setHeaderData(2, Qt::Horizontal, QStringLiteral("数\n量")); }},
        {"a title's font", [&](QTableView&) { model.setHeaderData(0, Qt::Horizontal, large, Qt::FontRole); }},
        {"the sort mark",
         [](QTableView& table) {
             table.horizontalHeader()->setSortIndicatorShown(true);
             table.horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
         }},
        {"a hidden column", [](QTableView& table) { table.setColumnHidden(1, true); }},
        {"a column more", [&](QTableView&) { model.insertColumn(4); }},
        {"the header's font", [&](QTableView& table) { table.horizontalHeader()->setFont(large); }},
        {"the header's style", [&](QTableView& table) { table.horizontalHeader()->setStyle(&otherStyle); }},
        {"another model", [&](QTableView& table) { table.setModel(&other); }},
    };
    for (QTableView* table : {&kept, &plain}) {
        table->setModel(&model);
        table->resize(400, 200);
        table->show();
    }
    int width = 400;
    for (const auto& [name, change] : changes) {
        width += 7;
        for (QTableView* table : {&kept, &plain}) {
            // The hint as it was, asked before the change.
            table->horizontalHeader()->sizeHint();
            change(*table);
            // QHeaderView measures again at a resize, the kept one only after a change it measures from.
            table->resize(width, 200);
        }
        QApplication::processEvents();
        EXPECT_EQ(kept.horizontalHeader()->sizeHint(), plain.horizontalHeader()->sizeHint()) << name;
        // A table lays its header out again with QHeaderView's hint of a new style only at a later change.
        if (std::string_view(name) != "the header's style") {
            EXPECT_EQ(kept.horizontalHeader()->geometry(), plain.horizontalHeader()->geometry()) << name;
        }
    }
    for (QTableView* table : {&kept, &plain}) {
        table->setModel(nullptr);  // the header lets the model go before `otherStyle` does
        table->horizontalHeader()->setStyle(nullptr);
    }
}

// A header that counts the sections it measures.
class CountingHeader : public HintKeepingHeaderView {
public:
    CountingHeader(QWidget* parent) : HintKeepingHeaderView(Qt::Horizontal, parent) {}
    mutable int measured = 0;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        ++measured;
        return HintKeepingHeaderView::sectionSizeFromContents(logicalIndex);
    }
};

// A model whose rows are reloaded as the lists reload theirs.
class ReloadingModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    void reload() {
        beginResetModel();
        endResetModel();
    }
};

// A list reloading its rows resets its model: the hint is measured again only if a section's header data
// read back otherwise, and is then QHeaderView's own.
TEST_F(HintKeepingHeaderViewTest, AResetWithTheSameHeaderDataKeepsTheHint) {
    ReloadingModel model(3, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("数量")});
    QTableView kept;
    QTableView plain;
    auto* header = new CountingHeader(&kept);
    kept.setHorizontalHeader(header);
    QFont large = kept.font();
    large.setPixelSize(22);
    QPixmap mark(12, 12);
    mark.fill(Qt::red);
    QPixmap taller(12, 30);
    taller.fill(Qt::blue);
    const auto reset = [&] { model.reload(); };
    const auto quietly = [&](auto change) {
        const QSignalBlocker blocker(model);
        change();
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        bool measuresAgain;
    };
    const std::vector<Case> cases{
        {"a reset", reset, false},
        {"rows reloaded",
         [&] {
             model.setRowCount(5);
             reset();
         },
         false},
        {"a title changed under a reset",
         [&] {
             quietly([&] { model.setHeaderData(1, Qt::Horizontal, QStringLiteral("证券名称 and more")); });
             reset();
         },
         true},
        {"a font changed under a reset",
         [&] {
             quietly([&] { model.setHeaderData(0, Qt::Horizontal, large, Qt::FontRole); });
             reset();
         },
         true},
        {"an image added under a reset",
         [&] {
             quietly([&] { model.setHeaderData(2, Qt::Horizontal, mark, Qt::DecorationRole); });
             reset();
         },
         true},
        {"the same image again", [&] { model.setHeaderData(2, Qt::Horizontal, mark, Qt::DecorationRole); },
         false},
        {"another image", [&] { model.setHeaderData(2, Qt::Horizontal, taller, Qt::DecorationRole); }, true},
        {"a title changed", [&] { model.setHeaderData(0, Qt::Horizontal, QStringLiteral("代码\n二")); },
         true},
        {"a layout change", [&] { model.sort(0); }, false},
    };
    for (QTableView* table : {&kept, &plain}) {
        table->setModel(&model);
        table->resize(400, 200);
        table->show();
    }
    QApplication::processEvents();
    int width = 400;
    for (const auto& [name, change, measuresAgain] : cases) {
        kept.horizontalHeader()->sizeHint();
        header->measured = 0;
        change();
        width += 7;
        for (QTableView* table : {&kept, &plain}) {
            table->resize(width, 200);
        }
        QApplication::processEvents();
        EXPECT_EQ(kept.horizontalHeader()->sizeHint(), plain.horizontalHeader()->sizeHint()) << name;
        EXPECT_EQ(header->measured > 0, measuresAgain) << name;
        EXPECT_EQ(kept.horizontalHeader()->geometry(), plain.horizontalHeader()->geometry()) << name;
    }
}

// As a table's own header: sections that are clicked and highlight with the selection.
TEST_F(HintKeepingHeaderViewTest, SectionsAreClickableAndHighlightedAsATablesOwn) {
    QTableView table;
    const HintKeepingHeaderView header(Qt::Horizontal, nullptr);
    EXPECT_EQ(header.sectionsClickable(), table.horizontalHeader()->sectionsClickable());
    EXPECT_EQ(header.highlightSections(), table.horizontalHeader()->highlightSections());
}

}  // namespace
}  // namespace kq
