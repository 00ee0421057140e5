#include "services/SpriteEx.h"

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "services/ServiceSettings.h"

SpriteEx* SpriteEx::create() { return tw::createNode<SpriteEx>(); }

SpriteEx* SpriteEx::createWithUrl(const std::string& url) {
    SpriteEx* s = create();
    if (s) s->updateWithUrl(url);
    return s;
}

// A reply must never reach a sprite that is gone.
SpriteEx::~SpriteEx() { tw::HttpClient::getInstance()->cancelByOwner(this); }

void SpriteEx::updateWithUrl(const std::string& url) {
    if (!services::isHttpUrl(url)) {
        TW_LOGW("nuads", "picture address refused: %s", url.c_str());
        return;
    }
    tw::HttpRequest request;
    request.type = tw::HttpRequest::Type::Get;
    request.url = url;
    request.tag = url;
    request.owner = this;
    request.callback = [this](const tw::HttpResponse& response) {
        if (!response.succeed) return;
        tw::Texture* texture = tw::Texture::createWithImageData(
            "url picture", reinterpret_cast<const uint8_t*>(response.data.data()), response.data.size());
        if (!texture) return;
        setTexture(texture);
        setContentSize(texture->contentSize());
        if (std::function<void()> cb = loaded_) cb();
    };
    tw::HttpClient::getInstance()->send(std::move(request));
}
