/*
 * Takes over the picture's bytes for the upload request and forms its address from the main server
 * and the fixed path.
 */
#include "features/account/core/RequestUploadUserHeadImg.h"

#include "http/ResponseServersDomain.h"

namespace kq {

RequestUploadUserHeadImg::RequestUploadUserHeadImg(Bytes image) : m_upLoadImage(std::move(image)) {}

std::string RequestUploadUserHeadImg::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

}  // namespace kq
