// libFuzzer target for UnzipFile::JsonToDict: arbitrary bytes as the text of
// a table entry (zero-terminated, as GetDataInZip hands it over).

#include "Classes/utility/UnzipFile.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (plat::setLogSink([](const std::string&) { }), true);
    (void)quiet;

    auto buffer = std::make_unique<unsigned char[]>(size + 1);
    std::memcpy(buffer.get(), data, size);
    buffer[size] = 0;
    (void)UnzipFile::JsonToDict(std::move(buffer));
    plat::AutoreleasePool::getInstance().drain();
    return 0;
}
