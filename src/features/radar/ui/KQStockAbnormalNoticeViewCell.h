#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPainter;

namespace kq {

class ItemTradeTick;
class KeptTextLayouts;
class NSLabel;
class ReferencePort;
class StockBaseInfroManager;

// One row of the radar list: the signal kind's image, then the security's name, the time, the price, the
// size and the kind, all five in the colour of the trade's direction. The list draws its rows through the
// cell's layout from texts it works out once per alert.
class KQStockAbnormalNoticeViewCell : public QWidget {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kRowWidth = 386;
    static constexpr size_t kTexts = 5;
    // The narrowest the name's column becomes to leave the kind its room.
    static constexpr int kMinNameWidth = 60;

    // What one alert's row shows: the name, time, price, size and kind texts, the kind's image key and the
    // direction its colour follows.
    struct RowTexts {
        std::array<QString, kTexts> texts;
        std::string imageKey;
        // The kind's image, looked up once with the texts rather than at every paint of the row.
        QPixmap image;
        int16_t inOutFlag = 0;
    };

    // The names are `reference`'s (required).
    explicit KQStockAbnormalNoticeViewCell(std::shared_ptr<const ReferencePort> reference,
                                           QWidget* parent = nullptr);

    // A null tick leaves the cell as it was.
    void showData(const std::shared_ptr<ItemTradeTick>& tick);
    // The texts with the name from `master`.
    static RowTexts rowTextsOf(const ItemTradeTick& tick, const StockBaseInfroManager& master);
    // The security master the cell names its alerts from.
    const StockBaseInfroManager& securities() const;
    // The texts cut at the tail to the width of their columns.
    RowTexts cutToColumns(RowTexts row) const;
    // The whole text of the column at `x` when the row shows it cut; nothing otherwise.
    std::optional<QString> cutTextAt(const RowTexts& whole, int x) const;
    // Draws the row with its top left at `origin` as the cell would show it, without the cost of rendering
    // its child widgets; the texts are laid out once and kept in `layouts`.
    void drawRow(QPainter& painter, QPoint origin, const RowTexts& row, KeptTextLayouts& layouts) const;

    // "HH:MM" of an HHMMSS time.
    static QString timeText(int32_t time);
    // The kind's text key and image key; empty for a tick id outside the four kinds.
    static std::string kindTextKey(int32_t tickId);
    static std::string kindImageKey(int32_t tickId);

    QLabel* noticeImageView() const { return m_noticeImageView; }
    NSLabel* stockLabel() const { return m_stockLabel; }
    NSLabel* timeLabel() const { return m_timeLabel; }
    NSLabel* priceLabel() const { return m_priceLabel; }
    NSLabel* numberLabel() const { return m_numberLabel; }
    NSLabel* contentLabel() const { return m_contentLabel; }
    // Places the columns for the cell's width now; a list that paints through a cell it never shows calls it
    // after a resize.
    void layoutCell();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<NSLabel*, kTexts> textLabels() const;
    NSLabel* makeLabel();
    // The width of the widest of the four kinds in the interface's language.
    int widestKindText() const;

    std::shared_ptr<const ReferencePort> m_reference;
    QLabel* m_noticeImageView = nullptr;
    NSLabel* m_stockLabel = nullptr;
    NSLabel* m_timeLabel = nullptr;
    NSLabel* m_priceLabel = nullptr;
    NSLabel* m_numberLabel = nullptr;
    NSLabel* m_contentLabel = nullptr;
};

}  // namespace kq
