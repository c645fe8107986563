#pragma once

#include "platform/base/RefPtr.h"
#include "platform/menu/MenuItem.h"

namespace plat {

// A menu item drawn by up to three images: normal, selected (while pressed)
// and disabled. Any node serves as an image; the system's buttons use
// sprites. The images are children of the item (tags kNormalTag,
// kSelectedTag, kDisabledTag) anchored at (0, 0), and the item takes the
// normal image's content size.
//
// Which image shows: enabled and pressed, the selected image (the normal
// one when there is no selected image); enabled otherwise, the normal one;
// disabled, the disabled image (the normal one when there is none). The
// item's colour and opacity cascade to the images, which keep their own
// (a pressed copy tinted grey stays grey).
class MenuItemSprite : public MenuItem {
public:
    static constexpr int kNormalTag = 0x1;
    static constexpr int kSelectedTag = 0x2;
    static constexpr int kDisabledTag = 0x3;

    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Callback callback);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Object* target, SEL_MenuHandler handler);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage, Object* target,
                                  SEL_MenuHandler handler);
    template <class T>
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, T* target, void (T::*handler)(Object*))
    {
        return create(normalImage, selectedImage, target, menu_selector(handler));
    }
    template <class T>
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage, T* target,
                                  void (T::*handler)(Object*))
    {
        return create(normalImage, selectedImage, disabledImage, target, menu_selector(handler));
    }

    // Fails without a normal image.
    virtual bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                      Callback callback);

    // Each replaces the image of its role (null removes it; the normal image
    // also sets the item's content size).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    [[nodiscard]] Node* getNormalImage() const { return m_normalImage.get(); }
    [[nodiscard]] Node* getSelectedImage() const { return m_selectedImage.get(); }
    [[nodiscard]] Node* getDisabledImage() const { return m_disabledImage.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    [[nodiscard]] const char* getTypeName() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image, int tag);
    void updateImagesVisibility();

    RefPtr<Node> m_normalImage;
    RefPtr<Node> m_selectedImage;
    RefPtr<Node> m_disabledImage;
};

}  // namespace plat
