/*
 * Moves the watched security kinds and the tone rule between the page's controls, the stored
 * KQLeiDaSetting and the running KQRadarManager. showData() goes from the record to the controls
 * and the engine; sureButtonAction() goes back from the controls to the record and then the
 * engine. Both pass through setLeidaSetted(), as does sytsButtonAction(), so the tone rule is kept
 * in one place. showData() has to run before the user can confirm, since new check boxes start
 * checked and would be stored that way. The closing buttons post a notification, and its observer
 * takes the window down.
 */
#include "features/radar/ui/KQStockAbnormalNotice_settedView.h"

#include "features/radar/core/KQRadarManager.h"
#include "features/radar/core/KQRadarTerms.h"
#include "features/radar/ui/RadarSettingsNotifications.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQLeiDaSetting.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/AttributedString.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/XQButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace kq {

namespace {

QString radarText(const char* key) {
    return QString::fromStdString(LocalizedString(key));
}

// Ownership passes from the unique_ptr to Qt here: once the raw button has `parent`, the parent
// deletes it. setParent() leaves a widget hidden, so a button made after the page is visible would
// need its own show().
XQButton* radarButton(QWidget* parent, const char* title, const QColor& background,
                      const QColor& titleColor) {
    TextAttributes attributes;
    attributes.foregroundColor = titleColor;
    auto button = XQButton::highlightButtonWithTitle(radarText(title), background, attributes);
    XQButton* raw = button.release();
    raw->setParent(parent);
    return raw;
}

}  // namespace

KQStockAbnormalNotice_settedView::KQStockAbnormalNotice_settedView(std::shared_ptr<KQRadarManager> engine,
                                                                   QWidget* parent)
    : QWidget(parent), m_engine(std::move(engine)) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);

    m_jcfwField = new QLabel(radarText("检测范围"), this);
    QFont bold = font();
    bold.setPixelSize(12);
    bold.setBold(true);
    m_jcfwField->setFont(bold);
    QPalette labelPalette = m_jcfwField->palette();
    labelPalette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_jcfwField->setPalette(labelPalette);
    m_jibenButton = newButtonWithTitle("基本");
    m_jibenButton->setGeometry(0, 0, 0, 0);
    m_stockButton = newButtonWithTitle("股票");
    m_qiHuoButton = newButtonWithTitle("期货");
    m_bankuaiButton = newButtonWithTitle("板块");
    m_zdqdButton = newButtonWithTitle("自动启动");
    m_sytsButton = newButtonWithTitle("声音提示:雷达连续红/绿达到");
    // clicked() comes from the user's click and not from setChecked(), so showData() can load the
    // box without storing the settings again.
    QObject::connect(m_sytsButton, &QCheckBox::clicked, this, [this] { sytsButtonAction(); });
    m_numberOfBiField = new NSBackgroundTextField(this);
    m_numberOfBiField->setBackgroundColor(ThemeColors::colorWithName("specialty-searchStock"));
    QPalette fieldPalette = m_numberOfBiField->textField()->palette();
    fieldPalette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    m_numberOfBiField->textField()->setPalette(fieldPalette);
    m_hadTishiTimeField = new QLabel(QStringLiteral(" "), this);
    m_hadTishiTimeField->setFont(bold);
    m_hadTishiTimeField->setPalette(labelPalette);
    const QColor title = ThemeColors::colorWithName("g-appColor");
    const QColor normal = ThemeColors::colorWithName("specialty-controlPopUpButtonNormal");
    m_sycsButton = radarButton(this, "声音测试", normal, title);
    m_sureButton = radarButton(this, "确定", QColor(48, 143, 255),
                               ThemeColors::colorWithName("stocks-StockDetailOfFastTransactionView-TXT"));
    m_canelButton = radarButton(this, "取消", normal, title);
    QObject::connect(m_sycsButton, &QAbstractButton::clicked, this, [this] { sycsButtonAction(); });
    QObject::connect(m_sureButton, &QAbstractButton::clicked, this, [this] { sureButtonAction(); });
    QObject::connect(m_canelButton, &QAbstractButton::clicked, this, [this] { canelButtonAction(); });
    // These boxes stay hidden, yet showData() still fills m_jibenButton and m_zdqdButton, and
    // sureButtonAction() stores the latter, so its saved value passes through unchanged.
    m_bankuaiButton->hide();
    m_zdqdButton->hide();
    m_jibenButton->hide();
    layoutPage();
}

QCheckBox* KQStockAbnormalNotice_settedView::newButtonWithTitle(const char* title) {
    auto* box = new QCheckBox(radarText(title), this);
    box->setChecked(true);
    QFont font = box->font();
    font.setPixelSize(12);
    box->setFont(font);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    palette.setColor(QPalette::ButtonText, ThemeColors::colorWithName("g-appColor"));
    box->setPalette(palette);
    return box;
}

void KQStockAbnormalNotice_settedView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPage();
}

