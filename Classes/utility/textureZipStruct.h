#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/graphics/Texture2D.h"

#include <string>

// What the requester of a threaded archive picture load receives: the
// picture's cache key and its texture. Both are retained.
class textureZipStruct : public plat::Object {
public:
    textureZipStruct() = default;
    textureZipStruct(const std::string& filename, plat::Texture2D* texture);

    virtual plat::String* get_Filename() { return m_Filename; }
    virtual void set_Filename(plat::String* filename) { m_Filename = filename; }
    virtual plat::Texture2D* get_Texture() { return m_Texture; }
    virtual void set_Texture(plat::Texture2D* texture) { m_Texture = texture; }

private:
    plat::RefPtr<plat::String> m_Filename;
    plat::RefPtr<plat::Texture2D> m_Texture;
};
