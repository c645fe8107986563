/*
 * Points file lookup at the sample pack before a test and clears the picture caches after it, so
 * pictures do not carry over to the next test.
 */
#include "ControlFixture.h"

#include "platform/files/FileUtils.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/graphics/TextureCache.h"
#include "platform/sprites/Sprite.h"

void ControlFixture::SetUp()
{
    TouchSceneFixture::SetUp();
    plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
}

void ControlFixture::TearDown()
{
    TouchSceneFixture::TearDown();
    plat::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    plat::TextureCache::sharedTextureCache()->removeAllTextures();
    plat::FileUtils::getInstance().setPackageFolder("");
}

std::string ControlFixture::pictureOf(const plat::Node* node)
{
    // A null node also gives a null cast, so it yields the empty string too.
    const auto* sprite = dynamic_cast<const plat::Sprite*>(node);
    return sprite ? sprite->getPictureName() : std::string();
}
