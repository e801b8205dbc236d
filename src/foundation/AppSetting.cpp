/*
 * Keeps the application's settings as one shared object, made on first use from an archive in the
 * user defaults, or from defaults worked out from the language and appearance when no readable
 * archive exists. Most fields are stored as they are, but the language, the colour direction and
 * the skin each have a live value beside a stored one; the archive holds the stored ones, and
 * load() derives the live ones again. Field access goes through the object's own m_mutex, while
 * the slot for the shared object has two locks of its own. Setters change memory only, except
 * setGreenUP, which archives the whole object when the live direction changes.
 */
#include "foundation/AppSetting.h"

#include "platform/Bundle.h"
#include "platform/Immortal.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <utility>
#include <vector>

namespace kq {

namespace {

// Lock order: loadMutex first, then mutex. Loading calls userDefaults(), which takes mutex, so
// mutex must be free while load() runs.
struct SharedSetting {
    std::mutex mutex;
    std::shared_ptr<AppSetting> instance;  // guarded by mutex
    // Objects handed out before a reset; kept so that references to them stay valid.
    std::vector<std::shared_ptr<AppSetting>> retired;  // guarded by mutex
    UserDefaults* defaults = nullptr;                  // guarded by mutex; null: the standard user defaults
    AppSetting::AppearanceProvider darkAppearance;     // guarded by mutex
    // Serialises loading, so that the shared object is made once; never held while calling out.
    std::mutex loadMutex;
};

// Never destroyed: screens and workers may read the settings while static destructors run at exit.
SharedSetting& sharedSetting() {
    static SharedSetting& shared = makeImmortal<SharedSetting>();
    return shared;
}

}  // namespace

AppSetting& AppSetting::defaultSetting() {
    SharedSetting& shared = sharedSetting();
    {
        std::lock_guard lock(shared.mutex);
        if (shared.instance) {
            return *shared.instance;
        }
    }
    // Asked before loading starts, so that the provider never runs under the load lock.
    const bool dark = isDarkAppearance();
    // Two threads may both find the slot empty above. The second waits here, and the check below
    // then gives it the object the first one made instead of loading again.
    std::lock_guard loading(shared.loadMutex);
    {
        std::lock_guard lock(shared.mutex);
        if (shared.instance) {
            return *shared.instance;
        }
    }
    // Runs with loadMutex held, so nothing reached from load() may call defaultSetting() or
    // resetForTesting(): both would wait for the same lock.
    auto setting = load(dark);
    std::lock_guard lock(shared.mutex);
    shared.instance = setting;
    return *setting;
}

// Waits for a load in progress, then empties the slot so that the next defaultSetting() loads
// afresh from `defaults`. The pointer is not owned and must outlive its use here; null goes back
// to the standard user defaults.
void AppSetting::resetForTesting(UserDefaults* defaults) {
    SharedSetting& shared = sharedSetting();
    std::lock_guard loading(shared.loadMutex);
    std::lock_guard lock(shared.mutex);
    if (shared.instance) {
        // The move leaves `instance` null, which is what makes the next defaultSetting() load.
        shared.retired.push_back(std::move(shared.instance));
    }
    shared.defaults = defaults;
}

UserDefaults& AppSetting::userDefaults() {
    SharedSetting& shared = sharedSetting();
    {
        std::lock_guard lock(shared.mutex);
        if (shared.defaults) {
            return *shared.defaults;
        }
    }
    return UserDefaults::standardUserDefaults();
}

void AppSetting::setDarkAppearanceProvider(AppearanceProvider provider) {
    SharedSetting& shared = sharedSetting();
    std::lock_guard lock(shared.mutex);
    shared.darkAppearance = std::move(provider);
}

bool AppSetting::isDarkAppearance() {
    // Copied under the lock and called outside it, so a provider may itself use the settings or
    // install another provider without blocking on mutex. With no provider the appearance counts
    // as light.
    AppearanceProvider provider;
    {
        SharedSetting& shared = sharedSetting();
        std::lock_guard lock(shared.mutex);
        provider = shared.darkAppearance;
    }
    return provider && provider();
}

// Gives the stored form of the colour direction; each language other than Traditional Chinese,
// unknown values included, gets red-up.
int16_t AppSetting::diskGreenUPForLanguage(uint64_t lang) {
    return lang == kLangTraditionalChinese ? kDiskGreenUP : kDiskRedUP;
}

std::shared_ptr<AppSetting> AppSetting::load(bool darkAppearance) {
    // Must come before defaultLanguageSetting(), which reads the preferred language that this call
    // may set.
    applyLanguagePreference();
    auto setting = unArchiver();
    if (!setting) {
        setting = std::make_shared<AppSetting>();
        // These two calls lock m_mutex in their setters, so they stand before the block that holds
        // it. That block in turn needs the language and stored skin they leave behind.
        setting->defaultLanguageSetting();
        setting->defaultSkinSetting(darkAppearance);
        bool greenUP = false;
        {
            std::lock_guard lock(setting->m_mutex);
            setting->m_strGrennUP = std::string(kStrGrennUP);
            setting->m_timeZone = std::string(kTimeZoneCN);
            setting->m_skinType = setting->m_diskSkinType;
            setting->m_changeServerTips = std::string(kNo);
            setting->m_diskGreenUP = diskGreenUPForLanguage(setting->m_lang);
            greenUP = setting->m_diskGreenUP != kDiskRedUP;
            setting->m_diskLang = kLangFollowSystem;
            setting->m_nolongerPrompt = false;
            setting->m_closeStatusBar = false;
            setting->m_notFirstTime = false;
        }
        // Green-up is a change from the initial red-up, so a Traditional Chinese first run is archived at
        // once.
        setting->setGreenUP(greenUP);
        return setting;
    }
    setting->defaultLanguageSetting();
    bool greenUP = false;
    {
        std::lock_guard lock(setting->m_mutex);
        if (!setting->m_strGrennUP) {
            // Written before the colour choice existed: the convention follows the language.
            setting->m_strGrennUP = std::string(kStrGrennUP);
            setting->m_diskGreenUP = diskGreenUPForLanguage(setting->m_lang);
        }
        // synchronize2System() leaves this marker when the user goes back to the system language;
        // it is resolved here, once the language is known. With Traditional Chinese it becomes
        // kDiskGreenUP, greenUP is true, and setGreenUP() below archives the resolved value. With
        // English it becomes kDiskRedUP, greenUP stays false, nothing is written, and the marker
        // stays in the archive until the next write.
        if (setting->m_diskGreenUP == kDiskFollowLanguage) {
            setting->m_diskGreenUP = diskGreenUPForLanguage(setting->m_lang);
        }
        setting->m_skinType = setting->m_diskSkinType;
        greenUP = setting->m_diskGreenUP != kDiskRedUP;
    }
    // Called after the block because it takes m_mutex itself. Decoding left m_greenUP false, so a
    // green-up archive is written once more at each load and a red-up one is not.
    setting->setGreenUP(greenUP);
    return setting;
}

// Null for a missing, empty or unreadable entry alike; load() then builds the defaults.
std::shared_ptr<AppSetting> AppSetting::unArchiver() {
    const auto data = userDefaults().dataForKey(kUserDefaultsKey);
    if (!data || data->empty()) {
        return nullptr;
    }
    Error error;
    auto setting = KeyedUnarchiver::unarchiveObjectWithData<AppSetting>(*data, &error);
    if (!setting) {
        // Treated as a first run; the entry is replaced at the next write.
        KQ_LOG_WARN("The stored settings cannot be read ({}): starting from the defaults", error.description);
    }
    return setting;
}

// Must be called without m_mutex held, since encodeWithCoder() takes it. The result tells whether
// the settings were encoded and handed to the defaults; a failed synchronize is only logged.
bool AppSetting::archiver() {
    Bytes data = KeyedArchiver::archivedDataWithRootObject(*this);
    if (data.empty()) {
        KQ_LOG_ERROR("The settings could not be archived");
        return false;
    }
    UserDefaults& defaults = userDefaults();
    defaults.setData(std::move(data), kUserDefaultsKey);
    Error error;
    if (!defaults.synchronize(&error)) {
        KQ_LOG_ERROR("The settings could not be written: {}", error.description);
    }
    return true;
}

bool AppSetting::save() {
    return archiver();
}

// The keys must match those in initWithCoder(). An absent optional writes no key, and load()
// relies on that for strGrennUP: no value there means the colour direction has to be taken from
// the language.
void AppSetting::encodeWithCoder(KeyedArchiver& coder) const {
    std::lock_guard lock(m_mutex);
    coder.encodeInt32(m_diskGreenUP, "diskGreenUP");
    if (m_strGrennUP) {
        coder.encodeString(*m_strGrennUP, "strGrennUP");
    }
    coder.encodeInt64(static_cast<int64_t>(m_diskLang), "diskLang");
    if (m_timeZone) {
        coder.encodeString(*m_timeZone, "timeZone");
    }
    coder.encodeBool(m_nolongerPrompt, "nolongerPrompt");
    coder.encodeBool(m_closeStatusBar, "closeStatusBar");
    coder.encodeBool(m_notFirstTime, "notFirstTime");
    // The stored skin choice, not the live skin.
    coder.encodeInt64(m_diskSkinType, "skinType");
    if (m_changeServerTips) {
        coder.encodeString(*m_changeServerTips, "changeServerTips");
    }
}

bool AppSetting::initWithCoder(const KeyedUnarchiver& coder) {
    std::lock_guard lock(m_mutex);
    m_diskGreenUP = static_cast<int16_t>(coder.decodeInt32("diskGreenUP"));
    m_strGrennUP = coder.decodeString("strGrennUP");
    m_diskLang = static_cast<uint64_t>(coder.decodeInt64("diskLang"));
    m_timeZone = coder.decodeString("timeZone");
    m_nolongerPrompt = coder.decodeBool("nolongerPrompt");
    m_closeStatusBar = coder.decodeBool("closeStatusBar");
    m_notFirstTime = coder.decodeBool("notFirstTime");
    m_diskSkinType = coder.decodeInt64("skinType");
    // An absent value comes back as kNo, so unlike the other optional strings this one does not
    // stay null through a write and a read.
    m_changeServerTips = coder.decodeString("changeServerTips").value_or(std::string(kNo));
    // The live values are not in the archive. They get neutral values here, and load() must fill
    // them in before the object is used; the false in m_greenUP is what setGreenUP() compares
    // with.
    m_lang = 0;
    m_greenUP = false;
    m_skinType = 0;
    return true;
}

// --- Fields

uint64_t AppSetting::lang() const {
    std::lock_guard lock(m_mutex);
    return m_lang;
}

// Changes the live language only. It is never archived, and the next load works it out again from
// the preferred language.
void AppSetting::setLang(uint64_t value) {
    std::lock_guard lock(m_mutex);
    m_lang = value;
}

uint64_t AppSetting::diskLang() const {
    std::lock_guard lock(m_mutex);
    return m_diskLang;
}

// The new value reaches the archive at the next save(), or when setGreenUP() changes the live
// direction; the same holds for the other archived fields set below.
void AppSetting::setDiskLang(uint64_t value) {
    std::lock_guard lock(m_mutex);
    m_diskLang = value;
}

bool AppSetting::isGreenUP() const {
    std::lock_guard lock(m_mutex);
    return m_greenUP;
}

int16_t AppSetting::diskGreenUP() const {
    std::lock_guard lock(m_mutex);
    return m_diskGreenUP;
}

// Leaves the live direction as it is; isGreenUP() follows at the next load or through
// setGreenUP().
void AppSetting::setDiskGreenUP(int16_t value) {
    std::lock_guard lock(m_mutex);
    m_diskGreenUP = value;
}

std::optional<std::string> AppSetting::strGrennUP() const {
    std::lock_guard lock(m_mutex);
    return m_strGrennUP;
}

void AppSetting::setStrGrennUP(std::optional<std::string> value) {
    std::lock_guard lock(m_mutex);
    m_strGrennUP = std::move(value);
}

int64_t AppSetting::skinType() const {
    std::lock_guard lock(m_mutex);
    return m_skinType;
}

void AppSetting::setSkinType(int64_t value) {
    std::lock_guard lock(m_mutex);
    m_skinType = value;
}

int64_t AppSetting::diskSkinType() const {
    std::lock_guard lock(m_mutex);
    return m_diskSkinType;
}

// Becomes the live skin only at the next load; setSkinType() changes the live one and is not
// archived.
void AppSetting::setDiskSkinType(int64_t value) {
    std::lock_guard lock(m_mutex);
    m_diskSkinType = value;
}

std::optional<std::string> AppSetting::timeZone() const {
    std::lock_guard lock(m_mutex);
    return m_timeZone;
}

void AppSetting::setTimeZone(std::optional<std::string> value) {
    std::lock_guard lock(m_mutex);
    m_timeZone = std::move(value);
}

bool AppSetting::nolongerPrompt() const {
    std::lock_guard lock(m_mutex);
    return m_nolongerPrompt;
}

void AppSetting::setNolongerPrompt(bool value) {
    std::lock_guard lock(m_mutex);
    m_nolongerPrompt = value;
}

bool AppSetting::closeStatusBar() const {
    std::lock_guard lock(m_mutex);
    return m_closeStatusBar;
}

void AppSetting::setCloseStatusBar(bool value) {
    std::lock_guard lock(m_mutex);
    m_closeStatusBar = value;
}

bool AppSetting::notFirstTime() const {
    std::lock_guard lock(m_mutex);
    return m_notFirstTime;
}

void AppSetting::setNotFirstTime(bool value) {
    std::lock_guard lock(m_mutex);
    m_notFirstTime = value;
}

std::optional<std::string> AppSetting::changeServerTips() const {
    std::lock_guard lock(m_mutex);
    return m_changeServerTips;
}

void AppSetting::setChangeServerTips(std::optional<std::string> value) {
    std::lock_guard lock(m_mutex);
    m_changeServerTips = std::move(value);
}

// An unchanged value returns without a write. The archive carries m_diskGreenUP, not the value set
// here, so a caller who wants the choice to last sets the stored direction first.
void AppSetting::setGreenUP(bool value) {
    {
        std::lock_guard lock(m_mutex);
        if (m_greenUP == value) {
            return;
        }
        m_greenUP = value;
    }
    // Outside the block, because encoding locks m_mutex again.
    archiver();
}

// --- Language and skin

std::optional<std::string> AppSetting::lanTable() const {
    switch (lang()) {
    case kLangSimplifiedChinese:
        return "zh-Hans";
    case kLangTraditionalChinese:
        return "zh-Hant";
    case kLangEnglish:
        return "en";
    default:
        return std::nullopt;
    }
}

// Falls back to English for an unknown language, where lanTable() gives no table at all.
std::string AppSetting::disclaimerTable() const {
    switch (lang()) {
    case kLangSimplifiedChinese:
        return "Disclaimer-Hans";
    case kLangTraditionalChinese:
        return "Disclaimer-Hant";
    default:
        return "Disclaimer-English";
    }
}

// Leaves the live language alone, so the running screens keep theirs. The stored choice changes in
// memory only and needs a save() to last, while the language list is written to the defaults at
// once.
void AppSetting::changeLang2System(uint64_t choice) {
    setDiskLang(choice);
    synchronize2System(choice);
}

void AppSetting::synchronize2System(uint64_t choice) {
    UserDefaults& defaults = userDefaults();
    switch (choice) {
    case kLangFollowSystem:
        defaults.removeObjectForKey(kAppleLanguagesKey);
        // Only following the system resets the colour direction; picking a language outright keeps
        // the one already stored.
        setDiskGreenUP(kDiskFollowLanguage);
        break;
    case kLangEnglish:
        defaults.setStringArray({"en"}, kAppleLanguagesKey);
        break;
    case kLangTraditionalChinese:
        defaults.setStringArray({"zh-Hant"}, kAppleLanguagesKey);
        break;
    // Simplified Chinese, and also any value that is none of the choices above.
    default:
        defaults.setStringArray({"zh-Hans"}, kAppleLanguagesKey);
        break;
    }
    defaults.synchronize();
}

// Drops the forced language list but, unlike the follow-system choice, touches neither the stored
// language nor the colour direction.
void AppSetting::resetSystemLanguage() {
    UserDefaults& defaults = userDefaults();
    defaults.removeObjectForKey(kAppleLanguagesKey);
    defaults.synchronize();
}

void AppSetting::applyLanguagePreference() {
    const auto languages = userDefaults().stringArrayForKey(kAppleLanguagesKey);
    if (!languages) {
        return;
    }
    // The first entry that can be normalised wins, so the order of the list counts. When the key
    // is missing or no entry fits, the preferred language stays as it was.
    for (const std::string& language : *languages) {
        if (auto ours = Bundle::normalizeLanguage(language)) {
            Bundle::setPreferredLanguage(*ours);
            return;
        }
    }
}

void AppSetting::defaultLanguageSetting() {
    const std::string language = Bundle::preferredLanguage();
    // Stays in place for any preferred language other than the two tested below.
    uint64_t lang = kLangSimplifiedChinese;
    if (language == "zh-Hant") {
        lang = kLangTraditionalChinese;
    } else if (language == "en") {
        lang = kLangEnglish;
    }
    setLang(lang);
}

// Asks the provider itself; load() uses the other overload with an answer obtained before the load
// lock was taken.
void AppSetting::defaultSkinSetting() {
    defaultSkinSetting(isDarkAppearance());
}

// Sets the stored choice only; load() copies it to the live skin afterwards.
void AppSetting::defaultSkinSetting(bool darkAppearance) {
    setDiskSkinType(darkAppearance ? kSkinDarkMode : kSkinBlack);
}

}  // namespace kq
