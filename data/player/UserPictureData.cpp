/*
 * Keeps the owned cards in one dictionary keyed by uid and fills it from reply blocks. Bulk fills
 * go through addCardWithBlock, which stores a new card object, while the annex merge saves a copy
 * of an owned card and then overwrites that card in place. The gacha lists grow with each call, so
 * they need a reset before a new batch if the entries of the last one must not remain.
 */
#include "data/player/UserPictureData.h"

#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "game_block.pb.h"

UserPictureData* UserPictureData::create()
{
    auto* record = new UserPictureData;
    return plat::finishCreate(record, record->init());
}

bool UserPictureData::init()
{
    return true;
}

void UserPictureData::updateFormulaID(int id)
{
    // With formula 3 chosen, a call with 3 returns here and keeps the picked cards, while a call
    // with 4 drops them and puts the slot index back to -1.
    if (id == m_TempFormulaID)
        return;
    setArCompose(nullptr);
    setTempFormulaID(id);
    setTempComposeIndex(-1);
}

CardData* UserPictureData::getCardByUid(const std::string& uid) const
{
    return m_DtCards ? m_DtCards->objectForKeyAs<CardData>(uid) : nullptr;
}

CardData* UserPictureData::addCardWithBlock(const google::protobuf::card_info_block& block)
{
    if (!m_DtCards)
        m_DtCards = plat::Dictionary::create();
    CardData* card = CardData::createWithBlock(block);
    // A CardData pointer fetched earlier for this uid is no longer the listed card after this.
    m_DtCards->setObject(card, block.cardid());
    return card;
}

void UserPictureData::addCardsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::card_info_block>& blocks)
{
    // An empty list leaves a null dictionary null, which getCardByUid reads as no owned card.
    if (!m_DtCards && !blocks.empty())
        m_DtCards = plat::Dictionary::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::card_info_block& block : blocks)
        addCardWithBlock(block);
}

void UserPictureData::replaceCardsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::card_info_block>& blocks)
{
    setDtCards(nullptr);
    addCardsWithBlocks(blocks);
}

CardData* UserPictureData::mergeAnnexCardWithBlock(const google::protobuf::card_info_block& block)
{
    CardData* owned = getCardByUid(block.cardid());
    if (!owned)
        return addCardWithBlock(block);
    if (!m_ArCardAnnexBeforeForGacha)
        m_ArCardAnnexBeforeForGacha = plat::Array::create();
    // The copy has to come before the fill, which overwrites the old values in the same object.
    m_ArCardAnnexBeforeForGacha->addObject(CardData::createCopy(owned));
    owned->fillWithBlock(block);
    return owned;
}

void UserPictureData::resetGachaLists()
{
    resetAnnexBefore();
    if (m_ArCardGacha)
        m_ArCardGacha->removeAllObjects();
    else
        m_ArCardGacha = plat::Array::create();
}

void UserPictureData::resetAnnexBefore()
{
    if (m_ArCardAnnexBeforeForGacha)
        m_ArCardAnnexBeforeForGacha->removeAllObjects();
    else
        m_ArCardAnnexBeforeForGacha = plat::Array::create();
}

void UserPictureData::appendCardGacha(const std::string& uid, int status)
{
    if (!m_ArCardGacha)
        m_ArCardGacha = plat::Array::create();
    CardGachaData* gained = CardGachaData::create();
    gained->setCardID(plat::String::create(uid));
    gained->setCardStatus(status);
    m_ArCardGacha->addObject(gained);
}

void UserPictureData::replaceTroop(const std::vector<std::string>& uids)
{
    // Another holder of the old array sees it become empty; the new uids go into a separate array.
    if (m_ArTroop)
        m_ArTroop->removeAllObjects();
    if (uids.empty()) {
        setArTroop(nullptr);
        return;
    }
    plat::Array* troop = plat::Array::createWithCapacity(uids.size());
    for (const std::string& uid : uids)
        troop->addObject(plat::String::create(uid));
    setArTroop(troop);
}

void UserPictureData::dropSelections()
{
    setArAnnexSale(nullptr);
    setArAnnexSub(nullptr);
}
