#pragma once

#include <cstdint>

namespace plat {

// A number never handed out before in this run (from 1 up), for objects that
// a cache elsewhere must tell apart even when one is freed and another takes
// its address. Thread-safe.
[[nodiscard]] std::uint64_t nextUniqueId();

}  // namespace plat
