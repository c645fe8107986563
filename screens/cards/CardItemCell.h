#pragma once

#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/sprites/Sprite.h"

#include <string>

namespace plat {
class LabelTTF;
class Texture2D;
}  // namespace plat

// A cell of the card carousel: the card's head, a background, the
// selection mark, the level-max-up mark and the ATK-bonus badge with its
// text. Every sprite set into it hangs from its bottom-left corner at the
// cell's origin.
class CardItemCell : public plat::TableViewCell {
public:
    static constexpr const char* kStrings = "font/cardmanage_strings.xml";

    static CardItemCell* create();
    ~CardItemCell() override;

    void setSprite(plat::Sprite* sprite);
    void setSpritebg(plat::Sprite* sprite);
    void setSprsel(plat::Sprite* sprite);
    // The mark pulses grey and back for ever.
    void setSprLevelMaxUp(plat::Sprite* sprite);
    // The ATK bonus: none for 0 or less, else "gong" + (multiNum - 100) + "%".
    void setMultiNumValue(int multiNum);
    void reset() override;

    [[nodiscard]] plat::Sprite* getSprite() const { return m_head.get(); }
    [[nodiscard]] plat::Sprite* getSpritebg() const { return m_background.get(); }
    [[nodiscard]] plat::Sprite* getSprsel() const { return m_selection.get(); }
    [[nodiscard]] plat::Sprite* getSprLevelMaxUp() const { return m_levelMaxUp.get(); }
    [[nodiscard]] plat::Sprite* getBadge() const { return m_badge.get(); }
    [[nodiscard]] plat::LabelTTF* getBadgeLabel() const { return m_badgeLabel.get(); }

    [[nodiscard]] const char* getTypeName() const override { return "CardItemCell"; }

protected:
    CardItemCell() = default;

private:
    void replace(plat::RefPtr<plat::Sprite>& field, plat::Sprite* sprite, int z);
    void clear(plat::RefPtr<plat::Sprite>& field);

    plat::RefPtr<plat::Sprite> m_head;
    plat::RefPtr<plat::Sprite> m_background;
    plat::RefPtr<plat::Sprite> m_selection;
    plat::RefPtr<plat::Sprite> m_levelMaxUp;
    plat::RefPtr<plat::Sprite> m_badge;
    plat::RefPtr<plat::LabelTTF> m_badgeLabel;
    std::string m_bonusText;  // the "gong" text, read at the first badge
};

// The big card picture that remembers which picture it shows, so that a
// picture loaded in the background can be compared with the card now in
// the centre.
class SpriteForCard : public plat::Sprite {
public:
    static SpriteForCard* spriteWithTextureAndName(plat::Texture2D* texture, const std::string& name);

    [[nodiscard]] plat::String* getSprName() const { return m_name.get(); }
    void setSprName(plat::String* name) { m_name = name; }

    [[nodiscard]] const char* getTypeName() const override { return "SpriteForCard"; }

protected:
    SpriteForCard() = default;

private:
    plat::RefPtr<plat::String> m_name;
};
