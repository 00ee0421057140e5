#pragma once
// Pictures the services show from an address (house ads, a sprite's picture).
#include <functional>
#include <string>

namespace tw {
struct HttpResponse;
class Texture;
}  // namespace tw

namespace services {

enum class PictureSent { Refused, NotSent, Sent };

// Asks for the picture at `url` for `owner` (who cancels its pending replies when it goes). An
// address that is not http(s) is refused with a warning and nothing is sent. `done` gets the reply
// on the main thread, with its body decoded as a picture (named `label`), or null when the
// download failed or the body is no picture.
PictureSent downloadPicture(const std::string& url, const void* owner, const char* label,
                            std::function<void(tw::Texture* picture, const tw::HttpResponse& reply)> done);

}  // namespace services
