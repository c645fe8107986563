/*
 * Shows one of up to three child nodes according to the enabled and selected flags kept by the
 * base class. Image changes go through replaceImage, and flag changes call the base first; both
 * end in updateImagesVisibility, which works out the visible child afresh from the flags and the
 * filled slots.
 */
#include "platform/menu/MenuItemSprite.h"

#include "platform/base/Log.h"

namespace plat {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, Callback());
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Callback callback)
{
    return create(normalImage, selectedImage, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       Callback callback)
{
    auto* item = new MenuItemSprite;
    return finishCreate(item, item->initWithNormalSprite(normalImage, selectedImage, disabledImage, std::move(callback)));
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Object* target,
                                       SEL_MenuHandler handler)
{
    return create(normalImage, selectedImage, nullptr, target, handler);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       Object* target, SEL_MenuHandler handler)
{
    MenuItemSprite* item = create(normalImage, selectedImage, disabledImage, Callback());
    if (item)
        item->setTarget(target, handler);
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                          Callback callback)
{
    if (!normalImage || !initWithCallback(std::move(callback)))
        return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    // replaceImage refuses an image that already has a parent, so the slot can still be empty here
    // even though the argument was not null; the return value below reports that as a failure.
    if (m_normalImage)
        setContentSize(m_normalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return m_normalImage != nullptr;
}

// Swaps the child of one role. A refused image leaves the old one in its slot and on screen.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image, int tag)
{
    // Setting the same image again must stop here: it is already a child of this item and would be
    // refused by the parent check below. That check also keeps one node from filling two roles.
    if (image == slot.get())
        return;
    if (image && image->getParent()) {
        log("MenuItemSprite: the image already has a parent");
        return;
    }
    // The slot still holds its reference during the removal, so the old image stays alive until
    // the slot is overwritten.
    if (slot)
        removeChild(slot.get(), true);
    slot = image;
    if (image) {
        addChild(image, 0, tag);
        image->setAnchorPoint(Point(0.0f, 0.0f));
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(m_normalImage, image, kNormalTag);
    // The size is read from the slot, not the argument, because the argument may have been
    // refused. Removing the normal image keeps the last size.
    if (m_normalImage)
        setContentSize(m_normalImage->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(m_selectedImage, image, kSelectedTag);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(m_disabledImage, image, kDisabledTag);
}

void MenuItemSprite::selected()
{
    // The flag has to change before the update, which reads it through isSelected.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    // The normal image is the fallback. Disabled wins over pressed: a pressed item that gets
    // disabled shows its disabled image, or the normal one if it has none.
    Node* shown = m_normalImage.get();
    if (!isEnabled()) {
        if (m_disabledImage)
            shown = m_disabledImage.get();
    } else if (isSelected() && m_selectedImage) {
        shown = m_selectedImage.get();
    }
    // When the normal image is the fallback but its slot is empty, shown is null and the other
    // images are hidden.
    for (Node* image : { m_normalImage.get(), m_selectedImage.get(), m_disabledImage.get() }) {
        if (image)
            image->setVisible(image == shown);
    }
}

}  // namespace plat
