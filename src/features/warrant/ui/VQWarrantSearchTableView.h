#pragma once

#include "features/warrant/core/VQWarrantSearchModel.h"

#include <QWidget>

#include <algorithm>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QTableWidget;

namespace kq {

// The list an underlying is picked from: code (without its market letter) and name, one row each. It sits
// as the only item of an owner's drop-down titled "custom" and reports the chosen row to the owner.
class VQWarrantSearchTableView : public QWidget {
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kCodeWidth = 52;
    static constexpr int kNameWidth = 100;
    static constexpr int kHeight = 228;
    // The drop-down is as wide as its button, never narrower than this.
    static constexpr int kMinWidth = 154;
    static int widthForButton(int buttonWidth) { return std::max(buttonWidth, kMinWidth); }
    static constexpr const char* kMenuTitle = "custom";

    explicit VQWarrantSearchTableView(QWidget* parent = nullptr);

    void addItems(std::vector<VQWarrantSearchModel> items);
    const std::vector<VQWarrantSearchModel>& dataSource() const { return m_dataSource; }
    // The first row of that code exactly, market letter included.
    std::optional<VQWarrantSearchModel> modelOfStockCode(const std::optional<std::string>& code) const;
    std::optional<VQWarrantSearchModel> modelOfIndex(int64_t index) const;
    std::optional<VQWarrantSearchModel> firstModel() const { return modelOfIndex(0); }
    std::optional<VQWarrantSearchModel> lastModel() const {
        return modelOfIndex(static_cast<int64_t>(m_dataSource.size()) - 1);
    }
    // The owner's "didSelectedModel": called when the selection moves to a row.
    void setDidSelectedModel(std::function<void(const VQWarrantSearchModel&)> handler) {
        m_didSelectedModel = std::move(handler);
    }
    QTableWidget* tableView() const { return m_table; }

    // The drop-down of an owner: a menu titled "custom" whose one item shows a new table of `width`; the
    // table is returned through `table` (the menu owns it).
    static std::unique_ptr<QMenu> customMenu(int width, VQWarrantSearchTableView** table);

private:
    void selectionChanged();

    QTableWidget* m_table;
    std::vector<VQWarrantSearchModel> m_dataSource;
    std::function<void(const VQWarrantSearchModel&)> m_didSelectedModel;
};

}  // namespace kq
