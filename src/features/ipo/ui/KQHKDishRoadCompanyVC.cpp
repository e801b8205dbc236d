/*
 * Takes a chosen name to its record and paints that record on the form and the board. setCompanies
 * and popUpButtonAction start the work, requestFromServer sends the request, takeReply files the
 * answer in the cache by name, and refresh draws m_model for the selected side of the switch. The
 * generation counter, raised by clean(), ties a request to the stock it was made for. The public
 * methods that touch widgets call view() first, directly or through a getter, since the widgets
 * are made with the view.
 */
#include "features/ipo/ui/KQHKDishRoadCompanyVC.h"

#include "features/ipo/core/DishRoadTexts.h"
#include "features/ipo/core/HKNSDishRoadRequest.h"
#include "features/ipo/core/KQIPOAnalysisLogic.h"
#include "http/Response.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QEvent>

namespace kq {

KQHKDishRoadCompanyVC::KQHKDishRoadCompanyVC(const AppSetting& setting) : m_setting(setting) {}

KQHKDishRoadCompanyVC::~KQHKDishRoadCompanyVC() = default;

// The views exist from the first use of any of them: the section hands over its names long before it
// first opens the panel.
JZVPopUpButton* KQHKDishRoadCompanyVC::popUpButton() {
    view();
    return m_popUpButton;
}

HKNSSegmentControl* KQHKDishRoadCompanyVC::segmentControl() {
    view();
    return m_segmentControl;
}

HKNSDishRoadForm* KQHKDishRoadCompanyVC::form() {
    view();
    return m_form;
}

HKNSDishBoardView* KQHKDishRoadCompanyVC::boardView() {
    view();
    return m_boardView;
}

HKNSDishRoadDetailView* KQHKDishRoadCompanyVC::detailView() {
    view();
    return m_detailView;
}

// The widgets are children of the root view, which owns them under Qt's parent rule.
void KQHKDishRoadCompanyVC::addSubViews() {
    QWidget* root = view();
    m_segmentControl = new HKNSSegmentControl(root);
    // The guarded pointer turns null when the controller is destroyed, so a late callback does
    // nothing.
    QPointer<KQHKDishRoadCompanyVC> self(this);
    m_segmentControl->setValueChanged([self](int64_t) {
        if (self) self->refresh();
    });
    m_popUpButton = new JZVPopUpButton(root);
    m_popUpButton->setAlignment(Qt::AlignHCenter);
    m_popUpButton->setTitleColor(ThemeColors::colorWithName("g-appColor"));
    // activated fires when the user picks an entry, not when code changes the index, so filling
    // the pop-up in setCompanies does not run popUpButtonAction as well.
    connect(m_popUpButton, &QComboBox::activated, this, [this](int) { popUpButtonAction(); });
    m_boardView = new HKNSDishBoardView(root);
    m_boardView->setDelegate(this);
    m_form = new HKNSDishRoadForm(root);
    makeDetailView(root);
}

void KQHKDishRoadCompanyVC::initialize() {
    m_companyModelDict.clear();
}

void KQHKDishRoadCompanyVC::placeViews() {
    // Nothing can be placed before addSubViews has made the switch.
    if (!m_segmentControl) return;
    const int w = view()->width();
    const int switchLeft = w - kInset - m_segmentControl->preferredSize().width();
    m_segmentControl->move(switchLeft, 0);
    const int popUpHeight = m_popUpButton->sizeHint().height();
    // The pop-up gets the room left of the switch and no more: with the switch starting at 200 it
    // is at most 200 - 8 - 6 = 186 wide. A very narrow view gives 0, never a negative width.
    const int popUpWidth =
        std::max(0, std::min(m_popUpButton->sizeHint().width(), switchLeft - kPopUpGap - kPopUpLeft));
    m_popUpButton->setGeometry(kPopUpLeft, (HKNSSegmentControl::kHeight - popUpHeight) / 2, popUpWidth,
                               popUpHeight);
    const int formTop = HKNSSegmentControl::kHeight + kFormGap;
    m_form->setGeometry(kInset, formTop, std::max(0, w - 2 * kInset), kFormHeight);
    m_boardView->setGeometry(kInset, formTop + kFormHeight, std::max(0, w - 2 * kInset), kBoardHeight);
    const QRect board = m_boardView->geometry();
    // QRect::right() is the last column inside the rectangle, hence the + 1: a board at 13 with
    // width 300 has right() 312 and its edge at 313. The box then ends flush with the board.
    m_detailView->move(m_detailOnLeft ? board.left() : board.right() + 1 - DishRoadTexts::kBoxWidth,
                       board.top());
    m_detailView->raise();
}

// An empty string stands for no choice, which requestFromServer takes as nothing to ask for.
std::string KQHKDishRoadCompanyVC::selectedCompany() const {
    if (!m_popUpButton || m_popUpButton->currentIndex() < 0) return {};
    return m_popUpButton->currentText().toStdString();
}

void KQHKDishRoadCompanyVC::setCompanies(std::vector<std::string> companies) {
    m_companies = std::move(companies);
    auto* popUp = popUpButton();
    popUp->clear();
    for (const auto& name : m_companies)
        popUp->addItem(QString::fromStdString(name));
    if (!m_companies.empty()) popUp->setCurrentIndex(0);
    // The pop-up's width comes from its size hint, which can change with the new names.
    placeViews();
    requestFromServer();
}

void KQHKDishRoadCompanyVC::clean() {
    view();
    // A request sent in generation 3 no longer matches once this makes it 4, even if the next
    // stock lists the same name.
    ++m_generation;
    m_detailView->hide();
    m_model.reset();
    m_companyModelDict.clear();
    m_popUpButton->clear();
    m_form->clean();
    m_boardView->clean();
    m_boardView->reloadData();
}

void KQHKDishRoadCompanyVC::popUpButtonAction() {
    view();
    m_detailView->hide();
    const auto found = m_companyModelDict.find(selectedCompany());
    // With no cached record m_model becomes null, so turning the switch during the wait shows the
    // texts for no record and not the figures of the name chosen before.
    m_model = found == m_companyModelDict.end() ? nullptr : found->second;
    if (m_model) {
        refresh();
        return;
    }
    m_form->clean();
    m_boardView->clean();
    m_boardView->reloadData();
    requestFromServer();
}

void KQHKDishRoadCompanyVC::requestFromServer() {
    const std::string company = selectedCompany();
    if (company.empty()) return;
    auto request = std::make_shared<HKNSDishRoadRequest>();
    request->setType(m_type);
    request->setCompany(company);
    // Paired with the decrement that opens takeReply, ahead of its checks, so failed and outdated
    // replies also leave the count.
    ++m_inFlight;
    QPointer<KQHKDishRoadCompanyVC> self(this);
    // Name and generation are captured as they are at sending; by the time of the reply the pop-up
    // may stand on another name.
    const uint64_t generation = m_generation;
    KQIPOAnalysisLogic::GetDishRoadAnalysisData(
        request, [self, company, generation](const std::optional<nlohmann::json>& reply) {
            if (self) self->takeReply(company, generation, reply);
        });
}

void KQHKDishRoadCompanyVC::takeReply(const std::string& company, uint64_t generation,
                                      const std::optional<nlohmann::json>& reply) {
    --m_inFlight;
    // A missing reply, one that is not an object or one without a result counts as 0, which is not
    // success.
    const auto result = reply && reply->is_object() && reply->contains(Response::kKeyResult)
                            ? Response::intValue(reply->at(Response::kKeyResult))
                            : 0;
    // A record asked for the stock shown before belongs to the cache that clean() dropped.
    if (result != Response::kResultSuccess || generation != m_generation) return;
    auto record =
        std::make_shared<const HKNSDishRoadCompanyModel>(HKNSDishRoadCompanyModel::initWithDict(*reply));
    // Stored before the check of the chosen name: if A is asked and B chosen meanwhile, A's record
    // waits here and a later choice of A needs no request.
    m_companyModelDict[company] = record;
    if (selectedCompany() != company) return;
    m_model = std::move(record);
    refresh();
}

void KQHKDishRoadCompanyVC::refresh() {
    view();
    m_detailView->hide();
    const bool anpan = m_segmentControl->selectedIndex() == 0;
    const auto texts = m_model
                           ? DishRoadTexts::formTexts(anpan ? &m_model->anpanModel : &m_model->shouriModel,
                                                      m_model->deadline, m_model->total, m_setting)
                           : DishRoadTexts::formTexts(nullptr, std::nullopt, 0, m_setting);
    m_form->deadlineLabel()->setText(QString::fromStdString(texts.deadline));
    // Bounded by both lists, so a difference in their lengths leaves the surplus texts or labels
    // untouched.
    for (size_t i = 0; i < texts.values.size() && i < m_form->labels().size(); ++i)
        m_form->labels()[i]->setText(QString::fromStdString(texts.values[i]));
    m_boardView->setAnpan(anpan);
    // The pointer handed over points at the rows but shares ownership of the whole record, so the
    // rows stay valid for the board after m_model changes or the cache is emptied.
    if (m_model) {
        // The board shares the record's rows: the record never changes once built.
        m_boardView->setItems(HKNSDishBoardView::Items(m_model, &m_model->models));
    } else {
        m_boardView->setItems(nullptr);
    }
    m_boardView->reloadData();
}

}  // namespace kq
