/*
 * Fetches a picture over HTTP and decodes the body before handing it on. The return value tells
 * the caller whether to expect a reply, because this code does not call `done` itself for Refused
 * or NotSent.
 */
#include "services/PictureDownload.h"

#include <cstdint>
#include <utility>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "services/ServiceSettings.h"

namespace services {

PictureSent downloadPicture(const std::string& url, const void* owner, const char* label,
                            std::function<void(tw::Texture*, const tw::HttpResponse&)> done) {
    if (!isHttpUrl(url)) {
        TW_LOGW("nuads", "picture address refused: %s", url.c_str());
        return PictureSent::Refused;
    }
    tw::HttpRequest request;
    request.type = tw::HttpRequest::Type::Get;
    request.url = url;
    request.tag = url;
    request.owner = owner;
    // `label` is kept as a bare pointer until the reply, so its text has to live that long, as a
    // string literal does.
    request.callback = [label, done = std::move(done)](const tw::HttpResponse& response) {
        // A failed transfer and an undecodable body both give null; response.succeed tells them
        // apart.
        tw::Texture* picture = response.succeed ? tw::Texture::createWithImageData(
                                                      label, reinterpret_cast<const uint8_t*>(response.data.data()),
                                                      response.data.size())
                                                : nullptr;
        if (done) done(picture, response);
    };
    return tw::HttpClient::getInstance()->send(std::move(request)) ? PictureSent::Sent : PictureSent::NotSent;
}

}  // namespace services
