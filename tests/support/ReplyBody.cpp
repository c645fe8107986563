/*
 * Enciphers a plain reply into a buffer and hands it to the shared parser.
 */
#include "support/ReplyBody.h"

#include "net/GameParseNavigation.h"
#include "net/RC4Encrypt.h"

namespace testing_support {

std::string pumpedBody(const std::string& plain, const std::string& key)
{
    std::string body(plain.size() + 1, '\0');
    RC4Encrypt::rc4(key, reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()),
                    reinterpret_cast<unsigned char*>(body.data()));
    return body;
}

void dispatchReply(const std::string& plain, const std::string& key)
{
    const std::string body = pumpedBody(plain, key);
    // The length leaves out the trailing zero byte: a three-byte reply has a four-byte body but
    // passes 3.
    GameParseNavigation::shareGameParseNavigation()->ParseRevResult(body.data(), static_cast<int>(plain.size()));
}

}  // namespace testing_support
