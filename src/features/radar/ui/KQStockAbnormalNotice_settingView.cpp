/*
 * Builds the condition page from one table of cells and later fills in the thresholds by cell
 * name. addView() walks the table once, at construction, and files each check box in m_boxes under
 * its bit and each label in m_fields under its name. showData() finds the value labels by those
 * same names, so a name changed in the table has to change there too, or its value is silently
 * left out. The check boxes take their first state from the stored filter index; a click goes
 * through toggleKind() to the engine and from there to the preferences.
 */
#include "features/radar/ui/KQStockAbnormalNotice_settingView.h"

#include "features/radar/core/KQRadarManager.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQLeiDaSetting.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kq {

namespace {

enum class RadarCell { kBox, kLabel, kValue };

// One view of the page: its row's top, its left edge (-1: against the view before it), its width.
struct RadarConditionCell {
    int top;
    const char* name;
    RadarCell kind;
    const char* text;  // the label's text, or the box's bit as text
    int left;
    int width;
};

constexpr int kAfter = -1;
// Kept clear after a caption that outgrew its width, and between a caption and the value that follows it.
constexpr int kCaptionGap = 6;
constexpr int kCaptionPad = 4;

// The order matters: cells of one row stand together, from left to right, because a kAfter cell
// begins where the cell before it ended. The first cell of a row needs a real left edge, as there
// is nothing before it to follow. For a box the text is its filter bit, a different power of two
// for each kind (1, 2, 4, 8); for a value it is unused, since showData() supplies it.
const std::vector<RadarConditionCell>& radarConditionCells() {
    static const std::vector<RadarConditionCell> cells = {
        {50, "dsTObutton", RadarCell::kBox, "1", 10, 20},
        {50, "ds_dscjField", RadarCell::kLabel, "大手成交", 30, 70},
        {50, "ds_gpVolField", RadarCell::kLabel, "股票:每笔成交量>=", 100, 150},
        {50, "ds_gpVolNumberField", RadarCell::kValue, "", kAfter, 60},
        {50, "ds_gpEField", RadarCell::kLabel, "股或金额>=", kAfter, 100},
        {50, "ds_gpENumberField", RadarCell::kValue, "", kAfter, 60},
        {90, "ds_qhVolField", RadarCell::kLabel, "期货:每笔成交量>=", 100, 150},
        {90, "ds_qhNumberField", RadarCell::kValue, "", kAfter, 55},
        {90, "ds_qhshouField", RadarCell::kLabel, "手", kAfter, 40},
        {130, "mjTObutton", RadarCell::kBox, "2", 10, 20},
        {130, "mj_mjcjField", RadarCell::kLabel, "密集成交", 30, 70},
        {130, "mj_gpbishujField", RadarCell::kLabel, "股票:每分钟成交笔数>=", 100, 150},
        {130, "mj_gpbishuNumberField", RadarCell::kValue, "", kAfter, 55},
        {170, "mj_qhbishujField", RadarCell::kLabel, "期货:每分钟成交笔数>=", 100, 150},
        {170, "mj_qhbishuNumberField", RadarCell::kValue, "", kAfter, 55},
        {210, "jsTObutton", RadarCell::kBox, "4", 10, 20},
        {210, "js_jszdField", RadarCell::kLabel, "急速涨跌", 30, 70},
        {210, "js_bjField", RadarCell::kLabel, "比较", 100, 55},
        {210, "js_bjNumberField", RadarCell::kValue, "", kAfter, 55},
        {210, "js_chgField", RadarCell::kLabel, "分钟前，成交价格涨跌幅>=", kAfter, 150},
        {210, "js_chgNumberField", RadarCell::kValue, "", kAfter, 55},
        {250, "js_gpVolField", RadarCell::kLabel, "股票:每笔成交量>=", 100, 150},
        {250, "js_gpNumberField", RadarCell::kValue, "", kAfter, 55},
        {250, "js_gpEField", RadarCell::kLabel, "股或金额>=", kAfter, 100},
        {250, "js_gpENumberField", RadarCell::kValue, "", kAfter, 55},
        {290, "js_qhVolField", RadarCell::kLabel, "期货:每笔成交量>=", 100, 150},
        {290, "js_qhNumberField", RadarCell::kValue, "", kAfter, 55},
        {290, "js_qhShouField", RadarCell::kLabel, "手", kAfter, 40},
        {330, "lxTObutton", RadarCell::kBox, "8", 10, 20},
        {330, "lx_lxzdField", RadarCell::kLabel, "连续主动性买/沽", 30, 100},
        {330, "lx_lxField", RadarCell::kLabel, "连续", 130, 55},
        {330, "lx_lxNumberField", RadarCell::kValue, "", kAfter, 55},
        {330, "lx_lxTextField", RadarCell::kLabel, "笔主动性买盘/主动性沽盘", kAfter, 150},
        {370, "lx_gpVolTextField", RadarCell::kLabel, "股票:每笔成交量>=", 100, 150},
        {370, "lx_gpNumberField", RadarCell::kValue, "", kAfter, 55},
        {370, "lx_gpEField", RadarCell::kLabel, "股或金额>=", kAfter, 100},
        {370, "lx_gpENumberField", RadarCell::kValue, "", kAfter, 55},
        {410, "lx_qhVolField", RadarCell::kLabel, "期货:每笔成交量>=", 100, 150},
        {410, "lx_qhNumberField", RadarCell::kValue, "", kAfter, 50},
        {410, "lx_qhYuanField", RadarCell::kLabel, "手", kAfter, 40},
    };
    return cells;
}

// Used for the stock volumes and turnovers, whose integers widen to double on the way in; counts,
// minutes and futures volumes go through radarInt() and show all their digits.
QString radarBig(double value) {
    return QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(value));
}

