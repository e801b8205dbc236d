#pragma once

#include "features/stockdetail/core/TickListLayout.h"
#include "ui/FlashAnimation.h"
#include "ui/KQBaseView.h"
#include "ui/KeptTextLayouts.h"
#include "ui/TextWidthCache.h"

#include <QSize>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppUser;
class BlockManager;
class ItemTradeTick;
class JZVTickModel;

// The live tick list: the newest ticks of the model, newest first, ten to a column in two columns of 20-point
// rows (time, price, volume and side mark), drawn directly; the newest cell flashes in its side's colour when
// the model says a pushed tick arrived. It reads the model only and requests nothing. A new tick moves the
// rows drawn on screen down a place (Qt moves their pixels) and repaints only the places whose look changed.
class JZVTickView : public KQBaseView {
public:
    // `model` is owned by the list's data and outlives the view, as `user` (the signed-in one) and
    // `blockTree` (the run's sector tree, for the overseas rule's connect lists) do.
    JZVTickView(const JZVTickModel* model, const AppUser& user, BlockManager& blockTree,
                QWidget* parent = nullptr);

    // Repaints what changed, and flashes the newest tick once when the model holds a push not flashed yet.
    void reloadData(JZVTickModel& model);
    // The rows the last paint laid out (none when the user may not see the security).
    const std::vector<TickListRow>& drawnRows() const { return m_drawnRows; }
    // How many of them it drew: those in the region it repainted.
    int rowsPainted() const { return m_rowsPainted; }
    // How many times it has laid the rows out anew rather than drawn the rows laid out before.
    int rowLayouts() const { return m_rowLayouts; }
    // How many texts its paints have measured so far rather than found measured.
    size_t textsMeasured() const { return m_widths.measuredCount(); }
    // How many texts its paints have laid out (shaped) so far rather than drawn from a kept layout.
    size_t textsLaidOut() const { return m_texts.laidOutCount(); }
    const FlashAnimation& flashLayer() const { return m_flashLayer; }
    // The cell of the newest tick, where the flash shows.
    QRect flashRect() const;
    // The band of a row's place: 0 to 19, ten to a column, as TickListRow counts them.
    QRect placeRect(int place) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the rows are laid out from: the security, the user's delay and the newest ticks as they stand.
    struct RowsSource {
        struct Tick {
            const ItemTradeTick* tick = nullptr;
            int32_t time = 0;
            char type = 0;
            float price = 0;
            double shares = 0;
            int16_t inOutFlag = 0;
            bool operator==(const Tick&) const = default;
        };
        std::string code;
        bool delayedHK = false;
        bool anpan = false;
        std::vector<Tick> ticks;
        bool operator==(const RowsSource&) const = default;
    };

    // What the places' look depends on besides their rows.
    struct Context {
        std::string code;
        std::string securityType;
        float prevClose = 0;
        bool shows = false;
        bool delayedHK = false;
        QSize size;
        bool operator==(const Context&) const = default;
    };
    // What a place shows on screen once the repaints asked for are drawn: a row or nothing; unknown once a
    // paint covered it in part.
    struct Place {
        bool known = false;
        std::optional<TickListRow> row;
        bool looksLike(const std::optional<TickListRow>& other) const;
    };

    bool mayShow() const;
    Context currentContext() const;
    // The band a column's rows move down in.
    QRect columnBand(int column) const;
    // Moves what is on screen along with the rows and asks for the places whose look changed.
    void repaintChangedPlaces();
    // Notes what the paint of `repainted` left on screen.
    void notePaintedPlaces(const Context& context, const QRegion& repainted);
    // The rows to draw: those of the last paint while what they come from is unchanged (a flash frame
    // repaints one cell about thirty times a second between pushes).
    const std::vector<TickListRow>& rowsToDraw(bool delayedHK);

    const JZVTickModel* m_model;
    const AppUser& m_user;
    BlockManager& m_blockTree;
    FlashAnimation m_flashLayer;
    std::vector<TickListRow> m_drawnRows;
    RowsSource m_rowsSource;
    RowsSource m_scratchSource;
    bool m_rowsKept = false;
    Context m_shownContext;
    std::array<Place, TickListLayout::kMaxRows> m_shown;
    int m_rowsPainted = 0;
    int m_rowLayouts = 0;
    TextWidthCache m_widths;  // of the times and volumes: a flash frame measures the newest row again
    KeptTextLayouts m_texts;  // the rows' texts: a flash frame draws the newest row's again
};

}  // namespace kq
