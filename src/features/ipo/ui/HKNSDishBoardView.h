#pragma once

#include "features/ipo/core/HKNSDishRoadCellModel.h"
#include "ui/controls/KQCanntScrollView.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace kq {

class HKNSDishBoardView;

// Told of the board's selection as it changes: a new cell selected, the one before deselected.
class HKNSDishBoardDelegate {
public:
    virtual ~HKNSDishBoardDelegate() = default;
    virtual void collectionViewDidSelectItemsAtIndexPaths(HKNSDishBoardView& board,
                                                          const std::vector<int64_t>& items) = 0;
    virtual void collectionViewDidDeselectItemsAtIndexPaths(HKNSDishBoardView& board,
                                                            const std::vector<int64_t>& items) = 0;
};

// The board of new listings: 30-point cells in columns of five that grow sideways, each marked rise, fall or
// flat by its listing's grey-market (`anpan`) or first-day change, with filler cells after the last listing
// so that at least ten columns and one spare column show. One listing cell at a time can be selected; filler
// cells never are. Setting the items or the mode redraws nothing until reloadData().
class HKNSDishBoardView : public QWidget {
public:
    using Items = std::shared_ptr<const std::vector<HKNSDishRoadCellModel>>;

    explicit HKNSDishBoardView(QWidget* parent = nullptr);
    ~HKNSDishBoardView() override;

    const Items& items() const { return m_items; }
    void setItems(Items items) { m_items = std::move(items); }
    int64_t itemCount() const { return m_items ? static_cast<int64_t>(m_items->size()) : 0; }
    bool anpan() const { return m_anpan; }
    void setAnpan(bool anpan) { m_anpan = anpan; }
    void setDelegate(HKNSDishBoardDelegate* delegate) { m_delegate = delegate; }
    void clean() { m_items.reset(); }
    // Drops the selection without reporting it, as a reload of the grid does.
    void reloadData();

    // What the grid shows since the last reloadData().
    int64_t numberOfItems() const { return m_shownCells; }
    int64_t selectedItem() const { return m_selected; }
    // The cell's frame in the grid, and its origin in `other`'s coordinates.
    static QRect cellFrame(int64_t item);
    QPoint itemOrigin(int64_t item, const QWidget* other) const;
    // A click on the cell: selects a listing cell, reporting the change; a filler cell changes nothing.
    void clickItem(int64_t item);
    KQCanntScrollView* scrollView() const { return m_scrollView; }
    QWidget* collectionView() const { return m_grid; }
    // The change the cell was drawn with at the last reload.
    double changeOfItem(int64_t item) const;

private:
    class Grid;

    Items m_items;
    Items m_shownItems;
    bool m_anpan = false;
    bool m_shownAnpan = false;
    int64_t m_shownCells = 0;
    int64_t m_selected = -1;
    HKNSDishBoardDelegate* m_delegate = nullptr;
    QPointer<KQCanntScrollView> m_scrollView;
    QPointer<QWidget> m_grid;
};

}  // namespace kq
