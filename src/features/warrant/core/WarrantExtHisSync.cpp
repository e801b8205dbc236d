#include "features/warrant/core/WarrantExtHisSync.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "platform/DispatchQueue.h"

namespace kq {

std::shared_ptr<WarrantExtHisSync> WarrantExtHisSync::create(std::shared_ptr<KQRDSDataManager> manager) {
    return std::make_shared<WarrantExtHisSync>(std::move(manager));
}

WarrantExtHisSync::Records WarrantExtHisSync::syncFile(const std::string& code, Completion completion) {
    const auto folder = FileManager::getFilePathWithFileName(kDataFileWarrantExtHis);
    const auto path = folder ? WarrantExtHisFile::localPathOf(*folder, code) : std::nullopt;
    const auto serverName = WarrantExtHisFile::serverFileNameOf(code);
    if (!path || !serverName || !m_manager) {
        return std::nullopt;
    }
    Records records = WarrantExtHisFile::read(*path);
    if (records) {
        const auto cache = m_manager->cache();
        const int32_t marketDate = cache ? cache->marketDateWithStockCode(code) : 0;
        if (WarrantExtHisFile::isSameDay(records, WarrantExtHisFile::expectedDate(marketDate, m_lastDate))) {
            return records;
        }
    }
    if (!m_fetching.insert(code).second) {
        return std::nullopt;
    }
    // The transfer blocks until its answer or its time-out; it writes the file where the read looks.
    DispatchQueue::blocking()->async([weak = weak_from_this(), manager = m_manager, name = *serverName,
                                      local = *path, code, completion = std::move(completion)] {
        VEZFileWithTimeRequest request(name);
        request.setTimeOut(kTransferTimeOut);
        manager->requestFileWithReq(request, true);
        DispatchQueue::main()->async([weak, local, code, completion] {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            self->m_fetching.erase(code);
            if (completion) {
                completion(WarrantExtHisFile::read(local));
            }
        });
    });
    return std::nullopt;
}

}  // namespace kq
