#pragma once

#include "platform/Clock.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QTableWidget;

namespace kq {

class MarketDataPort;
class SnapShotInternet;
class VQWarrantTableViewModel;
class WarrantRelatedFeed;

// The warrant page's list of the warrants or CBBCs on the chosen underlying: a titled, server-sorted table
// whose rows in view the feed fills and keeps live; a click in a row's "detail" cell hands its model on.
class VQWarrantRelatedStockView : public QWidget {
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kTitleHeight = 25;

    using Target = std::function<void(const std::shared_ptr<VQWarrantTableViewModel>& model)>;
    // Opens a security in the stock screen: the rows' quotes as its paging list, and the chosen one's place.
    using OpenStock =
        std::function<void(const std::vector<std::shared_ptr<SnapShotInternet>>& snapShots, int64_t index)>;

    VQWarrantRelatedStockView(int type, std::shared_ptr<MarketDataPort> port, QWidget* parent = nullptr,
                              std::shared_ptr<Clock> clock = nullptr);
    ~VQWarrantRelatedStockView() override;

    const std::shared_ptr<WarrantRelatedFeed>& feed() const { return m_feed; }
    QTableWidget* tableView() const { return m_table; }
    QLabel* titleLabel() const { return m_title; }
    const std::vector<std::string>& identifierArray() const { return m_identifiers; }
    // The localized prefix of the title, "(position/count)" following.
    void setTitle(std::string prefix);
    void addTarget(Target target) { m_target = std::move(target); }
    void setOpenStock(OpenStock openStock) { m_openStock = std::move(openStock); }
    // A double click on a row, or Return on the selected one: the row's security in the stock screen.
    void openRow(int row);
    void setMainWindowHeight(std::function<double()> height);

    void reloadData();
    void reloadCells(size_t row, const std::vector<std::string_view>& identifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRow(int row);
    void showTitle();

    std::vector<std::string> m_identifiers;
    std::shared_ptr<WarrantRelatedFeed> m_feed;
    QLabel* m_title = nullptr;
    QTableWidget* m_table = nullptr;
    std::string m_titlePrefix;
    Target m_target;
    OpenStock m_openStock;
    std::function<double()> m_mainWindowHeight;
};

}  // namespace kq
