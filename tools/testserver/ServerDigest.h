#pragma once

#include <string>
#include <string_view>

namespace testserver {

// MD5 (RFC 1321) of `bytes` as 32 lowercase hexadecimal digits: how the
// gateway checks a named account's password. The server's own copy, kept
// apart from the client's so the two are checked against each other.
std::string md5Hex(std::string_view bytes);

}  // namespace testserver
