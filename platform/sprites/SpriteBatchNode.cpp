/*
 * Makes sprite batches from a file name or a ready texture and decides at drawing time whether
 * they show. Both factories end in initWithTexture, which takes a null texture as a valid state
 * and keeps the name beside it. That null alone then marks the batch as undecoded in the dump and
 * stops visit from reaching the children.
 */
#include "platform/sprites/SpriteBatchNode.h"

#include "platform/graphics/TextureCache.h"

namespace plat {

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName, std::size_t capacity)
{
    // Stays null for a compressed name, for which the cache is not even asked.
    Texture2D* texture = nullptr;
    if (!TextureCache::isCompressedTextureName(fileName))
        texture = TextureCache::sharedTextureCache()->addImage(fileName);
    auto* batch = new SpriteBatchNode;
    return finishCreate(batch, batch->initWithTexture(fileName, texture, capacity));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity)
{
    // Checked first because the name is read from the texture below.
    if (!texture)
        return nullptr;
    auto* batch = new SpriteBatchNode;
    return finishCreate(batch, batch->initWithTexture(texture->getName(), texture, capacity));
}

bool SpriteBatchNode::initWithTexture(const std::string& name, Texture2D* texture, std::size_t capacity)
{
    if (!Node::init())
        return false;
    m_texture = texture;
    m_textureName = name;
    m_capacity = capacity;
    return true;
}

void SpriteBatchNode::describeExtra(std::string& line) const
{
    line += " texture=\"" + m_textureName + "\"";
    if (!m_texture)
        line += " undecoded";
}

void SpriteBatchNode::visit(DrawList& list) const
{
    if (m_texture)
        Node::visit(list);
}

}  // namespace plat
