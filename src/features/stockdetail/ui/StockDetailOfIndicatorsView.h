#pragma once

#include "features/stockdetail/core/IndicatorsGridCells.h"
#include "platform/NotificationCenter.h"
#include "ui/OwnerTimers.h"

#include <QColor>
#include <QRectF>
#include <QRegion>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class AppSetting;
class AppUser;
class QuoteReport;
struct IndicatorsQuote;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
struct StockBaseInfor;

// The key-figure grid's view, drawn by itself: the cells of its model (the Chinese grid of 7 rows of three
// pairs, or the English one of 11 rows of two pairs), the Hang Seng title band, the dashed separator and
// two flash overlays, one for the trade count and one for the order imbalance. A flash colours its cell's
// frame for 0.6 s; a newer flash on the same overlay takes the frame and the colour and restarts the hold,
// so the clear always belongs to the newest flash. A change of the running skin retints a flash showing and
// repaints the whole grid. Main thread.
class StockDetailOfIndicatorsView : public QWidget {
public:
    static constexpr double kFlashSeconds = 0.6;
    static constexpr int kFontSize = 12;
    // A figure or title wider than its cell is drawn smaller, down to this size, before it is shortened.
    static constexpr int kMinFontSize = 9;
    // How far a cell's drawn text may reach past its frame (antialiased glyph edges), in pixels.
    static constexpr int kTextMargin = 2;
    // The white skin's opaque flash tints; the other skins take the theme's red or green at kThemeAlpha.
    static inline const QColor kLightRed{246, 202, 206};
    static inline const QColor kLightGreen{180, 235, 179};
    static constexpr float kThemeAlpha = 0.2f;

    // For `user` (the signed-in one), flashing in the skin and the rise colour of `setting`; both outlive the
    // view.
    StockDetailOfIndicatorsView(bool english, const AppUser& user, const AppSetting& setting,
                                QWidget* parent = nullptr);

    bool isEnglish() const { return m_english; }
    IndicatorsGridCells& model() { return *m_model; }
    const IndicatorsGridCells& model() const { return *m_model; }

    void setupWithStockItem(const StockBaseInfor* record);
    void showQuote(std::shared_ptr<const IndicatorsQuote> quote);
    void showRight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night, const IndicatorsQuote& quote);
    // A cache report is handed to the model, which shows a copy of it.
    void showQuoteReportData(const std::shared_ptr<const QuoteReport>& report);
    void showRight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night, const QuoteReport& report);
    void changeD();
    void removeDataSource();

    // Cell i's frame in the view, in points.
    QRectF cellFrame(int i) const;
    // The font and text cell i is drawn with: its own text in the largest size that fits its frame, shortened
    // with an ellipsis only when even the smallest size does not.
    struct PaintedText {
        QFont font;
        QString text;
    };
    PaintedText paintedText(int i) const;
    // The colour a flash overlay shows now; invalid while it is clear.
    QColor flashColor(int layer) const { return m_flash[static_cast<size_t>(layer)].color; }
    QRectF flashFrame(int layer) const { return m_flash[static_cast<size_t>(layer)].frame; }
    void startFlash(int layer, const QRectF& frame, FlashTone tone);
    // The cell texts drawn by every paint so far: a paint draws only the cells its region meets.
    size_t textsDrawn() const { return m_textsDrawn; }
    // The flash colours of the skin and the user's convention, read at every flash.
    static QColor riseColor(const AppSetting& setting);
    static QColor fallColor(const AppSetting& setting);
    static QColor pingColor();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The tool tip of the cell under the pointer (the English grid's long titles).
    bool event(QEvent* event) override;

private:
    void afterChange();
    void takeFlashes();
    void changeSkin();
    QColor flashTint(FlashTone tone) const;
    void paintDottedLine(QPainter& painter, const QRectF& frame) const;
    void paintTitleBand(QPainter& painter, const QRectF& frame) const;
    QRectF titleBandFrame() const;
    QRectF dottedLineFrame() const;
    // Every cell's frame, worked out once for all.
    std::vector<QRectF> cellFrames() const;
    PaintedText fittedText(int i, double room) const;

    // The last fit of a cell: a push changes a few of the 42 texts, and measuring a text in up to four sizes
    // costs more than drawing it.
    struct Fit {
        std::string text;
        double room = -1;
        QFont base;
        PaintedText painted;
    };
    // What a cell was last asked to show: a push changes a few figures, and only their cells repaint.
    struct ShownCell {
        std::string text;
        std::string_view color;
        bool hidden = false;
        bool operator==(const ShownCell&) const = default;
    };
    struct Shown {
        std::vector<ShownCell> cells;
        int columns = -1;
        bool titleBandHidden = false;
        bool dottedLineHidden = false;
    };
    // The cells whose text, colour or visibility changed since the last call; the whole view when the
    // layout did.
    QRegion takeChangedRegion();
    struct Flash {
        QRectF frame;
        FlashTone tone = FlashTone::ping;
        QColor color;
        OwnerTimers::Id clear = 0;
    };
    const bool m_english;
    const AppSetting& m_setting;
    std::unique_ptr<IndicatorsGridCells> m_model;
    std::array<Flash, 2> m_flash;
    uint64_t m_paintedRevision = ~uint64_t{0};
    size_t m_textsDrawn = 0;
    Shown m_shown;
    mutable std::vector<Fit> m_fits;
    ObserverToken m_skinObserver;
};

}  // namespace kq
