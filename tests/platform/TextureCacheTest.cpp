/*
 * Checks the shared texture cache: what a key finds, when a texture is dropped, and how pictures
 * are decoded and loaded from the package. The cache holds a reference to each stored texture, and
 * a new texture is also held by the current frame's pool, so dropping unused ones has an effect
 * only after the frame has ended. Purging throws away the shared cache along with its hooks, and
 * the next request starts with an empty one.
 */
#include "platform/graphics/TextureCache.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/base/RefPtr.h"
#include "support/CapturedLog.h"
#include "support/DeathProbe.h"
#include "support/ScratchPackage.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fills all four bytes of each pixel with one value. It uses EXPECT because ASSERT returns without
// a value and cannot stand in a function that returns an image.
plat::Image pixels(int width, int height)
{
    plat::Image image;
    EXPECT_TRUE(image.initWithRawData(width, height, std::vector<unsigned char>(width * height * 4, 0x80)));
    return image;
}

using testing_support::endFrame;

class TextureCacheTest : public WorldTest {
protected:
    // Asks for the shared cache on each call and keeps no pointer, since a purge would leave a
    // kept one dangling.
    plat::TextureCache* cache() { return plat::TextureCache::sharedTextureCache(); }
};

TEST_F(TextureCacheTest, AddedImageIsFoundUnderItsKey)
{
    plat::Texture2D* texture = cache()->addImage(pixels(3, 2), "mon1_1.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), "mon1_1.png");
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(cache()->textureForKey("mon1_1.png"), texture);
    EXPECT_EQ(cache()->textureForKey("mon1_2.png"), nullptr);
    // An image without pixels gives null and leaves no entry behind under its key.
    EXPECT_EQ(cache()->addImage(plat::Image(), "empty.png"), nullptr);
    EXPECT_EQ(cache()->textureForKey("empty.png"), nullptr);
}

TEST_F(TextureCacheTest, SecondAddUnderAKeyReplacesTheFirst)
{
    // Holding the first texture keeps its memory in use, so the second cannot get the same address
    // and make the comparison meaningless.
    plat::RefPtr<plat::Texture2D> first = cache()->addImage(pixels(1, 1), "a.png");
    plat::Texture2D* second = cache()->addImage(pixels(2, 2), "a.png");
    EXPECT_NE(first.get(), second);
    EXPECT_EQ(cache()->textureForKey("a.png"), second);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyWhatNothingElseHolds)
{
    plat::RefPtr<plat::Texture2D> kept = cache()->addImage(pixels(1, 1), "kept.png");
    // Nothing but the cache and the frame's pool holds this one.
    cache()->addImage(pixels(1, 1), "loose.png");
    cache()->removeUnusedTextures();
    EXPECT_NE(cache()->textureForKey("loose.png"), nullptr) << "still in this frame's pool";
    // Ending the frame empties the pool; the cache is then the last owner of "loose.png", while
    // `kept` still holds its own texture.
    endFrame();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey("loose.png"), nullptr);
    EXPECT_EQ(cache()->textureForKey("kept.png"), kept.get());
}

TEST_F(TextureCacheTest, RemoveByKeyAndByTexture)
{
    plat::Texture2D* a = cache()->addImage(pixels(1, 1), "a.png");
    // One texture under two keys: removing it by pointer has to clear both entries, while removal
    // by key clears just the one.
    cache()->addTexture(a, "alias.png");
    cache()->addImage(pixels(1, 1), "b.png");
    cache()->removeTexture(a);
    EXPECT_EQ(cache()->textureForKey("a.png"), nullptr);
    EXPECT_EQ(cache()->textureForKey("alias.png"), nullptr);
    cache()->removeTextureForKey("b.png");
    // Removing a key that was never added does nothing.
    cache()->removeTextureForKey("never.png");
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, DecodesATinyPngFromMemory)
{
    plat::Image source;
    // Two pixels of four bytes each, in the order red, green, blue, alpha.
    ASSERT_TRUE(source.initWithRawData(2, 1, { 255, 0, 0, 255, /* red */ 0, 0, 255, 128 /* half blue */ }));
    const std::vector<unsigned char> png = source.encodePng();
    plat::Image decoded;
    ASSERT_TRUE(decoded.initWithImageData(png.data(), png.size()));
    plat::Texture2D* texture = cache()->addImage(std::move(decoded), "tiny.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), plat::Size(2, 1));
    // A pixel reads as red, green, blue and alpha from the high byte down: opaque red is
    // 0xFF0000FF, and blue with alpha 128 is 0x0000FF80. Blue is still FF after the round trip, so
    // colours are not multiplied by alpha.
    EXPECT_EQ(texture->getImage().pixelAt(0, 0), 0xFF0000FFu);
    EXPECT_EQ(texture->getImage().pixelAt(1, 0), 0x0000FF80u);
}

TEST_F(TextureCacheTest, LoadsPackagePicturesOnceUnderTheirName)
{
    testing_support::ScratchPackage package;
    package.writePng("ui/button.png", 4, 3, 0x11223344);
    package.write("ui/broken.png", "not a picture");

    plat::Texture2D* texture = cache()->addImage("ui/button.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), "ui/button.png");
    EXPECT_EQ(texture->getContentSize(), plat::Size(4, 3));
    // The last pixel of a picture 4 wide and 3 high, which shows that the whole of it was decoded.
    EXPECT_EQ(texture->getImage().pixelAt(3, 2), 0x11223344u);
    EXPECT_EQ(cache()->addImage("ui/button.png"), texture);
    EXPECT_EQ(cache()->getTextureKeys(), std::vector<std::string> { "ui/button.png" });

    // A missing file and an undecodable one end alike: null, the name in the log, and no entry
    // under the key.
    for (const char* name : { "ui/missing.png", "ui/broken.png" }) {
        SCOPED_TRACE(name);
        CapturedLog log;
        EXPECT_EQ(cache()->addImage(name), nullptr);
        EXPECT_NE(log.text().find(name), std::string::npos) << log.text();
        EXPECT_EQ(cache()->textureForKey(name), nullptr);
    }
}

// For these names the final ending decides: "pkm.png" is not counted, although it begins with the
// letters of the ending that is.
TEST(TextureCache, UndecodableTextureNamesAreKnown)
{
    for (const char* name : { "c.pkm", "fight/etc.pkm" })
        EXPECT_TRUE(plat::TextureCache::isCompressedTextureName(name)) << name;
    for (const char* name : { "fight/gybig.pvr.ccz", "a.pvr", "b.pvr.gz", "a.png", "pkm.png", "a.jpg", "" })
        EXPECT_FALSE(plat::TextureCache::isCompressedTextureName(name)) << name;
}

TEST_F(TextureCacheTest, PurgeRunsHooksThenStartsEmpty)
{
    std::vector<std::size_t> seen;
    cache()->addImage(pixels(1, 1), "a.png");
    // The hook looks the cache up again instead of capturing it, so it also shows that the old
    // cache is still the shared one while hooks run.
    cache()->addPurgeHook([&] { seen.push_back(plat::TextureCache::sharedTextureCache()->getTextureCount()); });
    plat::TextureCache::purgeSharedTextureCache();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 1u) << "hooks run while the textures are still there";
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    // Hooks go with the cache they were added to. One that survived would be called a second time
    // here and push another entry.
    plat::TextureCache::purgeSharedTextureCache();
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