// Only the two closing buttons follow the page's size. On a page of 500 by 300, "确定" spans x 330
// to 400 and "取消" 415 to 485, both from y 260 to 280. The sound box ends at 30 + 260 = 290, just
// where the number field begins, so widening one means moving the other.
void KQStockAbnormalNotice_settedView::layoutPage() {
    const int scopeWidth = m_jcfwField->fontMetrics().horizontalAdvance(m_jcfwField->text()) + 4;
    m_jcfwField->setGeometry(30, 50, scopeWidth, 20);
    m_stockButton->setGeometry(30, 90, 100, 20);
    m_qiHuoButton->setGeometry(30, 120, 100, 20);
    m_sytsButton->setGeometry(30, 190, 260, 20);
    m_numberOfBiField->setGeometry(290, 190, 100, 20);
    m_hadTishiTimeField->setGeometry(290, 220, 250, 20);
    m_sycsButton->setGeometry(50, 270, 150, 20);
    m_sureButton->setGeometry(width() - 100 - 70, height() - 20 - 20, 70, 20);
    m_canelButton->setGeometry(width() - 15 - 70, height() - 20 - 20, 70, 20);
}

int32_t KQStockAbnormalNotice_settedView::numberOfBi() const {
    return KQRadarTermsReader::lenientInt(m_numberOfBiField->textField()->text().toStdString());
}

// The kinds are replaced as a whole, but only when at least one is on: a record with both off
// leaves the engine's kinds as they were, so sureButtonAction() has to clear those bits itself.
void KQStockAbnormalNotice_settedView::setLeidaSetted(const KQLeiDaSetting& record) {
    if (!m_engine || !record.Jiben()) {
        return;
    }
    if (record.Stock() || record.Qihuo()) {
        m_engine->setSecType((record.Stock() ? KQRadarManager::kSecTypeStock : 0) |
                             (record.Qihuo() ? KQRadarManager::kSecTypeFuture : 0));
    }
    // The number reaches the engine only with sound on and a value above zero, otherwise 0 does:
    // sound on with 5 gives 5, sound on with -3 gives 0, sound off with 5 gives 0.
    m_engine->setSoundFrequency(record.IsHaveSound() && record.NumberOfBi() > 0 ? record.NumberOfBi() : 0);
}

void KQStockAbnormalNotice_settedView::showData() {
    const auto preference = AppUserPreference::defaultPreference();
    const auto record = preference ? preference->leiDaSetting() : std::make_shared<KQLeiDaSetting>();
    m_jibenButton->setChecked(record->Jiben());
    // A kind shows as on only together with `Jiben`, the same condition under which
    // setLeidaSetted() applies it.
    m_stockButton->setChecked(record->Jiben() && record->Stock());
    m_qiHuoButton->setChecked(record->Jiben() && record->Qihuo());
    m_zdqdButton->setChecked(record->Ziqidong());
    m_sytsButton->setChecked(record->IsHaveSound());
    setLeidaSetted(*record);
    m_numberOfBiField->textField()->setText(QString::number(record->NumberOfBi()));
    const int64_t tones = m_engine ? m_engine->soundTotalCount() : 0;
    m_hadTishiTimeField->setText(radarText("已提示次数:") + QString::number(tones));
}

void KQStockAbnormalNotice_settedView::sureButtonAction() {
    const auto preference = AppUserPreference::defaultPreference();
    if (preference) {
        const auto record = preference->leiDaSetting();
        record->setStock(m_stockButton->isChecked());
        record->setQihuo(m_qiHuoButton->isChecked());
        record->setZiqidong(m_zdqdButton->isChecked());
        record->setNumberOfBi(numberOfBi());
        record->setIsHaveSound(m_sytsButton->isChecked());
        preference->setLeiDaSetting(record);
        preference->save();
    }
    if (m_engine) {
        // Without preferences nothing is stored, and both kinds read as off.
        const bool stocks = preference && m_stockButton->isChecked();
        const bool futures = preference && m_qiHuoButton->isChecked();
        // Starts from the engine's present kinds and changes just the two bits; other bits are
        // kept at this step. setLeidaSetted() below then sets the kinds afresh from the record if
        // `Jiben` and at least one kind are on. With both boxes off it leaves them alone, and this
        // mask is what stands.
        int64_t kinds = m_engine->secType();
        kinds = stocks ? (kinds | KQRadarManager::kSecTypeStock) : (kinds & ~KQRadarManager::kSecTypeStock);
        kinds =
            futures ? (kinds | KQRadarManager::kSecTypeFuture) : (kinds & ~KQRadarManager::kSecTypeFuture);
        m_engine->setSecType(kinds);
        if (preference) {
            setLeidaSetted(*preference->leiDaSetting());
        }
    }
    // Posted last, with the record saved and the engine updated, because the settings controller
    // closes the window on it.
    NotificationCenter::defaultCenter().post(std::string(kNotificationStopAbnormalNoticeSttedWindow));
}

// Nothing is rolled back: a sound choice already stored by sytsButtonAction() stays, while
// unconfirmed kinds are not stored.
void KQStockAbnormalNotice_settedView::canelButtonAction() {
    NotificationCenter::defaultCenter().post(std::string(kNotificationStopAbnormalNoticeSttedWindow));
}

// Without preferences the click changes neither the engine nor a record. Kinds changed on the page
// but not yet confirmed stay out of it, since setLeidaSetted() reads the record's kinds and not
// the boxes.
void KQStockAbnormalNotice_settedView::sytsButtonAction() {
    const auto preference = AppUserPreference::defaultPreference();
    if (!preference) {
        return;
    }
    const auto record = preference->leiDaSetting();
    record->setNumberOfBi(numberOfBi());
    record->setIsHaveSound(m_sytsButton->isChecked());
    setLeidaSetted(*record);
    preference->setLeiDaSetting(record);
    preference->save();
}

void KQStockAbnormalNotice_settedView::sycsButtonAction() {
    if (m_engine) {
        m_engine->startWinPlayer();
    }
}

}  // namespace kq
