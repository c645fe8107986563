#pragma once

#include "platform/menu/MenuItemSprite.h"

#include <string>

namespace plat {

class SpriteFrame;

// A MenuItemSprite whose images are sprites of package pictures (through
// the texture cache) or of sprite frames. An empty file name means no image
// of that role; a normal picture that does not load makes create fail
// (null), a missing selected or disabled picture leaves that role empty.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = std::string());
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, Object* target,
                                 SEL_MenuHandler handler);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Object* target, SEL_MenuHandler handler);
    template <class T>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, T* target,
                                 void (T::*handler)(Object*))
    {
        return create(normalFile, selectedFile, target, menu_selector(handler));
    }
    template <class T>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, T* target, void (T::*handler)(Object*))
    {
        return create(normalFile, selectedFile, disabledFile, target, menu_selector(handler));
    }

    virtual bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback);

    // Each shows the frame in a new sprite of its role; null is ignored.
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

    [[nodiscard]] const char* getTypeName() const override { return "MenuItemImage"; }

protected:
    MenuItemImage() = default;
};

}  // namespace plat
