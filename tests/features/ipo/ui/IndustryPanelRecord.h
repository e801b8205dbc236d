/*
 * Lets a test observe the industry panel without the real stocks table. A maker hands out a
 * recording table that writes what it is given into a record owned by the test, and a timer
 * callback adds the size and style of the modal panel and closes it. A sector tree generated on
 * disk supplies the blocks. The record is held by plain pointer, so it must outlive the table, the
 * maker and the timer.
 */
#pragma once

#include "localmarket/DataRootWriter.h"
#include "localmarket/MarketHours.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/BlockManager.h"
#include "ui/KQWindowFrameView.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/quotes/BlockStocksTable.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kq::test {

// What the stocks-of-block table the program lends was given, and the panel it ran in.
struct IndustryPanelRecord {
    // Without a value, no block was handed over at all.
    std::optional<std::string> block;  // the block id handed over; "" for none
    bool isWindow = false;
    int64_t pageRows = 0;
    QString frameTitle;
    QSize panelSize;
    uint64_t panelStyle = 0;
    int panels = 0;
};

// Writes the setters' values straight into the record, so they can still be read after the panel
// has destroyed the table.
class RecordingIndustryTable : public BlockStocksTable {
public:
    explicit RecordingIndustryTable(IndustryPanelRecord* record) : m_record(record) {}
    KQBaseTableViewController& tableController() override { return m_table; }
    void setIsWindow(bool value) override { m_record->isWindow = value; }
    KQWindowFrameView* windowFrameView() override {
        // The frame is made on first request and owned here; the caller gets a borrowed pointer.
        if (!m_frame) m_frame = std::make_unique<KQWindowFrameView>();
        return m_frame.get();
    }
    void setPageNmuber(int64_t value) override { m_record->pageRows = value; }
    void setStartIndex(int64_t) override {}
    void onItemBlockLayer(const std::shared_ptr<BlockLayer>& block) override {
        m_record->block = block ? block->blockID() : std::string();
        // The title is taken at the moment the block arrives, so a title set later is not seen.
        m_record->frameTitle = m_frame ? m_frame->title() : QString();
    }

private:
    IndustryPanelRecord* m_record;
    KQBaseTableViewController m_table;
    std::unique_ptr<KQWindowFrameView> m_frame;
};

// The local market's sector tree, read into `blockTree`, and the maker of the recording table.
inline void readIndustrySectors(const std::filesystem::path& dir, BlockManager& blockTree) {
    const auto universe = localmarket::SecurityUniverse::generate(7);
    const localmarket::MarketHours hours;
    std::string error;
    // A failure here leaves this function but not the calling test, which goes on with the tree
    // unread.
    ASSERT_TRUE(localmarket::DataRootWriter::write(
        universe, dir / "root", &error, hours.today(localmarket::SecurityUniverse::Exchange::HongKong)))
        << error;
    blockTree.readBlockFileFromPath(dir / "root" / "block");
}

// Each call of the maker gives a new table, all of them writing to the same record.
inline BlockStocksTableMaker recordingIndustryTable(IndustryPanelRecord* record) {
    return [record] { return std::make_unique<RecordingIndustryTable>(record); };
}

// Notes the modal panel that runs next and closes it, once its loop turns.
inline void closeIndustryPanelWhenRunning(IndustryPanelRecord* record) {
    // Must be called before the panel opens: the timer fires once the modal loop turns, while the
    // opening call is still blocked. If no panel is running by then, the count stays unchanged and
    // nothing is closed.
    QTimer::singleShot(0, [record] {
        auto* panel = dynamic_cast<Panel*>(ModalLoop::modalWindow());
        if (!panel) return;
        ++record->panels;
        record->panelSize = panel->size();
        record->panelStyle = panel->styleMask();
        panel->close();
    });
}

}  // namespace kq::test
