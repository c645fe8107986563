#include "platform/base/JsonParse.h"

#include <json/reader.h>

#include <exception>
#include <memory>

namespace plat {

bool parseJson(std::string_view text, Json::Value& root, std::string& error, JsonDialect dialect)
{
    root = Json::Value();
    error.clear();
    Json::CharReaderBuilder builder;
    if (dialect == JsonDialect::Strict)
        Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder["stackLimit"] = kJsonMaxDepth;

    // jsoncpp reports some faults (nesting past its stack limit among them)
    // by throwing instead of through the parse result.
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value parsed;
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &error))
            return false;
        root = std::move(parsed);
        return true;
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    root = Json::Value();
    return false;
}

}  // namespace plat
