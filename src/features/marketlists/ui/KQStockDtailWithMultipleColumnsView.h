#pragma once

#include "features/marketlists/ui/MultipleColumnsMiniChart.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace kq {

class KQStockDtailWithMultipleColumnsViewCell;

// The grid a list switches to: equal cells of mini charts, lines by columns as the data source answers
// (two by two unless told), one position highlighted. The list hands it a code list from its selected row
// on; clicks and the arrow keys move the highlight, a double click or Return confirms a security, and the
// list hears each through the callbacks. Cells and their charts survive from one code list to the next, and
// a cell whose code did not change keeps its chart's data. Main thread.
class KQStockDtailWithMultipleColumnsView : public QWidget {
public:
    static constexpr int kDefaultLines = 2;
    static constexpr int kDefaultColumns = 2;

    explicit KQStockDtailWithMultipleColumnsView(QWidget* parent = nullptr);
    ~KQStockDtailWithMultipleColumnsView() override;

    // The data source: the lines and columns of the grid.
    std::function<int()> numberOfLine = [] { return kDefaultLines; };
    std::function<int()> numberOfcolumn = [] { return kDefaultColumns; };
    // Makes each cell's chart (none: a chart that shows the code); set before the first code list.
    void setChartFactory(MultipleColumnsMiniChartFactory factory) { m_chartFactory = std::move(factory); }

    // The delegate: the highlight moved to a code, a code was double-clicked, Return was pressed on a code.
    std::function<void(const std::string& code)> returnNowSelectStockCode;
    std::function<void(const std::string& code)> returnDoubleSelectStockCode;
    std::function<void(const std::string& code)> returnKeyDownSelectStockCode;

    // A new code list, its first code highlighted; an empty list clears every cell.
    void reFlashNewStockArray(std::vector<std::string> codes);
    // Puts a code at the highlighted position, when the list has an entry there.
    void reFlashNewSingleStock(const std::string& code);
    // Builds the cells when the data source changed and gives every cell its code.
    void reloadData();
    // Makes every cell's chart ask for its data again.
    void onUpdateCmd();
    // Drops the code list and clears every cell.
    void clean();
    // Moves the highlight to `position` and reports `code`; nothing for an empty code.
    void changeTOSelectStockCode(const std::string& code, int position);

    const std::vector<std::string>& stockCodes() const { return m_stockArray; }
    int tagId() const { return m_tagId; }
    const std::vector<KQStockDtailWithMultipleColumnsViewCell*>& stockViewArray() const {
        return m_stockViewArray;
    }

    // The arrow keys, Tab and Return.
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();
    void insertNewline();

    // What the cells report.
    void returnHadClickedOnView(bool selected, KQStockDtailWithMultipleColumnsViewCell& cell);
    void returnHadDoubleClickedOnView(bool selected, KQStockDtailWithMultipleColumnsViewCell& cell);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reflashView();
    void layoutCells();
    void changeToNewViewWithTagid(int position);
    KQStockDtailWithMultipleColumnsViewCell* cellWithTagId(int position) const;
    // The arrow keys' step: the current cell loses its highlight and `tagId` becomes current.
    void moveToTagId(int tagId);

    MultipleColumnsMiniChartFactory m_chartFactory;
    std::vector<std::string> m_stockArray;
    std::vector<KQStockDtailWithMultipleColumnsViewCell*> m_stockViewArray;  // children
    int m_tagId = 0;
    int m_saveline = 0;
    int m_savecolumn = 0;
};

}  // namespace kq
