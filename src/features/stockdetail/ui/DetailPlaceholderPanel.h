#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "ui/ViewController.h"

#include <functional>
#include <string>
#include <vector>

namespace kq {

// A panel whose own screen is not part of the terminal yet: an empty card of the panel's height with its
// title, so that the page lays out as it will with the real panel. It keeps the codes it was given, and
// reports each call to an optional journal.
class DetailPlaceholderPanel : public ViewController, public DetailPanel {
public:
    // "name code" for a change of security, "name appear" and "name disappear" for the hooks.
    using Journal = std::function<void(const std::string& entry)>;

    DetailPlaceholderPanel(std::string name, double high);

    QWidget* panelView() override { return view(); }
    double high() const override { return m_high; }
    void setHigh(double high);
    void onItemChangeWithStockCode(const std::string& code) override;
    void _viewWillAppear() override;
    void _viewWillDisappear() override;
    // The card shows its name until it is given a title.
    void setTitle(const std::string& title) override;

    const std::string& name() const { return m_name; }
    const std::string& stockCode() const { return m_stockCode; }
    bool isAppeared() const { return m_appeared; }
    const std::string& title() const { return m_title; }
    void setJournal(Journal journal) { m_journal = std::move(journal); }

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    void note(const std::string& entry);

    std::string m_name;
    double m_high;
    std::string m_stockCode;
    std::string m_title;
    bool m_appeared = false;
    Journal m_journal;
};

}  // namespace kq
