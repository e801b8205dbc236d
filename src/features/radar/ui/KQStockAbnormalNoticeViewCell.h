#pragma once

#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QPainter;

namespace kq {

class ItemTradeTick;
class NSLabel;

// One row of the radar list: the signal kind's image, then the security's name, the time, the price, the
// size and the kind, all five in the colour of the trade's direction. Drawn once per visible row by the
// list, so every alert rewrites everything the previous one showed.
class KQStockAbnormalNoticeViewCell : public QWidget {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kRowWidth = 386;

    explicit KQStockAbnormalNoticeViewCell(QWidget* parent = nullptr);

    // A null tick leaves the cell as it was.
    void showData(const std::shared_ptr<ItemTradeTick>& tick);
    // Draws what the cell shows with its top left at `origin`, as its own painting would, without the cost
    // of rendering its child widgets.
    void drawRow(QPainter& painter, QPoint origin) const;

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NSLabel* makeLabel();
    void layoutCell();

    QLabel* m_noticeImageView = nullptr;
    NSLabel* m_stockLabel = nullptr;
    NSLabel* m_timeLabel = nullptr;
    NSLabel* m_priceLabel = nullptr;
    NSLabel* m_numberLabel = nullptr;
    NSLabel* m_contentLabel = nullptr;
};

}  // namespace kq
