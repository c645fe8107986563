#pragma once

#include <string>

namespace testing_support {

// A reply's body as the transport's pump hands it to the dispatcher:
// enciphered with `key`, with one zero byte more.
std::string pumpedBody(const std::string& plain, const std::string& key);

// That body given to GameParseNavigation::ParseRevResult.
void dispatchReply(const std::string& plain, const std::string& key);

}  // namespace testing_support
