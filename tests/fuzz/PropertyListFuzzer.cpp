// libFuzzer target for the property-list reader: arbitrary bytes as a
// document. Whatever it reads must write back and read again to a value.

#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/base/Object.h"
#include "platform/plist/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (plat::setLogSink([](const std::string&) { }), true);
    (void)quiet;

    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    if (plat::Object* root = plat::PropertyList::readData(xml)) {
        const std::string written = plat::PropertyList::write(root);
        if (written.empty() || plat::PropertyList::readData(written) == nullptr)
            __builtin_trap();
    }
    (void)plat::PropertyList::dictionaryFromData(xml);
    (void)plat::PropertyList::arrayFromData(xml);
    plat::AutoreleasePool::getInstance().drain();
    return 0;
}