QString radarInt(int32_t value) {
    return QString::number(value);
}

// Without preferences the index is 0, which leaves all four boxes unchecked.
uint16_t storedFilterIndex() {
    const auto preference = AppUserPreference::defaultPreference();
    return preference ? preference->leiDaSetting()->filterIndex() : 0;
}

}  // namespace

KQStockAbnormalNotice_settingView::KQStockAbnormalNotice_settingView(std::shared_ptr<KQRadarManager> engine,
                                                                     QWidget* parent)
    : QWidget(parent), m_engine(std::move(engine)) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
    addView();
}

void KQStockAbnormalNotice_settingView::addView() {
    const uint16_t stored = storedFilterIndex();
    QFont font = this->font();
    font.setPixelSize(12);
    QFont bold = font;
    bold.setBold(true);
    int right = 0;
    int rowTop = -1;
    for (const auto& cell : radarConditionCells()) {
        // A new top value starts a new row, so the right edge reached in the row above must not
        // push its first cell.
        if (cell.top != rowTop) {
            rowTop = cell.top;
            right = 0;
        }
        // The widths were drawn for the Chinese captions; a longer (English) caption takes the room it needs
        // and pushes the rest of its row along, so that it never runs into the value after it.
        int left = cell.left == kAfter ? right : cell.left;
        // A fixed left edge is kept unless the cell before has grown past it. In the first row the
        // caption at 30 is 70 wide and ends at 100, so the next stays at 100. Were its text 96
        // wide, the label would take 96 + 4 = 100 and end at 130, and the next would move to 130 +
        // 6 = 136, with the kAfter cells following it.
        if (cell.left != kAfter && right > cell.left) {
            left = right + kCaptionGap;
        }
        int width = cell.width;
        QWidget* made = nullptr;
        if (cell.kind == RadarCell::kBox) {
            auto* box = new QCheckBox(this);
            const auto bit = static_cast<uint16_t>(std::atoi(cell.text));
            // A stored index of 5 (1 + 4) checks the first and third boxes. toggleKind() works on
            // the engine's index instead, so the two have to agree when the page is built for the
            // boxes to show what a click will change.
            box->setChecked((stored & bit) != 0);
            box->setFont(font);
            // `bit` is captured by value because it ends with this turn of the loop, while the
            // connection lives as long as the box.
            QObject::connect(box, &QCheckBox::clicked, this, [this, bit](bool on) { toggleKind(bit, on); });
            m_boxes[bit] = box;
            made = box;
        } else {
            auto* label = new QLabel(this);
            const bool value = cell.kind == RadarCell::kValue;
            label->setFont(value ? bold : font);
            label->setText(value ? QString() : QString::fromStdString(LocalizedString(cell.text)));
            if (!value) {
                width = std::max(width, label->fontMetrics().horizontalAdvance(label->text()) + kCaptionPad);
            }
            label->setAlignment(value ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
            label->setTextInteractionFlags(Qt::NoTextInteraction);
            label->setFocusPolicy(Qt::NoFocus);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText,
                             ThemeColors::colorWithName(value ? "g-appColor" : "g-appSecondColor"));
            label->setPalette(palette);
            m_fields[cell.name] = label;
            made = label;
        }
        made->setObjectName(QString::fromLatin1(cell.name));
        made->setGeometry(left, cell.top, width, kRowHeight);
        right = left + width;
    }
}

