#include "marketdata/model/CMarket.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"
#include "marketdata/reference/CRCLFile.h"
#include "marketdata/reference/ReferenceFile.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace kq {

std::shared_ptr<CMarket> CMarket::initWithMarketType(char marketType, std::string dataPath,
                                                     std::string marketName) {
    return std::make_shared<CMarket>(Passkey{}, marketType, std::move(dataPath), std::move(marketName));
}

CMarket::CMarket(Passkey, char marketType, std::string dataPath, std::string marketName)
    : m_marketType(marketType), m_dataPath(std::move(dataPath)), m_marketName(std::move(marketName)) {
    m_stockArray.reserve(kInitialStockCapacity);
}

std::shared_ptr<CStock> CMarket::findStockWithStockCode(std::string_view code) const {
    const auto found = m_stockMap.find(code);
    return found == m_stockMap.end() ? nullptr : found->second;
}

bool CMarket::setToday(int32_t day) {
    const std::lock_guard lock(m_dayMutex);
    const bool newDay = m_date != 0 && day != 0 && m_date < day;
    if (day > m_date) {
        m_date = day;
    }
    return newDay;
}

bool CMarket::setToday(int32_t day, int32_t time) {
    {
        const std::lock_guard lock(m_dayMutex);
        m_time = m_date >= day ? std::max(m_time, time) : time;
    }
    return setToday(day);
}

int32_t CMarket::date() const {
    const std::lock_guard lock(m_dayMutex);
    return m_date;
}

void CMarket::setDate(int32_t date) {
    const std::lock_guard lock(m_dayMutex);
    m_date = date;
}

int32_t CMarket::time() const {
    const std::lock_guard lock(m_dayMutex);
    return m_time;
}

void CMarket::setTime(int32_t time) {
    const std::lock_guard lock(m_dayMutex);
    m_time = time;
}

std::shared_ptr<CStock> CMarket::stockForCode(const std::string& code) {
    if (auto existing = findStockWithStockCode(code)) {
        return existing;
    }
    auto stock = CStock::create(weak_from_this());
    m_stockMap.emplace(code, stock);
    m_stockArray.push_back(stock);
    return stock;
}

void CMarket::addToStockCopyFromStock(const std::string& code, const std::shared_ptr<CStock>& source) {
    if (!source) {
        return;
    }
    const auto sourceInfo = source->baseInfo();
    const auto copy = stockForCode(code);
    copy->setBaseInfoWithTBaseInfo(sourceInfo->baseInfo(), sourceInfo->msgs());
    copy->baseInfo()->setItemcode(code);
}

void CMarket::removeAllData() {
    m_stockMap.clear();
    m_stockArray.clear();
}

namespace {

constexpr size_t kUSPowerRecordSize = 6;
constexpr size_t kUSSymbolSize = 5;

// The reader behind the magic of an ex-rights file; nothing when the file is missing or not one.
std::optional<Bytes> readPowerFile(std::optional<std::string> path, std::string_view magic) {
    if (!path) {
        return std::nullopt;
    }
    auto data = ReferenceFile::readAll(*path);
    if (!data || data->size() < magic.size() ||
        std::string_view(reinterpret_cast<const char*>(data->data()), magic.size()) != magic) {
        return std::nullopt;
    }
    return data;
}

// Whether `count` records of `size` bytes are left in the reader, counted in 64 bits.
bool holds(const ByteReader& reader, uint64_t count, uint64_t size) {
    return count <= reader.remaining() / size;
}

}  // namespace

void CMarket::loadPowerData() {
    switch (m_marketType) {
    case 'A':
    case 'B':
        loadPowerDataFromFile();
        break;
    case 'C':
        break;
    default:
        loadPowerDataFromRCL();
        break;
    }
}

