#pragma once

#include "Classes/utility/ZipArchive.h"
#include "platform/base/Object.h"

#include <memory>

namespace plat {
class Dictionary;
class Texture2D;
}  // namespace plat

// Reader of the password-protected resource archives in the writable folder.
//
// A singleton that lives only while an archive is open: `CloseZipFile`
// destroys it, and the next `shareUnzipFile` makes a new one. Entry names are
// looked up inside the archive only. The archive password is passed by the
// caller on every read and never logged.
//
// Main thread only.
class UnzipFile : public plat::Object {
public:
    static UnzipFile* shareUnzipFile();

    // Opens the archive `name` in the writable folder; returns its handle, or
    // null when the name is empty or unsafe or the archive cannot be opened.
    unzFile OpenZipFile(const char* name);
    // Reads `entry` of the open archive into a new buffer followed by one zero
    // byte, and returns the entry's size. 0 (and no buffer) when no archive is
    // open, the entry is missing, the password does not open it, or fewer
    // bytes than its size could be read.
    unsigned long GetDataInZip(std::unique_ptr<unsigned char[]>& buffer, const char* entry, const char* password);
    // Closes the open archive and destroys the reader.
    void CloseZipFile();

    // Parses the zero-terminated JSON text in `buffer` (which it frees) into a
    // dictionary, autoreleased; null when the text does not parse or its root
    // is not an object. Members come in ascending key order. Strings become
    // texts; numbers, booleans and null their JSON rendering followed by a
    // newline ("12\n", "true\n"); objects become dictionaries whose null
    // members are left out, at every depth; arrays become arrays of their
    // converted elements, leaving out nested arrays and nulls.
    static plat::Dictionary* JsonToDict(std::unique_ptr<unsigned char[]> buffer);

    // The texture of picture `entry` of archive `archive`, from the texture
    // cache or read and decoded now; null when it cannot be had.
    static plat::Texture2D* addImage(const char* archive, const char* entry, const char* password);

private:
    UnzipFile() = default;
    ~UnzipFile() override = default;

    ZipArchive m_archive;
};
