/*
 * Turns picture files and sprite frames into sprites and passes them to the base class, which
 * attaches them as children and picks the one to show. The overloads taking a callback end in the
 * one with three files and a callback; those taking a target build the item with an empty callback
 * first and attach the target afterwards.
 */
#include "platform/menu/MenuItemImage.h"

#include "platform/graphics/SpriteFrame.h"
#include "platform/sprites/Sprite.h"

namespace plat {

namespace {

// An empty name gives null, so that role stays without an image and no load is tried.
Sprite* spriteOf(const std::string& file)
{
    return file.empty() ? nullptr : Sprite::create(file);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile)
{
    return create(normalFile, selectedFile, disabledFile, Callback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback)
{
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback)
{
    auto* item = new MenuItemImage;
    return finishCreate(item, item->initWithNormalImage(normalFile, selectedFile, disabledFile, std::move(callback)));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Object* target, SEL_MenuHandler handler)
{
    return create(normalFile, selectedFile, std::string(), target, handler);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Object* target, SEL_MenuHandler handler)
{
    MenuItemImage* item = create(normalFile, selectedFile, disabledFile, Callback());
    // Creation gives null when the normal picture does not load, so the target is set only on an
    // item that exists.
    if (item)
        item->setTarget(target, handler);
    return item;
}

bool MenuItemImage::initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, Callback callback)
{
    // A null normal sprite makes initWithNormalSprite return false, and that is how a failed
    // normal picture reaches the caller.
    return initWithNormalSprite(spriteOf(normalFile), spriteOf(selectedFile), spriteOf(disabledFile),
                                std::move(callback));
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame)
{
    // A null frame leaves the current image in place; setNormalImage(nullptr) is the call that
    // removes it. The new normal sprite also resizes the item.
    if (frame)
        setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame)
{
    if (frame)
        setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame)
{
    if (frame)
        setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace plat