// The key has to be one exact bit: a combined mask such as 3 finds nothing and gives null.
QCheckBox* KQStockAbnormalNotice_settingView::checkBoxOfKind(uint16_t bit) const {
    const auto found = m_boxes.find(bit);
    return found == m_boxes.end() ? nullptr : found->second;
}

// Only labels are filed by name. A box's name, such as "dsTObutton", gives null here;
// checkBoxOfKind() reaches the boxes.
QLabel* KQStockAbnormalNotice_settingView::fieldNamed(const std::string& name) const {
    const auto found = m_fields.find(name);
    return found == m_fields.end() ? nullptr : found->second;
}

void KQStockAbnormalNotice_settingView::showData() {
    const auto* table = m_engine ? m_engine->readRadarAlertConfig() : nullptr;
    if (!table) {
        return;
    }
    const auto set = [this](const char* name, const QString& text) {
        if (QLabel* field = fieldNamed(name)) {
            field->setText(text);
        }
    };
    // Each term holds one alternative of the variant, and its type decides which fields are
    // filled, so the order of the terms doesn't matter unless a kind comes twice, when the later
    // one wins. A kind without a term keeps its earlier texts, blank on a new page. The percentage
    // is printed as it stands, not multiplied by 100: an fPercent of 1.5 shows as "1.50%".
    for (const KQRadarTerm& term : *table) {
        if (const auto* big = std::get_if<KQRadarTerm::DSCJ>(&term.uTERMS)) {
            set("ds_gpVolNumberField", radarBig(big->nVal_Stock));
            set("ds_gpENumberField", radarBig(big->fVal_StockTurnover));
            set("ds_qhNumberField", radarInt(big->nVal_Future));
        } else if (const auto* dense = std::get_if<KQRadarTerm::MJCJ>(&term.uTERMS)) {
            set("mj_gpbishuNumberField", radarInt(dense->nVal_Stock));
            set("mj_qhbishuNumberField", radarInt(dense->nVal_Future));
        } else if (const auto* rapid = std::get_if<KQRadarTerm::JSZD>(&term.uTERMS)) {
            set("js_bjNumberField", radarInt(rapid->iPeriod));
            set("js_chgNumberField", QString::asprintf("%0.2f%%", static_cast<double>(rapid->fPercent)));
            set("js_gpNumberField", radarBig(rapid->nVal_Stock));
            set("js_gpENumberField", radarBig(rapid->fVal_StockTurnover));
            set("js_qhNumberField", radarInt(rapid->nVal_Future));
        } else if (const auto* run = std::get_if<KQRadarTerm::LXMMP>(&term.uTERMS)) {
            set("lx_lxNumberField", radarInt(run->nLxcs));
            set("lx_gpNumberField", radarBig(run->nVal_Stock));
            set("lx_gpENumberField", radarBig(run->fVal_StockTurnover));
            set("lx_qhNumberField", radarInt(run->nVal_Future));
        }
    }
}

// Only `bit` changes and the other kinds keep their state: with an index of 5, turning on 2 gives
// 7, and turning off 4 then gives 3. Without an engine nothing is stored either.
void KQStockAbnormalNotice_settingView::toggleKind(uint16_t bit, bool on) {
    if (!m_engine) {
        return;
    }
    const uint16_t index = m_engine->filterIndex();
    m_engine->setFilterIndex(on ? static_cast<uint16_t>(index | bit) : static_cast<uint16_t>(index & ~bit));
    if (const auto preference = AppUserPreference::defaultPreference()) {
        // Stores what the engine reports after the change rather than the value computed above, so
        // the saved index follows the engine's.
        preference->leiDaSetting()->setFilterIndex(m_engine->filterIndex());
        preference->save();
    }
}

}  // namespace kq
