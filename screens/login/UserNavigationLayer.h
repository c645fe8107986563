#pragma once

#include "platform/scene/Layer.h"

class ScreenRegistry;

namespace plat {
class MenuItemSprite;
class Object;
}  // namespace plat

// The login navigation screen (1007): one button that has the host start
// the publishing channel's login. The channel's answer continues the login
// without this screen, which stays until the login flow replaces it.
class UserNavigationLayer : public plat::Layer {
public:
    static UserNavigationLayer* create();
    ~UserNavigationLayer() override;

    bool init() override;
    // The border art of tall and tablet frames.
    void initLayerButton();

    // The login button: starts the channel login; the host's answer text is
    // only written to the log.
    void onMacClick(plat::Object* sender);

    [[nodiscard]] const char* getTypeName() const override { return "UserNavigationLayer"; }

private:
    UserNavigationLayer() = default;

    plat::MenuItemSprite* m_loginItem = nullptr;
};

void registerUserNavigationLayer(ScreenRegistry& registry);
