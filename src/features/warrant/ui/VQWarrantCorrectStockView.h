#pragma once

#include "platform/Clock.h"

#include <QWidget>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QTableWidget;

namespace kq {

class MarketDataPort;
class WarrantCorrStockFeed;

// The warrant page's header: the chosen underlying's name over its one live quote row, with its historical
// volatility and the market turnover's derivative, warrant or CBBC shares.
class VQWarrantCorrectStockView : public QWidget {
public:
    static constexpr int kHeight = 72;
    static constexpr int kTitleHeight = 25;
    static constexpr int kRowHeight = 24;

    VQWarrantCorrectStockView(int type, std::shared_ptr<MarketDataPort> port, QWidget* parent = nullptr,
                              std::shared_ptr<Clock> clock = nullptr);
    ~VQWarrantCorrectStockView() override;

    const std::shared_ptr<WarrantCorrStockFeed>& feed() const { return m_feed; }
    QTableWidget* tableView() const { return m_table; }
    QLabel* titleLabel() const { return m_title; }
    const std::vector<std::string>& identifierArray() const { return m_identifiers; }
    void setTitle(const std::string& title);

    void reload(const std::vector<std::string_view>& identifiers);

private:
    std::vector<std::string> m_identifiers;
    std::shared_ptr<WarrantCorrStockFeed> m_feed;
    QLabel* m_title = nullptr;
    QTableWidget* m_table = nullptr;
};

}  // namespace kq
