#pragma once

#include "features/brokerqueue/core/EconomySeatsClicks.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QMouseEvent;

namespace kq {

class AppUser;
class KQEconomySeatBean;

// What a broker-seat cell reports of the clicks on its seats.
class EconomySeatsCompanYCellDelegate {
public:
    virtual ~EconomySeatsCompanYCellDelegate() = default;
    virtual void didClickedItem(const std::optional<std::string>& /*broker*/, const std::string& /*seat*/) {}
    // `globalPos`: where the menu opens.
    virtual void rightMouseDown(const QPoint& /*globalPos*/, const std::optional<std::string>& /*broker*/,
                                const std::string& /*seat*/, bool /*hidden*/) {}
};

// One row of the broker-seat queue: four seat labels side by side in the row's show type, highlighted seats
// in their colour, level markers on the side's marker background, filtered seats hidden.
class EconomySeatsCompanYCell : public QWidget {
public:
    static constexpr int kRowHeight = 17;
    static constexpr int kLabelLeft = 4;
    // Inside the 17-point row, so that no label is cut at the bottom.
    static constexpr int kLabelTop = 1;
    static constexpr int kLabelHeight = 16;
    static constexpr int kMinimumWidthType0 = 92;
    static constexpr int kMinimumWidthType1 = 45;
    static constexpr int kMinimumWidthType2 = 58;

    // For `user`, which outlives the cell.
    explicit EconomySeatsCompanYCell(const AppUser& user, QWidget* parent = nullptr);

    void setDelegate(EconomySeatsCompanYCellDelegate* delegate) { m_delegate = delegate; }
    // The side's background, under the seats. A seat's label is filled with it: a new text then repaints the
    // label alone, never the row and the table beneath it.
    void setSeatBackground(const QColor& background);
    // Fills the cell from the row in show type `iFlag`; the row must outlive the next fill.
    void setValue(const KQEconomySeatBean& row, int16_t iFlag);
    // Forgets the row and shows nothing (the rows are about to go).
    void clear();
    const KQEconomySeatBean* weakBean() const { return m_weakBean; }
    int16_t flag() const { return m_flag; }
    QLabel* amount(int k) const { return m_amounts[static_cast<size_t>(k - 1)]; }
    // Whether the filters hide slot k (its label stays, empty).
    bool isSlotHidden(int k) const;
    int minimumLabelWidth() const { return m_minimumWidth; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The slot number of the label under `pos`, or 0.
    int slotAt(const QPoint& pos) const;
    EconomySeatsClicks::Label labelOf(int k) const;
    int labelWidth() const;
    // Whether the four labels reach past the cell's right edge.
    bool labelsCutOff() const;
    void layoutLabels();

    // What a label was last given, to leave it alone when a push gives it the same again; whether the
    // filters hide its seat is read from here.
    struct Shown {
        std::string text;
        std::optional<std::string> tooltip;
        bool hidden = false;
        std::optional<bool> visible;  // a marker leaves the label's visibility as it was
        bool centred = false;
        int width = -1;
        QColor textColour;
        QColor background;
        bool operator==(const Shown&) const = default;
    };

    std::array<QLabel*, 4> m_amounts{};
    std::array<Shown, 4> m_shown{};
    const AppUser& m_user;
    EconomySeatsCompanYCellDelegate* m_delegate = nullptr;
    const KQEconomySeatBean* m_weakBean = nullptr;
    int16_t m_flag = 0;
    int m_minimumWidth = kMinimumWidthType0;
    // The slot whose tooltip shows (0: none), and where the pointer rested for it.
    int m_tipSlot = 0;
    QPoint m_tipAt;
    QColor m_background = Qt::transparent;
};

}  // namespace kq
