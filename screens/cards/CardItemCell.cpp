/*
 * Builds the carousel's cell and the big card picture that carries its own name. The cell's sprite
 * setters pass through replace and clear, so a field and the node tree change together. Draw order
 * comes from the z values given there: background -1, head 0, level mark and badge 1, selection 2.
 * A table hands used cells out again, so reset must strip a cell before it is filled for another
 * card.
 */
#include "screens/cards/CardItemCell.h"

#include "Classes/Common/CCLabelHelper.h"
#include "data/tables/StringTable.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/TintTo.h"
#include "platform/base/Rect.h"
#include "platform/graphics/Texture2D.h"
#include "platform/text/LabelTTF.h"

namespace {

using plat::Point;

// The endless grey-white pulse of the marks.
plat::Action* pulse()
{
    return plat::RepeatForever::create(
        plat::Sequence::create({ plat::TintTo::create(0.5f, 120, 120, 120), plat::TintTo::create(0.5f, 255, 255, 255) }));
}

}  // namespace

CardItemCell* CardItemCell::create()
{
    auto* cell = new CardItemCell;
    return plat::finishCreate(cell, cell->init());
}

CardItemCell::~CardItemCell() = default;

void CardItemCell::clear(plat::RefPtr<plat::Sprite>& field)
{
    // The sprite leaves its parent while the field still refers to it; dropping the field first
    // would lose the way to the node.
    if (field)
        field->removeFromParent();
    field = nullptr;
}

void CardItemCell::replace(plat::RefPtr<plat::Sprite>& field, plat::Sprite* sprite, int z)
{
    // The old sprite goes before the null check, so passing null is the way to empty a field.
    clear(field);
    if (!sprite)
        return;
    field = sprite;
    sprite->setAnchorPoint(Point(0.0f, 0.0f));
    sprite->setPosition(Point(0.0f, 0.0f));
    addChild(sprite, z);
}

void CardItemCell::setSprite(plat::Sprite* sprite)
{
    replace(m_head, sprite, 0);
}

void CardItemCell::setSpritebg(plat::Sprite* sprite)
{
    replace(m_background, sprite, -1);
}

void CardItemCell::setSprsel(plat::Sprite* sprite)
{
    replace(m_selection, sprite, 2);
}

void CardItemCell::setSprLevelMaxUp(plat::Sprite* sprite)
{
    replace(m_levelMaxUp, sprite, 1);
    if (m_levelMaxUp)
        m_levelMaxUp->runAction(pulse());
}

void CardItemCell::setMultiNumValue(int multiNum)
{
    if (multiNum <= 0) {
        // The label is a child of the badge and has a field of its own, so both fields must be
        // emptied. Otherwise the next positive value would not build a complete new badge.
        if (m_badgeLabel)
            m_badgeLabel->removeFromParent();
        m_badgeLabel = nullptr;
        clear(m_badge);
        return;
    }
    if (m_bonusText.empty())
        m_bonusText = StringTable::textIn(StringTable::tableOf(kStrings), "gong");
    const std::string text = m_bonusText + std::to_string(multiNum - 100) + "%";
    // A badge already showing keeps its sprite and its running pulse; only the text changes. A
    // value of 150 reads "50%" after the word.
    if (m_badge && m_badgeLabel) {
        CCLabelHelper::UpdateLabelString(m_badgeLabel.get(), text.c_str());
        return;
    }
    plat::Sprite* badge = plat::Sprite::createWithSpriteFrameName("card_atk_add.png");
    if (!badge)
        return;
    replace(m_badge, badge, 1);
    const plat::Size size = badge->getContentSize();
    // The label hangs by its bottom-right corner, 24 points inside the badge's right edge, so
    // longer text grows to the left.
    m_badgeLabel = CCLabelHelper::labelWithString(text.c_str(), "MINIZBHJ.ttf", 24.0f,
                                                  Point(size.width - 24.0f, 20.0f), 1.0f, { 255, 255, 255 },
                                                  { 0, 0, 0 }, Point(1.0f, 0.0f));
    m_badgeLabel->setName("atkBonus");
    badge->addChild(m_badgeLabel.get(), 1);
    badge->runAction(pulse());
    m_badgeLabel->runAction(pulse());
}

void CardItemCell::reset()
{
    TableViewCell::reset();
    clear(m_head);
    clear(m_background);
    clear(m_selection);
    clear(m_levelMaxUp);
    if (m_badgeLabel)
        m_badgeLabel->removeFromParent();
    m_badgeLabel = nullptr;
    clear(m_badge);
}

SpriteForCard* SpriteForCard::spriteWithTextureAndName(plat::Texture2D* texture, const std::string& name)
{
    if (!texture)
        return nullptr;
    auto* sprite = new SpriteForCard;
    const plat::Size size = texture->getContentSize();
    // The rectangle covers the whole texture. A failed init gives null, and the name is set only
    // on a finished sprite.
    if (!plat::finishCreate(sprite, sprite->initWithTexture(texture, plat::Rect(0.0f, 0.0f, size.width, size.height))))
        return nullptr;
    sprite->setSprName(plat::String::create(name));
    return sprite;
}
