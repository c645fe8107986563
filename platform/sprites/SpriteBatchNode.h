#pragma once

#include "platform/base/RefPtr.h"
#include "platform/graphics/Texture2D.h"
#include "platform/scene/Node.h"

#include <cstddef>
#include <string>

namespace plat {

// A node whose children are sprites drawn from one texture in one batch.
//
// A batch draws its children as they are (each sprite its own quad of the
// batch's texture). Sheets may come as textures this platform cannot decode
// (TextureCache::isCompressedTextureName, or a PVR of GPU-compressed
// pixels); such a batch is still made: it keeps the texture's name, holds
// and lays out its children like any node (they show in the dump), and
// draws nothing, neither itself nor its children. A picture that fails to
// load is treated the same, after the texture cache's log line. The
// capacity is a hint and limits nothing.
class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& fileName, std::size_t capacity = kDefaultCapacity);
    // Null for a null texture.
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = kDefaultCapacity);

    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] const std::string& getTextureName() const { return m_textureName; }
    [[nodiscard]] std::size_t getCapacity() const { return m_capacity; }

    [[nodiscard]] const char* getTypeName() const override { return "SpriteBatchNode"; }
    // texture="<name>", with " undecoded" when there are no pixels.
    void describeExtra(std::string& line) const override;
    void visit(DrawList& list) const override;

protected:
    SpriteBatchNode() = default;
    bool initWithTexture(const std::string& name, Texture2D* texture, std::size_t capacity);

private:
    RefPtr<Texture2D> m_texture;
    std::string m_textureName;
    std::size_t m_capacity = kDefaultCapacity;
};

}  // namespace plat
