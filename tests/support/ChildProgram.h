#pragma once

#include <string>
#include <vector>

namespace testing_support {

// In a child made by fork: replaces it with the program words[0] run with
// the other words as its arguments; a program that cannot be run ends the
// child with status 127.
[[noreturn]] void execProgram(std::vector<std::string> words);

}  // namespace testing_support
