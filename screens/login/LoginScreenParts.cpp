/*
 * Builds the shared backdrop of the login screens from separate calls, so that each screen picks
 * its parts. The still pictures go through one helper, while the particle effect is created and
 * set up here directly. Nothing is returned; the name is the handle for finding a part later.
 */
#include "screens/login/LoginScreenParts.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Layer.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"

namespace login_screen {

namespace {

void addPicture(plat::Layer* screen, const char* file, const plat::Point& anchor, const plat::Point& position,
                int z, const char* name)
{
    // Only a sprite that was really created is named, so a missing picture is skipped without an
    // error.
    if (plat::Sprite* sprite = screen_kit::addPicture(screen, file, anchor, position, z))
        sprite->setName(name);
}

}  // namespace

void addBackground(plat::Layer* screen, int z)
{
    addPicture(screen, "register/registbg.png", { 0.0f, 0.0f }, { 0.0f, 0.0f }, z, "background");
}

void addEffect(plat::Layer* screen, float scale)
{
    plat::ParticleSystem* effect = plat::ParticleSystem::create("fragment/lz_fra_get.plist");
    if (!effect)
        return;
    effect->setPositionType(plat::ParticlePositionType::Free);
    effect->setPosition(320.0f, 600.0f);
    effect->setScale(scale);
    effect->setAutoRemoveOnFinish(true);
    effect->setName("effect");
    // Added after its setup is complete; z 0 is also the title's, so the order of calls matters
    // between them.
    screen->addChild(effect, 0);
}

void addTitle(plat::Layer* screen)
{
    addPicture(screen, "register/titlebg.png", { 0.0f, 1.0f }, { 2.0f, 954.0f }, 0, "title");
}

}  // namespace login_screen
