/*
 * Reads entries of the one open archive into memory and turns JSON text into the platform's
 * dictionaries and arrays. The order is open, then reads, then close; closing also gives up the
 * shared reader, so a pointer kept past it must not be used. The JSON conversion needs no open
 * archive: it parses the text, then two converters call each other down the tree. Pictures go past
 * the open archive to the texture cache's loader.
 */
#include "Classes/utility/UnzipFile.h"

#include "Classes/utility/TextureCacheZip.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/JsonParse.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "platform/base/Log.h"

#include <json/value.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Returned by reference so that shareUnzipFile can fill the slot and CloseZipFile can empty it.
UnzipFile*& sharedReader()
{
    static UnzipFile* reader = nullptr;
    return reader;
}

// Numbers, booleans and null as their JSON rendering with the newline that
// ends a styled document, so that an integer conversion reads the number.
// asString renders numbers and booleans as jsoncpp's writer does (17
// significant digits for reals), with no writer to build for every value.
plat::String* renderedScalar(const Json::Value& value)
{
    // asString gives an empty text for null, so the word is supplied here.
    return plat::String::create((value.isNull() ? std::string("null") : value.asString()) + "\n");
}

// Declared ahead because the two converters call each other.
plat::Dictionary* convertObject(const Json::Value& object, bool keepNull);

plat::Array* convertArray(const Json::Value& array)
{
    // The capacity is an upper bound, since skipped elements add nothing.
    plat::Array* converted = plat::Array::createWithCapacity(array.size());
    for (const Json::Value& element : array) {
        switch (element.type()) {
        case Json::stringValue:
            converted->addObject(plat::String::create(element.asString()));
            break;
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
        case Json::booleanValue:
            converted->addObject(renderedScalar(element));
            break;
        case Json::objectValue:
            converted->addObject(convertObject(element, false));
            break;
        // Skipped elements leave no gap, so later indexes shift: [1, null, [2], "a"] becomes the
        // two texts "1\n" and "a".
        case Json::arrayValue:
        case Json::nullValue:
            break;
        }
    }
    return converted;
}

plat::Dictionary* convertObject(const Json::Value& object, bool keepNull)
{
    plat::Dictionary* converted = plat::Dictionary::create();
    // The members come in ascending key order.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Json::Value& member = *it;
        switch (member.type()) {
        case Json::stringValue:
            converted->setObject(plat::String::create(member.asString()), it.name());
            break;
        case Json::nullValue:
            // Only the root is converted with keepNull set: {"a":null,"b":{"c":null}} gives
            // "null\n" for a and an empty dictionary for b.
            if (keepNull)
                converted->setObject(renderedScalar(member), it.name());
            break;
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
        case Json::booleanValue:
            converted->setObject(renderedScalar(member), it.name());
            break;
        case Json::objectValue:
            converted->setObject(convertObject(member, false), it.name());
            break;
        case Json::arrayValue:
            converted->setObject(convertArray(member), it.name());
            break;
        }
    }
    return converted;
}

}  // namespace

UnzipFile* UnzipFile::shareUnzipFile()
{
    UnzipFile*& reader = sharedReader();
    if (!reader)
        reader = new UnzipFile;
    return reader;
}

unzFile UnzipFile::OpenZipFile(const char* name)
{
    std::string path = plat::FileUtils::getInstance().getWritablePath(name ? name : "");
    // An empty path returns before open is called, so an archive opened earlier stays open; a path
    // that fails to open has already closed it.
    if (path.empty() || !m_archive.open(path))
        return nullptr;
    return m_archive.getHandle();
}

unsigned long UnzipFile::GetDataInZip(std::unique_ptr<unsigned char[]>& buffer, const char* entry,
                                      const char* password)
{
    buffer.reset();
    std::vector<unsigned char> data;
    // An entry of zero bytes also ends here, so the caller cannot tell it from a failed read.
    if (!m_archive.readEntry(entry, password, data) || data.empty())
        return 0;
    // The extra zero byte lets JsonToDict find the end of the text; the returned size does not
    // count it.
    buffer = std::make_unique<unsigned char[]>(data.size() + 1);
    std::memcpy(buffer.get(), data.data(), data.size());
    buffer[data.size()] = 0;
    return static_cast<unsigned long>(data.size());
}

void UnzipFile::CloseZipFile()
{
    m_archive.close();
    // The slot is emptied before the release, so the next shareUnzipFile makes a new reader
    // instead of handing out this one. No member may be touched after the release.
    if (sharedReader() == this)
        sharedReader() = nullptr;
    release();
}

plat::Dictionary* UnzipFile::JsonToDict(std::unique_ptr<unsigned char[]> buffer)
{
    if (!buffer)
        return nullptr;
    const char* text = reinterpret_cast<const char*>(buffer.get());
    Json::Value root;
    std::string errors;
    // The text ends at its first zero byte; anything after that in the buffer is not parsed.
    if (!plat::parseJson(std::string_view(text, std::strlen(text)), root, errors)) {
        plat::log("JsonToDict: the text is not JSON");
        return nullptr;
    }
    if (!root.isObject()) {
        plat::log("JsonToDict: the JSON root is not an object");
        return nullptr;
    }
    return convertObject(root, true);
}

plat::Texture2D* UnzipFile::addImage(const char* archive, const char* entry, const char* password)
{
    // Names its own archive, so it works whether or not OpenZipFile was called.
    return TextureCacheZip::addImageInZip(archive, entry, password);
}
