/*
 * Pairs a picture's name, wrapped as a platform string, with its texture.
 */
#include "Classes/utility/textureZipStruct.h"

textureZipStruct::textureZipStruct(const std::string& filename, plat::Texture2D* texture)
    : m_Filename(plat::String::create(filename))
    , m_Texture(texture)
{
}
