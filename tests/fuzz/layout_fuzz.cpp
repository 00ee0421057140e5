// Feeds arbitrary bytes to the layout reader: it must never crash, hang or leak, whatever it gets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/ui/LayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        // Every broken input logs an error; the fuzzer only cares about crashes.
        tw::Logger::setSink([](tw::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    tw::ui::LayoutReader::createFromString(text, "fuzz.json");
    tw::ReleasePool::instance().drain();
    return 0;
}
