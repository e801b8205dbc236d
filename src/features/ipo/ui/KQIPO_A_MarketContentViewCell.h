#pragma once

#include "features/ipo/core/ANewStockInstitutioninfoModel.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace kq {

class ReferencePort;
// One row of an IPO detail table: key and value, a document link, a vertical list of institution links, a
// section heading, or the three columns of a cornerstone investor. Every part is set anew from each row, so
// one cell serves rows of every kind. The industry link opens the stocks of its sector, the prospectus link
// its address when that is an http or https one; other single links open nothing. Main thread only.
class KQIPO_A_MarketContentViewCell : public QWidget {
public:
    static constexpr int kKeyWidth = 100;
    static constexpr int kKeyWidthThreeColumns = 150;
    static constexpr int kThirdColumnWidth = 44;
    static constexpr int kSideMargin = 6;
    // Room a key keeps clear of its value, and the widest a key column grows to.
    static constexpr int kKeyGap = 6;
    static constexpr int kMaxKeyWidth = 160;

    // The key column of a table of `rows`: the drawn 100 points, or wider where a key (an English one) needs
    // more to stay clear of its value.
    static int keyWidthFor(const std::vector<ANewStockInstitutioninfoModel>& rows);
    // The width the value of `row` has in a cell `cellWidth` wide, beside a key column `keyWidth` wide.
    static int valueWidth(const ANewStockInstitutioninfoModel& row, int cellWidth, int keyWidth = kKeyWidth);

    // The industry and sponsor windows it opens read the tables of `reference`, which outlives the cell.
    // `blockStocks` makes the table of the industry a row links to; none: the link opens nothing.
    KQIPO_A_MarketContentViewCell(const ReferencePort& reference, BlockStocksTableMaker blockStocks,
                                  QWidget* parent = nullptr);

    void showData(const ANewStockInstitutioninfoModel& row, int keyWidth = kKeyWidth);
    // Gets the document address when its link is clicked.
    void setOpenDocument(std::function<void(const std::string&)> open) { m_openDocument = std::move(open); }

    QLabel* keyLabel() const { return m_keyLabel; }
    QLabel* volueLabel() const { return m_volueLabel; }
    QLabel* chgLabel() const { return m_chgLabel; }
    QPushButton* sycsButton() const { return m_sycsButton; }
    QWidget* verticalButton() const { return m_verticalButton; }
    const std::string& url() const { return m_url; }
    const std::vector<std::string>& baojianrenArray() const { return m_baojianrenArray; }
    const std::string& type() const { return m_type; }
    bool isHeading() const { return m_heading; }

    void sycsButtonAction();
    // A name of the link list: opens that institution's projects window when the index names one.
    void verticalButtonAction(size_t index);
    void baoJianRenWithBaojianren(const std::string& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setLinks(const std::vector<std::string>& names);

    const ReferencePort& m_reference;
    BlockStocksTableMaker m_blockStocks;
    QPointer<QLabel> m_keyLabel;
    QPointer<QLabel> m_volueLabel;
    QPointer<QLabel> m_chgLabel;
    QPointer<QPushButton> m_sycsButton;
    QPointer<QWidget> m_verticalButton;
    QPointer<QVBoxLayout> m_verticalLayout;
    std::string m_url;
    std::string m_titlePanel;
    std::string m_key;
    std::vector<std::string> m_baojianrenArray;
    std::string m_type;
    // The use of proceeds, whole: the line shows as much of it as its width takes.
    QString m_oneLineValue;
    bool m_heading = false;
    std::function<void(const std::string&)> m_openDocument;
};

}  // namespace kq
