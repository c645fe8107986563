/*
 * Builds form bodies by encoding each name and value separately and joining them with bare "=" and
 * "&".
 */
#include "platform/network/FormEncoding.h"

namespace plat {

std::string formEncode(std::string_view value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        // Plain char may be signed; without the cast a byte above 0x7F could give a negative index
        // into hex.
        const auto byte = static_cast<unsigned char>(c);
        const bool keep = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
            || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (keep) {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: "/" is 0x2F, giving "%2F".
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    for (const auto& [name, value] : fields) {
        // Every field adds at least "=", so the body is empty only before the first one. The
        // fields (a, "1 2") and (b, "") give "a=1%202&b=".
        if (!body.empty())
            body += '&';
        body += formEncode(name);
        body += '=';
        body += formEncode(value);
    }
    return body;
}

}  // namespace plat
