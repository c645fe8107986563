#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <string>
#include <vector>

class CardData;

// The card collection: every owned card keyed by its uid text, the troop as
// uids in slot order, and the selections that the card screens hand to one
// another (sale and annex picks, the compose formula and its cards, the cards
// that the last reply gave).
class UserPictureData : public plat::Object {
public:
    static UserPictureData* create();

    virtual plat::String* getStrIllustration() const { return m_StrIllustration; }
    virtual void setStrIllustration(plat::String* value) { m_StrIllustration = value; }
    virtual plat::Dictionary* getDtCards() const { return m_DtCards; }
    virtual void setDtCards(plat::Dictionary* value) { m_DtCards = value; }
    virtual plat::Array* getArTroop() const { return m_ArTroop; }
    virtual void setArTroop(plat::Array* value) { m_ArTroop = value; }
    virtual int getCardMax() const { return m_CardMax; }
    virtual void setCardMax(int value) { m_CardMax = value; }
    virtual int getTempIllustrationPage() const { return m_TempIllustrationPage; }
    virtual void setTempIllustrationPage(int value) { m_TempIllustrationPage = value; }
    virtual int getTempFragmentPage() const { return m_TempFragmentPage; }
    virtual void setTempFragmentPage(int value) { m_TempFragmentPage = value; }
    virtual plat::Array* getArAnnexSale() const { return m_ArAnnexSale; }
    virtual void setArAnnexSale(plat::Array* value) { m_ArAnnexSale = value; }
    virtual plat::Array* getArAnnexSub() const { return m_ArAnnexSub; }
    virtual void setArAnnexSub(plat::Array* value) { m_ArAnnexSub = value; }
    virtual plat::String* getMainUID() const { return m_MainUID; }
    virtual void setMainUID(plat::String* value) { m_MainUID = value; }
    virtual int getTroopIndex() const { return m_TroopIndex; }
    virtual void setTroopIndex(int value) { m_TroopIndex = value; }
    virtual plat::Array* getArTempTroop() const { return m_ArTempTroop; }
    virtual void setArTempTroop(plat::Array* value) { m_ArTempTroop = value; }
    virtual plat::String* getTempIcon() const { return m_TempIcon; }
    virtual void setTempIcon(plat::String* value) { m_TempIcon = value; }
    virtual bool getIsHasLevelUpItem() const { return m_IsHasLevelUpItem; }
    virtual void setIsHasLevelUpItem(bool value) { m_IsHasLevelUpItem = value; }
    virtual bool getIsHasSkillUpItem() const { return m_IsHasSkillUpItem; }
    virtual void setIsHasSkillUpItem(bool value) { m_IsHasSkillUpItem = value; }
    virtual plat::Array* getArCardAnnexBeforeForGacha() const { return m_ArCardAnnexBeforeForGacha; }
    virtual void setArCardAnnexBeforeForGacha(plat::Array* value) { m_ArCardAnnexBeforeForGacha = value; }
    virtual plat::Array* getArCardGacha() const { return m_ArCardGacha; }
    virtual void setArCardGacha(plat::Array* value) { m_ArCardGacha = value; }
    virtual int getTempCardIndex() const { return m_TempCardIndex; }
    virtual void setTempCardIndex(int value) { m_TempCardIndex = value; }
    virtual bool getIsCanLevelMaxUp() const { return m_IsCanLevelMaxUp; }
    virtual void setIsCanLevelMaxUp(bool value) { m_IsCanLevelMaxUp = value; }
    virtual int getTempFormulaID() const { return m_TempFormulaID; }
    virtual void setTempFormulaID(int value) { m_TempFormulaID = value; }
    virtual plat::Array* getArCompose() const { return m_ArCompose; }
    virtual void setArCompose(plat::Array* value) { m_ArCompose = value; }
    virtual int getTempComposeIndex() const { return m_TempComposeIndex; }
    virtual void setTempComposeIndex(int value) { m_TempComposeIndex = value; }

    // Choosing another compose formula drops the cards picked for the old one
    // and the slot being filled; the same id changes nothing.
    void updateFormulaID(int id);

    // The owned card with that uid, or null.
    [[nodiscard]] CardData* getCardByUid(const std::string& uid) const;
    // Card record fill: a new card from the block under its uid, replacing an
    // owned card with that uid; the dictionary is made when absent.
    CardData* addCardWithBlock(const google::protobuf::card_info_block& block);
    // Player reply: every listed card is added or replaced, the others stay; an
    // empty list changes nothing.
    void addCardsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::card_info_block>& blocks);
    // Compose, annex and sale replies list the whole collection: it becomes a
    // new dictionary, or none when the list is empty.
    void replaceCardsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::card_info_block>& blocks);
    // A gained card fed into an owned one: a copy of the owned card as it was is
    // appended to ArCardAnnexBeforeForGacha (made when absent), then the owned
    // card is overwritten in place. A card not owned is added.
    CardData* mergeAnnexCardWithBlock(const google::protobuf::card_info_block& block);

    // Makes ArCardAnnexBeforeForGacha and ArCardGacha exist and empties both.
    void resetGachaLists();
    // Makes ArCardAnnexBeforeForGacha exist and empties it.
    void resetAnnexBefore();
    // Appends a gained card (CardGachaData) to ArCardGacha, made when absent.
    void appendCardGacha(const std::string& uid, int status);
    // Troop save: the stored troop array is emptied, then the uids become the
    // new troop; none when there are none.
    void replaceTroop(const std::vector<std::string>& uids);
    // The sale and annex selections end.
    void dropSelections();

protected:
    UserPictureData() = default;
    bool init();

private:
    plat::RefPtr<plat::String> m_StrIllustration;
    plat::RefPtr<plat::Dictionary> m_DtCards;
    plat::RefPtr<plat::Array> m_ArTroop;
    int m_CardMax = 0;
    int m_TempIllustrationPage = 1;
    int m_TempFragmentPage = 1;
    plat::RefPtr<plat::Array> m_ArAnnexSale;
    plat::RefPtr<plat::Array> m_ArAnnexSub;
    plat::RefPtr<plat::String> m_MainUID;
    int m_TroopIndex = -1;
    plat::RefPtr<plat::Array> m_ArTempTroop;
    plat::RefPtr<plat::String> m_TempIcon;
    bool m_IsHasLevelUpItem = false;
    bool m_IsHasSkillUpItem = false;
    plat::RefPtr<plat::Array> m_ArCardAnnexBeforeForGacha;
    plat::RefPtr<plat::Array> m_ArCardGacha;
    int m_TempCardIndex = -1;
    bool m_IsCanLevelMaxUp = false;
    int m_TempFormulaID = 0;
    plat::RefPtr<plat::Array> m_ArCompose;
    int m_TempComposeIndex = -1;
};
