/*
 * Turns a word list into the argument array that execv takes.
 */
#include "support/ChildProgram.h"

#include <unistd.h>

namespace testing_support {

void execProgram(std::vector<std::string> words)
{
    // Points into the strings of `words`, which must stay unchanged until execv; the null marks
    // the end.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    if (!words.empty())
        ::execv(argv[0], argv.data());
    ::_exit(127);
}

}  // namespace testing_support
