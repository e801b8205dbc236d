#pragma once

#include "features/warrant/core/VQWarrantSearchModel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;

namespace kq {

class KQMyCheckBox;
class VQWarrantSearchTableView;
class XQButton;

// The bar along the top of the warrant page (type 0) and of the CBBC page (type 1): the underlying's
// drop-down, two kind boxes (call and put, or bull and bear), the query button (also Return) and the
// condition search. It runs the query for the default underlying as soon as it has its list.
class VQWarrantSearchView : public QWidget {
public:
    static constexpr int kWarrantType = 0;
    static constexpr int kBullBearType = 1;
    static constexpr int kHeight = 33;
    static constexpr const char* kDefaultUnderlying = "EHSI";

    // The page that runs the queries; both may be empty.
    struct Delegate {
        std::function<void(const std::optional<VQWarrantSearchModel>& model, bool checkBox1, bool checkBox2)>
            didSelected;
        std::function<void()> searchButtonAction;
    };

    explicit VQWarrantSearchView(int type, QWidget* parent = nullptr);
    ~VQWarrantSearchView() override;

    int type() const { return m_type; }
    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }
    const std::optional<VQWarrantSearchModel>& selectedModel() const { return m_selectedModel; }

    // Fills the drop-down, takes "EHSI" (the last one listed) or else the first as the underlying and
    // queries.
    void addItems(std::vector<VQWarrantSearchModel> items);
    // Takes the listed underlying of that code (market letter included) and queries; nothing otherwise.
    void queryActionWithStockCode(const std::string& code);
    // Takes the listed underlying of that code without querying (what a condition search found is already
    // on the page); nothing for a code not listed.
    void showUnderlyingWithStockCode(const std::string& code);
    // The issuers' page the CBBC tip links to, a setting; the tip shows the link where its text holds the
    // address character for character. Only an http(s) address is ever opened.
    void setIssuerPageAddress(std::string address);
    const std::string& issuerPageAddress() const { return m_issuerPageAddress; }
    void popUpButtonAction();
    void queryButtonAction();
    void searchButtonAction();

    QPushButton* popUpButton2() const { return m_popUpButton2; }
    KQMyCheckBox* checkBox1() const { return m_checkBox1; }
    KQMyCheckBox* checkBox2() const { return m_checkBox2; }
    XQButton* queryButton() const { return m_queryButton; }
    XQButton* searchButton() const { return m_searchButton; }
    QLabel* tipsLabel() const { return m_tipsLabel; }
    VQWarrantSearchTableView* weakTableView() const { return m_weakTableView; }
    QMenu* customMenu() const { return m_customMenu.get(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(const VQWarrantSearchModel& model);
    void fitUnderlying();
    void layoutSubViews();
    void formatTips();

    int m_type;
    Delegate m_delegate;
    std::optional<VQWarrantSearchModel> m_selectedModel;
    QPushButton* m_popUpButton2;
    // The chosen underlying as the list names it; the button shows what fits of it.
    QString m_underlyingText;
    KQMyCheckBox* m_checkBox1;
    KQMyCheckBox* m_checkBox2;
    XQButton* m_queryButton;
    XQButton* m_searchButton;
    QLabel* m_tipsLabel;
    std::unique_ptr<QMenu> m_customMenu;
    VQWarrantSearchTableView* m_weakTableView = nullptr;
    std::string m_issuerPageAddress;
};

}  // namespace kq
