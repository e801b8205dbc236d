#pragma once

#include "features/warrant/core/VQWarrantSearchModel.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTableWidget;

namespace kq {

class KQRDSDataManager;
class Panel;
class VQSearchCorrectStockViewController;
class VQTermsDataViewController;
class VQWarrantSearchView;

// The specialty area's warrant tab (type 0) or CBBC tab (type 1): the search bar over the list of the
// contracts of the chosen underlying, or of those a condition search found; a row opens its terms panel.
class WarrantSpecialtyViewController : public ViewController {
public:
    static constexpr int kCodeColumn = 0;
    static constexpr int kDetailColumn = 3;

    WarrantSpecialtyViewController(int type, std::shared_ptr<KQRDSDataManager> manager);
    ~WarrantSpecialtyViewController() override;

    int type() const { return m_type; }
    // The issuers' page of the CBBC tab's tip; empty: the tip links nowhere.
    void setIssuerPageAddress(std::string address) { m_issuerPageAddress = std::move(address); }
    VQWarrantSearchView* searchView() const { return m_searchView; }
    QTableWidget* listView() const { return m_list; }
    const std::vector<std::string>& codes() const { return m_codes; }
    // The underlyings of the group file's warrant (type 0) or CBBC (type 1) links, named by the security
    // master.
    std::vector<VQWarrantSearchModel> getSearchItems() const;

    // The bar's query: the contracts of the underlying, calls or bulls (first box) and puts or bears.
    void searchViewDidSelected(const std::optional<VQWarrantSearchModel>& model, bool checkBox1,
                               bool checkBox2);
    // Opens the condition search (warrants only).
    void searchButtonAction();
    // The terms panel of a listed code; it stays until closed.
    void cellAction(const std::string& code);
    void showCodes(std::vector<std::string> codes);

    VQSearchCorrectStockViewController* searchDialog() const { return m_dialogContent; }
    Panel* searchPanel() const { return m_searchPanel.get(); }
    VQTermsDataViewController* termsPanel() const { return m_termsContent; }
    Panel* termsWindow() const { return m_termsPanel.get(); }

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    int m_type;
    std::shared_ptr<KQRDSDataManager> m_manager;
    VQWarrantSearchView* m_searchView = nullptr;
    QTableWidget* m_list = nullptr;
    std::vector<std::string> m_codes;
    std::string m_issuerPageAddress;
    std::unique_ptr<Panel> m_searchPanel;
    VQSearchCorrectStockViewController* m_dialogContent = nullptr;
    std::unique_ptr<Panel> m_termsPanel;
    VQTermsDataViewController* m_termsContent = nullptr;
};

}  // namespace kq
