#pragma once

#include <cstddef>
#include <vector>

// Raw deflate (no zlib header), the form of a zip entry's compressed bytes.
// False when zlib fails; `out` then holds nothing useful.
bool deflateRaw(const unsigned char* data, std::size_t size, std::vector<unsigned char>& out);
