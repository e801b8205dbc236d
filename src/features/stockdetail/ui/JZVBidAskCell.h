#pragma once

#include "marketdata/model/records/BidAskLadder.h"
#include "ui/MotionBeat.h"
#include "ui/OwnerTimers.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QTimer;

namespace kq {

class AppSetting;

// What the ladder view shows: one ten-level record with its security, the previous close its prices are
// coloured against, and whether the security trades in the grey market today.
struct JZVBidAskModel {
    BidAskLadder m_item;
    std::string stockCode;
    float prevClose = 0;
    bool isAnPan = false;

    BidAskLadder* getItem() { return &m_item; }
    const BidAskLadder* getItem() const { return &m_item; }
};

// The level badge at the start of a ladder row: the level number in white on a small rounded square of the
// side's colour; a cleaned badge draws nothing.
class JZVBidAskIndexView : public QWidget {
public:
    static constexpr int kSide = 14;
    static constexpr double kCornerRadius = 2;

    explicit JZVBidAskIndexView(QWidget* parent = nullptr);

    void setIndex(int32_t index);
    const QString& text() const { return m_text; }
    void setBackgroundColor(std::optional<QColor> color);
    const std::optional<QColor>& backgroundColor() const { return m_backgroundColor; }
    void clean();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    std::optional<QColor> m_backgroundColor;
};

// One side of one ladder level: badge, price and volume (with the broker count for Hong Kong codes). A
// change of the level's volume or broker count flashes a fixed rectangle under the texts for a moment.
class JZVBidAskCell : public QWidget {
public:
    static constexpr int kRowHeight = 20;
    // The flash rectangle in row coordinates, the same whatever the row's width.
    static constexpr int kFlashLeft = 68;
    static constexpr int kFlashWidth = 90;
    // The volume's room from each side of the flash rectangle: its 1-point border and a point clear of it.
    static constexpr int kFrameInset = 2;
    static constexpr double kFlashSeconds = 0.6;
    static constexpr int kFlashMilliseconds = static_cast<int>(kFlashSeconds * 1000);
    static constexpr int kPriceWidth = 80;
    static constexpr int kVolumeWidth = 90;
    static constexpr int kVolumeRightInset = 4;
    static constexpr int kBadgeLeft = 2;
    static constexpr int kPriceLeft = kBadgeLeft + JZVBidAskIndexView::kSide + 2;
    // The least room between the price's end and the volume, and the smallest size a long volume is drawn at
    // before it is shortened.
    static constexpr int kTextGap = 4;
    static constexpr int kSmallestVolumePixels = 9;
    // The white skin's flash colours, drawn at kLightFlashAlpha inside and opaque on the border.
    static inline const QColor kLightGreen{180, 235, 179};
    static inline const QColor kLightRed{246, 202, 206};
    static constexpr float kLightFlashAlpha = 0.5f;
    static constexpr float kThemeFlashAlpha = 0.2f;

    // Flashes in the skin and the rise colour of `setting`, which outlives the cell.
    explicit JZVBidAskCell(const AppSetting& setting, QWidget* parent = nullptr);
    ~JZVBidAskCell() override;

    JZVBidAskIndexView* indexView() const { return m_indexView; }
    void setPrice(const QString& text, const QColor& color);
    void setVolume(const QString& text);
    void setVolumeColor(const QColor& color);
    const QString& priceText() const { return m_priceText; }
    const QColor& priceColor() const { return m_priceColor; }
    const QString& volumeText() const { return m_volumeText; }
    const QColor& volumeColor() const { return m_volumeColor; }

    // Where the texts go in the row, and the volume's font. The volume keeps to the right of the price's
    // text: in a row too narrow for both it is drawn smaller, and shortened only at the smallest size.
    struct TextLayout {
        QRect price;
        QRect volume;
        QFont volumeFont;
        QString volumeText;
    };
    // Kept while the texts, the font and the size stay: a flash's frames repaint the row many times a second
    // with the texts it showed.
    const TextLayout& textLayout() const;
    // How many times the texts were laid out rather than found laid out.
    int textLayoutsMade() const { return m_textLayoutsMade; }

    // Empties the texts and the badge; a running flash goes on.
    void clean();
    // Colours the flash rectangle for kFlashSeconds: the rise colours for a rise, the fall colours otherwise.
    void startFlashByRise(bool rise);
    bool isFlashing() const { return m_flashBackground.isValid(); }
    const QColor& flashBackground() const { return m_flashBackground; }
    // Takes a running flash's colours again, in the skin now on (after a change of skin).
    void retintFlash();

    // Taken anew at every flash, so a change of convention or skin reaches the next one.
    static QColor riseColor(const AppSetting& setting);
    static QColor fallColor(const AppSetting& setting);
    static QColor riseBorderColor(const AppSetting& setting);
    static QColor fallBorderColor(const AppSetting& setting);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct KeptTextLayout {
        QString priceText;
        QString volumeText;
        QFont font;
        QSize size;
        TextLayout layout;
    };
    TextLayout layOutTexts() const;
    static QRect flashRect() { return {kFlashLeft, 0, kFlashWidth, kRowHeight}; }
    // Where the price's glyphs reach, and the room the volume is drawn in: what a new text repaints.
    QRect priceInk() const;
    QRect volumeBox() const;

    const AppSetting& m_setting;
    JZVBidAskIndexView* m_indexView = nullptr;
    // The price's and the volume's font: the row's own, bold at 12 pixels.
    QFont m_boldFont;
    mutable std::optional<KeptTextLayout> m_keptTextLayout;
    mutable int m_textLayoutsMade = 0;
    QString m_priceText;
    // The price's width in the bold font, which places the volume's room.
    int m_priceAdvance = 0;
    QColor m_priceColor{Qt::red};
    QString m_volumeText;
    QColor m_volumeColor;
    QColor m_flashBackground;
    QColor m_flashBorder;
    bool m_flashRise = false;
    OwnerTimers::Id m_flashReset = 0;
    Clock::TimePoint m_flashEnd{};  // of the newest flash
    // On the steady clock: the main thread's own timer, started again by each flash.
    QTimer* m_steadyFlashEnd = nullptr;
    // While the motion beat runs: the flash's membership of it, and its count of beats a tick.
    MotionBeat::Id m_flashBeat = 0;
    int m_flashBeatStep = 1;

    void armFlashReset(double seconds);
    void endFlash();
    void flashBeat();
};

// The buy/sell ratio bar: the buy share from the left, the sell share after it, each labelled as a
// percentage.
class PercentView : public QWidget {
public:
    static inline const QColor kBuyColor{237, 79, 70};
    static inline const QColor kSellColor{48, 143, 255};

    explicit PercentView(QWidget* parent = nullptr);

    // A share above 1 changes nothing; otherwise the buy share becomes its magnitude.
    void showData(float buyShare);
    float buyShare() const { return m_buyShare; }
    float sellShare() const { return m_sellShare; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int buyWidth() const;

    float m_buyShare = 0.5f;
    float m_sellShare = 0.5f;
};

}  // namespace kq
