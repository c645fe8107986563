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
    const auto* sprite = dynamic_cast<const plat::Sprite*>(node);
    return sprite ? sprite->getPictureName() : std::string();
}

ScreenBehind* ScreenBehind::create(std::vector<std::string>* log, int priority)
{
    auto* screen = new ScreenBehind;
    screen->m_log = log;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->setTouchPriority(priority);
    screen->setTouchEnabled(true);
    screen->autorelease();
    return screen;
}

bool ScreenBehind::onTouchBegan(plat::Touch*)
{
    m_log->push_back("screen");
    return true;
}
