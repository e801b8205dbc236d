#include "features/trade/funds/ui/AyersQVBNoticeFormView.h"

#include "foundation/Tools.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQToastView.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace kq {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

void setTextColour(QWidget* widget, std::string_view key) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(key));
    palette.setColor(QPalette::ButtonText, ThemeColors::colorWithName(key));
    palette.setColor(QPalette::Text, ThemeColors::colorWithName(key));
    widget->setPalette(palette);
}

}  // namespace

AyersQVBNoticeFormView::AyersQVBNoticeFormView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
    m_radioIn = new QRadioButton(localized("存款"), this);
    m_radioOut = new QRadioButton(localized("提款"), this);
    setTextColour(m_radioIn, "g-appColor");
    setTextColour(m_radioOut, "g-appColor");
    m_radioIn->setGeometry(kBoxLeft, 6, 90, 20);
    m_radioOut->setGeometry(kBoxLeft + 100, 6, 90, 20);
    m_radioIn->setChecked(true);
    m_inBox = new QFrame(this);
    m_outBox = new QFrame(this);
    m_inBox->setObjectName("CashInBoxView");
    m_outBox->setObjectName("CashOutBoxView");
    resize(kBoxLeft * 2 + kBoxWidth, kBoxTop + kBoxHeight + 10);
}

QString AyersQVBNoticeFormView::localized(std::string_view key) {
    return qs(AyersQVBNoticeForm::text(key));
}

void AyersQVBNoticeFormView::placeBoxes(bool withdraw) {
    QFrame* shown = withdraw ? m_outBox : m_inBox;
    QFrame* hidden = withdraw ? m_inBox : m_outBox;
    shown->setGeometry(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight);
    shown->show();
    hidden->setGeometry(0, 0, 0, 0);
    hidden->hide();
    {
        const QSignalBlocker a(m_radioIn);
        const QSignalBlocker b(m_radioOut);
        m_radioIn->setChecked(!withdraw);
        m_radioOut->setChecked(withdraw);
    }
}

QLabel* AyersQVBNoticeFormView::addRow(QGridLayout* grid, int row, std::string_view labelKey,
                                       QWidget* control, QLabel* star) {
    auto* label = new QLabel(localized(labelKey), grid->parentWidget());
    setTextColour(label, "g-appSecondColor");
    grid->addWidget(label, row, 0);
    if (control) grid->addWidget(control, row, 1);
    if (star) grid->addWidget(star, row, 2);
    return label;
}

QLabel* AyersQVBNoticeFormView::makeStar(QWidget* parent) {
    auto* star = new QLabel("*", parent);
    star->setFixedWidth(12);
    colourStar(star, false);
    return star;
}

void AyersQVBNoticeFormView::colourStar(QLabel* star, bool green) {
    QPalette palette = star->palette();
    palette.setColor(QPalette::WindowText, green ? QColor(Qt::green) : QColor(Qt::red));
    star->setPalette(palette);
}

QLineEdit* AyersQVBNoticeFormView::makeReadOnlyField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setEnabled(false);
    setTextColour(field, "g-appColor");
    return field;
}

QGridLayout* AyersQVBNoticeFormView::makeBoxGrid(QFrame* box, int verticalSpacing) {
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(verticalSpacing);
    return grid;
}

AyersQVBNoticeFormView::VoucherRow AyersQVBNoticeFormView::makeVoucherRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QPushButton(localized("选择凭证"), row);
    picture->setObjectName("INpicUploadBotton");
    picture->setFixedSize(120, 40);
    auto* upload = new QPushButton(localized("上传凭证"), row);
    layout->addWidget(picture);
    layout->addWidget(upload);
    layout->addStretch();
    return {row, picture, upload};
}

AyersQVBNoticeFormView::PageButtons AyersQVBNoticeFormView::makePageButtons(QWidget* parent,
                                                                            std::string_view submitKey) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* submit = makeSubmit(row, submitKey);
    auto* reset = new QPushButton(localized("重置"), row);
    layout->addWidget(submit);
    layout->addWidget(reset);
    layout->addStretch();
    return {row, submit, reset};
}

AyersQVBNoticeFormView::AmountRow AyersQVBNoticeFormView::makeAmountRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* amount = new QLineEdit(row);
    auto* whole = new QPushButton(localized("全部"), row);
    layout->addWidget(amount);
    layout->addWidget(whole);
    return {row, amount, whole};
}

QPushButton* AyersQVBNoticeFormView::makeSubmit(QWidget* parent, std::string_view titleKey) {
    auto* button = new QPushButton(localized(titleKey), parent);
    button->setAutoFillBackground(true);
    button->setFlat(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ThemeColors::colorWithName("g-blue"));
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-blue"));
    palette.setColor(QPalette::ButtonText, ThemeColors::colorWithName("0xffffff"));
    button->setPalette(palette);
    button->setMinimumWidth(100);
    return button;
}

void AyersQVBNoticeFormView::fillCombo(QComboBox* combo, const std::vector<std::string>& keys,
                                       bool localize) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const auto& key : keys)
        combo->addItem(localize ? localized(key) : qs(key));
}

void AyersQVBNoticeFormView::setQuietly(QLineEdit* field, const std::string& text) {
    if (field->text() == qs(text)) return;
    const QSignalBlocker blocker(field);
    field->setText(qs(text));
}

void AyersQVBNoticeFormView::setEntries(QComboBox* combo, const std::vector<std::string>& titles, int shown) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const auto& title : titles)
        combo->addItem(qs(title));
    combo->setCurrentIndex(shown);
}

void AyersQVBNoticeFormView::showPicture(QPushButton* button, const std::optional<Bytes>& picture) {
    if (!picture) {
        button->setIcon(QIcon());
        button->setText(localized("选择凭证"));
        return;
    }
    QPixmap pixmap;
    pixmap.loadFromData(picture->data(), static_cast<uint>(picture->size()));
    button->setIcon(QIcon(pixmap));
    button->setIconSize(QSize(button->width() - 10, button->height() - 6));
    button->setText(QString());
}

void AyersQVBNoticeFormView::showToast(const std::string& text) {
    m_lastToast = text;
    XQToastView::showToastView(qs(text), this, true);
}

void AyersQVBNoticeFormView::showProgress(double fraction, const std::string& text) {
    m_lastProgress = text;
    if (XQToastView::loadingToastInView(this)) {
        XQToastView::removeToastLoadingViewFromView(this);
    }
    XQToastView::showToastLoadingView(qs(text), fraction, this, false, XQToastView::kBarStyle);
    if (fraction >= 1.0) {
        XQToastView::didCompleteLoading(qs(text), this);
    }
}

void AyersQVBNoticeFormView::showError(const std::string& text) {
    m_lastError = text;
    XQPromptView::showError(qs(text), this);
}

void AyersQVBNoticeFormView::showAlert(const std::string& text, const std::string& button) {
    m_lastAlert = text;
    if (alertHook) {
        alertHook(text);
        return;
    }
    Tools::showAlertWithErrorMsg(text, AyersQVBNoticeForm::text("提示"),
                                 button.empty() ? std::nullopt : std::optional<std::string_view>(button));
}

}  // namespace kq
