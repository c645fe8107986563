/*
 * Makes textures from decoded images and later swaps their pixels; both paths refuse an empty
 * image before changing a member, and each success raises the revision.
 */
#include "platform/graphics/Texture2D.h"

#include "platform/base/UniqueId.h"

#include <utility>

namespace plat {

Texture2D::Texture2D()
    : m_id(nextUniqueId())
{
}

Texture2D* Texture2D::create(const std::string& name, Image image)
{
    auto* texture = new Texture2D;
    return finishCreate(texture, texture->initWithImage(name, std::move(image)));
}

bool Texture2D::initWithImage(const std::string& name, Image image)
{
    if (image.isEmpty())
        return false;
    m_name = name;
    m_image = std::move(image);
    // The first image makes the revision 1, so 0 means no pixels were set.
    ++m_revision;
    return true;
}

bool Texture2D::updateWithImage(Image image)
{
    if (image.isEmpty())
        return false;
    m_image = std::move(image);
    ++m_revision;
    return true;
}

}  // namespace plat
