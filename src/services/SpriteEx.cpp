/*
 * Downloads a picture and, once it is decoded, sets the texture, then the size, then calls the
 * loaded callback. The sprite names itself as the request's owner, which lets its destructor
 * cancel replies still on their way.
 */
#include "services/SpriteEx.h"

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "services/PictureDownload.h"

SpriteEx* SpriteEx::create() { return tw::createNode<SpriteEx>(); }

SpriteEx* SpriteEx::createWithUrl(const std::string& url) {
    SpriteEx* s = create();
    if (s) s->updateWithUrl(url);
    return s;
}

// A reply must never reach a sprite that is gone.
SpriteEx::~SpriteEx() { tw::HttpClient::getInstance()->cancelByOwner(this); }

void SpriteEx::updateWithUrl(const std::string& url) {
    services::downloadPicture(url, this, "url picture", [this](tw::Texture* texture, const tw::HttpResponse&) {
        if (!texture) return;
        setTexture(texture);
        setContentSize(texture->contentSize());
        // Runs a copy, so a callback that replaces loaded_ does not destroy the function being
        // executed.
        if (std::function<void()> cb = loaded_) cb();
    });
}