void CMarket::loadPowerDataFromFile() {
    const auto data =
        readPowerFile(FileManager::getUnZipFilePathWithFileName(kDataFilePower), kPowerFileMagic);
    if (!data) {
        return;
    }
    ByteReader reader(*data);
    reader.skip(kPowerFileMagic.size());
    const int32_t entryCount = reader.readInt32();
    for (int32_t entry = 0; entry < entryCount && reader.ok(); ++entry) {
        const auto letter = static_cast<char>(reader.readUInt8());
        const uint32_t number = reader.readUInt32();
        const int32_t recordCount = reader.readInt32();
        if (!reader.ok() || (recordCount > 0 && !holds(reader, recordCount, VQPowerDataClass::kSize))) {
            break;
        }
        if (recordCount <= 0) {
            continue;
        }
        CStock::PowerList powers;
        powers.reserve(static_cast<size_t>(recordCount));
        for (int32_t index = 0; index < recordCount; ++index) {
            const ByteView record = reader.readView(VQPowerDataClass::kSize);
            powers.push_back(VQPowerDataClass::objectWithVQPowerData(record));
        }
        char code[16];
        std::snprintf(code, sizeof(code), "%c%06lu", letter, static_cast<unsigned long>(number));
        if (const auto stock = findStockWithStockCode(code)) {
            stock->setPowerData(std::move(powers));
        }
    }
}

void CMarket::loadUSPowerDataFromFile() {
    const auto data =
        readPowerFile(FileManager::getUnZipFilePathWithFileName(kDataFileUSWeight), kPowerFileMagic);
    if (!data) {
        return;
    }
    ByteReader reader(*data);
    reader.skip(kPowerFileMagic.size());
    const int32_t entryCount = reader.readInt32();
    for (int32_t entry = 0; entry < entryCount && reader.ok(); ++entry) {
        const uint16_t recordCount = reader.readUInt16();
        const ByteView symbolField = reader.readView(kUSSymbolSize);
        if (!reader.ok() || !holds(reader, recordCount, kUSPowerRecordSize)) {
            break;
        }
        CStock::PowerList powers;
        powers.reserve(recordCount);
        for (uint16_t record = 0; record < recordCount; ++record) {
            const uint32_t word = reader.readUInt32();
            const uint16_t value = reader.readUInt16();
            auto power = std::make_shared<VQPowerDataClass>();
            const int32_t year = static_cast<int32_t>((word >> 2) & 0x3FFF);
            const int32_t month = static_cast<int32_t>((word >> 16) & 0xF);
            const int32_t day = static_cast<int32_t>((word >> 20) & 0xFF);
            power->m_time = year * 10000 + month * 100 + day;
            const uint32_t kind = word & 0x3;
            if (kind == 0) {
                power->m_fProfit = static_cast<float>(value) / 1000.0f;
            } else if (kind == 1) {
                const int before = value & 0xFF;
                const int after = value >> 8;
                if (before != 0) {
                    power->m_fGive = static_cast<float>(after - before) / static_cast<float>(before);
                }
            }
            powers.push_back(std::move(power));
        }
        if (recordCount == 0) {
            continue;
        }
        const auto symbolEnd = std::find(symbolField.begin(), symbolField.end(), uint8_t{0});
        const std::string code = "N" + std::string(symbolField.begin(), symbolEnd);
        if (const auto stock = findStockWithStockCode(code)) {
            stock->setPowerData(std::move(powers));
        }
    }
}

void CMarket::loadPowerDataFromRCL() {
    CRCLFile file;
    if (const auto path = FileManager::filePathWithName(kDataFileHKStockRcl)) {
        // A file that could not be read leaves the reader without items, which changes nothing.
        file.readFileFromPath(*path);
    }
    convertPowerDataFromRCL(file);
}

void CMarket::convertPowerDataFromRCL(const CRCLFile& file) {
    for (const auto& item : file.recalcData()) {
        const auto stock = findStockWithStockCode("E" + item.code());
        if (!stock) {
            continue;
        }
        CStock::HKPowerList powers;
        powers.reserve(item.recalFrame.size());
        for (const auto& frame : item.recalFrame) {
            auto power = std::make_shared<THongKongPowerClass>();
            power->sign = static_cast<uint16_t>(frame.method & 0xFF);
            power->parm1 = frame.param1;
            power->parm2 = frame.param2;
            power->parm3 = frame.param3;
            power->fmdt = frame.FromDate;
            power->todt = frame.ToDate;
            power->prcety = static_cast<uint16_t>(frame.PriceFlag + 2 * frame.VolumeFlag);
            powers.push_back(std::move(power));
        }
        stock->setHkPowerData(std::move(powers));
    }
}

}  // namespace kq
