/*
 * One process-wide atomic counter; pre-increment makes 1 the first id.
 */
#include "platform/base/UniqueId.h"

#include <atomic>

namespace plat {

std::uint64_t nextUniqueId()
{
    static std::atomic<std::uint64_t> counter { 0 };
    return ++counter;
}

}  // namespace plat
