#include "marketdata/transport/VEZFileWithTimeRequest.h"

#include "foundation/CaseInsensitivePath.h"
#include "foundation/FileManager.h"
#include "foundation/Tools.h"
#include "marketdata/transport/TaiwanEnvelope.h"
#include "platform/ByteWriter.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace kq {

VEZFileWithTimeRequest::VEZFileWithTimeRequest() {
    setType(kTypeFile);
    setResponseType(kReplyType);
    setTimeOut(kUnsetTimeOut);
}

VEZFileWithTimeRequest::VEZFileWithTimeRequest(std::string fileName) : VEZFileWithTimeRequest() {
    m_fileName = std::move(fileName);
    // The local copy is found as the reply will write it, whatever the letter case of the server's name.
    const auto resolved = CaseInsensitivePath::resolve(FileManager::rootPath(), m_fileName);
    std::error_code error;
    if (!resolved || !std::filesystem::is_regular_file(*resolved, error)) {
        return;
    }
    const std::string local = resolved->string();
    if (const auto size = Tools::getFileSizeWithFilePath(local)) {
        m_fileSize = static_cast<int64_t>(*size);
    }
    m_lastModifyTime = std::trunc(Tools::getFileModifyDateWithFilePath(local));
}

void VEZFileWithTimeRequest::setReqFileType(int64_t fileType) {
    m_reqFileType = fileType;
    if (fileType == 0) {
        setType(kTypeFile);
    } else if (fileType == 1) {
        setType(kTypeFileKind1);
    }
}

Bytes VEZFileWithTimeRequest::toData() const {
    ByteWriter request(kFrameSize);
    request.writeInt32(static_cast<int32_t>(kFrameSize));
    request.writeInt16(type());
    request.writeFixedBytes(asBytes(m_fileName), kNameWidth);
    request.writeInt32(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(m_fileSize))));
    // The field is 32 bits: a time outside it (or not a number) goes as 0 rather than as an undefined cast.
    const double seconds = std::trunc(m_lastModifyTime);
    const bool fits = std::isfinite(seconds) && seconds >= std::numeric_limits<int32_t>::min() &&
                      seconds <= std::numeric_limits<int32_t>::max();
    request.writeInt32(fits ? static_cast<int32_t>(seconds) : 0);
    return TaiwanEnvelope::wrapIf(m_fileName.find(kEnvelopedName) != std::string::npos, request.take());
}

}  // namespace kq
