#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace plat {

// Moves the entries `isRemoved` picks to the end of `spare` (`retire` runs on
// each first) and closes the kept ones up in place, in their order: unlike
// std::stable_partition, it takes no buffer.
template <class Entry, class IsRemoved, class Retire>
void moveRemovedTo(std::vector<std::unique_ptr<Entry>>& entries, std::vector<std::unique_ptr<Entry>>& spare,
                   IsRemoved isRemoved, Retire retire)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (isRemoved(*entries[i])) {
            retire(*entries[i]);
            spare.push_back(std::move(entries[i]));
        } else if (kept++ != i) {
            entries[kept - 1] = std::move(entries[i]);
        }
    }
    entries.resize(kept);
}

}  // namespace plat
