#include "screens/login/LogoLayer.h"

#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Rect.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/Texture2D.h"
#include "platform/graphics/TextureCache.h"
#include "platform/sprites/Sprite.h"

namespace {

// The logos switch on and off at once.
constexpr float kFadeSeconds = 0.000001f;
constexpr const char* kFirstLogo = "logo640x960_1.png";
constexpr const char* kSecondLogo = "logo640x960_2.png";

// A logo of the package, with its picture decoded now or (`later`) an empty
// sprite that fillLogo gives the picture when it is first shown; null for a
// picture the package lacks.
plat::Sprite* addLogo(plat::Layer* layer, const char* file, const char* name, bool later)
{
    if (later && plat::FileUtils::getInstance().getFullPath(file).empty())
        return nullptr;
    plat::Sprite* logo = later ? plat::Sprite::create() : plat::Sprite::create(file);
    if (!logo)
        return nullptr;
    logo->setAnchorPoint({ 0.0f, 0.0f });
    logo->setPosition(0.0f, 0.0f);
    logo->setOpacity(0);
    logo->setName(name);
    layer->addChild(logo, 0);
    return logo;
}

}  // namespace

LogoLayer* LogoLayer::create()
{
    auto* layer = new LogoLayer;
    return plat::finishCreate(layer, layer->init());
}

void LogoLayer::onEnterTransitionDidFinish()
{
    m_logo1 = addLogo(this, kFirstLogo, "logo1", false);
    // The second picture is decoded when its turn comes, not at start-up.
    m_logo2 = addLogo(this, kSecondLogo, "logo2", true);
    if (m_logo1)
        m_logo1->runAction(plat::Sequence::create({
            plat::FadeIn::create(kFadeSeconds),
            plat::DelayTime::create(kLogoSeconds),
            plat::FadeOut::create(kFadeSeconds),
        }));
    // The second logo's sequence moves on even when a picture is missing.
    plat::Node* timer = m_logo2 ? static_cast<plat::Node*>(m_logo2.get()) : this;
    std::vector<plat::FiniteTimeAction*> steps;
    steps.push_back(plat::DelayTime::create(kLogoSeconds));
    if (m_logo2) {
        steps.push_back(plat::CallFunc::create(this, &LogoLayer::fillSecondLogo));
        steps.push_back(plat::FadeIn::create(kFadeSeconds));
    }
    steps.push_back(plat::DelayTime::create(kLogoSeconds));
    if (m_logo2)
        steps.push_back(plat::FadeOut::create(kFadeSeconds));
    steps.push_back(plat::CallFunc::create(this, &LogoLayer::endGoto));
    timer->runAction(plat::Sequence::create(steps));
}

void LogoLayer::fillSecondLogo()
{
    plat::Texture2D* texture = m_logo2 ? plat::TextureCache::sharedTextureCache()->addImage(kSecondLogo) : nullptr;
    if (!texture)
        return;
    m_logo2->setTexture(texture);
    m_logo2->setTextureRect(plat::Rect(plat::Point(0.0f, 0.0f), texture->getContentSize()));
}

void LogoLayer::endGoto()
{
    SceneMgr::goResLoadingUI();
}

void registerLogoLayer(ScreenRegistry& registry)
{
    registry.logo = []() -> plat::Layer* { return LogoLayer::create(); };
}
