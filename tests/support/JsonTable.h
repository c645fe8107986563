#pragma once

#include <string>

namespace plat {
class Dictionary;
}

namespace testing_support {

// A table as the loading screen makes it: the JSON text through
// UnzipFile::JsonToDict (autoreleased; text that does not convert fails the
// test and gives null).
plat::Dictionary* tableFromJson(const std::string& json);

}  // namespace testing_support
