// The first-run tutorial's part of UserData: the data that the scripted steps
// would have received from the server.

#include "data/player/UserData.h"

#include "data/player/TutorialSteps.h"
#include "data/tables/BaseData.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "platform/base/Clock.h"

#include <climits>

namespace {

// Keys of the one stage that the exploring step marks with its found card.
constexpr int kTutorialChapter = 10001;
constexpr int kTutorialStage = 1;

// Every scripted card starts at level 1 with no experience and skill level 1; only uid, type,
// level cap and find time vary. Callers file the card under the same text as its uid, which lets
// updateAnnexInfoForNewUser find the main card by that uid.
CardData* makeCard(const char* uid, int typeId, int maxLevel, std::int32_t findTime)
{
    CardData* card = CardData::create();
    card->setUiD(plat::String::create(uid));
    card->setTypeID(typeId);
    card->setLevel(1);
    card->setExp(0);
    card->setSkillLevel(1);
    card->setMaxLevel(maxLevel);
    card->setFindTime(findTime);
    return card;
}

// Plain device time, without the server offset that updateForNewUser adds to the stamina time.
std::int32_t deviceSeconds()
{
    return static_cast<std::int32_t>(plat::Clock::now());
}

// Makes the card dictionary when absent and otherwise returns the stored one with its cards
// untouched, so a caller that wants a fresh collection has to empty it.
plat::Dictionary* cardsOf(UserPictureData* pictures)
{
    if (!pictures->getDtCards())
        pictures->setDtCards(plat::Dictionary::create());
    return pictures->getDtCards();
}

// The scripted fights: the result the server would have sent, then the log
// of the tutorial table's entry for the step.
void startScriptedFight(int step, void (BattleMgr::*init)(), int exp, int soulLamp, int coin)
{
    // The chosen init runs before the result is fetched, so the rewards go into the result the
    // fight holds afterwards.
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    (fight->*init)();
    BattleResultData* result = fight->getResult();
    result->setExpAdd(exp);
    result->setCashAdd(0);
    result->setSoulLampAdd(soulLamp);
    result->setCoinAdd(coin);
    result->setIsLevelUp(false);
    result->setIsVictory(true);

    // The step number is the table key. Without the table or the entry, parseLog still runs, on an
    // empty string.
    plat::Dictionary* tutorial = BaseData::shareBaseData()->getdtTutorialData();
    const plat::Dictionary* entry = tutorial ? tutorial->objectForKeyAs<plat::Dictionary>(step) : nullptr;
    fight->parseLog(entry ? entry->valueForKey("remark_content")->getString() : std::string());
}

}  // namespace

void UserData::initCardForNewUser()
{
    if (!getPicData())
        setPicData(UserPictureData::create());
    UserPictureData* pictures = getPicData();

    plat::Dictionary* cards = cardsOf(pictures);
    // Emptied first, so a repeated call ends with the same two cards and nothing left from an
    // earlier run.
    cards->removeAllObjects();
    const std::int32_t now = deviceSeconds();
    cards->setObject(makeCard("4", 26, 30, now), "4");
    cards->setObject(makeCard("3", 116, 16, now), "3");

    if (!pictures->getArTroop())
        pictures->setArTroop(plat::Array::create());
    pictures->getArTroop()->removeAllObjects();
    pictures->getArTroop()->addObject(plat::String::create("4"));

    // The icon, the troop's single entry and the first card all share the uid "4"; changing one
    // means changing all three.
    setIconID(plat::String::create("4"));
}

void UserData::updateStepForNewUser(int step)
{
    // Setting the current step again must not restart it: the sub step and the data prepared for
    // the step stay as they are.
    if (step == getNewStep())
        return;
    setNewStep(step);
    setSubStep(0);

    switch (step) {
    case TutorialStep::kBossFight:
        startScriptedFight(TutorialStep::kBossFight, &BattleMgr::initForTowerBoss, 15, 0, 30);
        break;
    // The campaign record is reused when present, but initForNewUser runs on it either way.
    case TutorialStep::kCampaign:
        if (!getBattleData())
            setBattleData(UserBattleData::create());
        if (!getBattleData()->getBattleInfo())
            getBattleData()->setBattleInfo(BattleInfoData::create());
        getBattleData()->getBattleInfo()->initForNewUser();
        break;
    case TutorialStep::kFirstDraw: {
        UserRaffleData* raffle = UserRaffleData::create();
        raffle->initForNewUser();
        setRaffleData(raffle);

        if (!getPicData())
            setPicData(UserPictureData::create());
        UserPictureData* pictures = getPicData();
        // The reset precedes the append, so the entry for card "2" is not subject to it. The same
        // uid then links that entry to the card put in the collection.
        pictures->resetGachaLists();
        pictures->appendCardGacha("2", CardGachaData::kStatusNew);
        cardsOf(pictures)->setObject(makeCard("2", 1, 5, deviceSeconds()), "2");
        break;
    }
    // A whole new record replaces the old one, so wins, losses and rankings return to their
    // defaults.
    case TutorialStep::kArena: {
        UserFightData* pvp = UserFightData::create();
        pvp->initForNewUser();
        setFightData(pvp);
        break;
    }
    case TutorialStep::kArenaFight:
        startScriptedFight(TutorialStep::kArenaFight, &BattleMgr::initForPlayer, 20, 1, 40);
        break;
    // Other steps change just the step number and the sub step.
    default:
        break;
    }
}

void UserData::updateForNewUser()
{
    if (getNewStep() != TutorialStep::kStageExplore)
        return;
    // Counted up before anything reads it: updateStepForNewUser leaves 0, so the first call within
    // the step works with sub step 1.
    setSubStep(getSubStep() + 1);

    BattleInfoData* campaign = getBattleData() ? getBattleData()->getBattleInfo() : nullptr;
    if (campaign)
        campaign->updateForNewUser(getSubStep());

    // Stepped by one, staying within int for values from the server.
    if (getExp() > INT_MIN)
        setExp(getExp() - 1);
    if (getStamina() > INT_MIN)
        setStamina(getStamina() - 1);
    // Cash goes up by one per call while experience and stamina go down; without product data the
    // cash part is skipped.
    if (getProductData() && getProductData()->getCash() < INT_MAX)
        getProductData()->setCash(getProductData()->getCash() + 1);

    // One clock reading serves two scales: the stamina time gets the server offset, the found
    // card's time below does not.
    const std::int64_t now = plat::Clock::now();
    setStaminaTime(static_cast<int>(now + kServerTimeOffset));

    if (getSubStep() == TutorialStep::kExploreFindsCard) {
        if (!getPicData())
            setPicData(UserPictureData::create());
        UserPictureData* pictures = getPicData();
        pictures->setTempCardIndex(-1);
        if (pictures->getArCardAnnexBeforeForGacha())
            pictures->getArCardAnnexBeforeForGacha()->removeAllObjects();
        cardsOf(pictures)->setObject(makeCard("1", 9, 14, static_cast<std::int32_t>(now)), "1");
        // The 9 is the type of the card just made, not its uid "1"; the two calls have to name the
        // same type.
        if (SubBattleInfoData* stage = campaign ? campaign->getSubBattle(kTutorialChapter, kTutorialStage) : nullptr)
            stage->markCardFound(9);
    } else if (getSubStep() == TutorialStep::kExploreEarnsActivity) {
        if (!getActivityData())
            setActivityData(UserActivityData::create());
        UserActivityData* activity = getActivityData();
        if (!activity->getDtEvent())
            activity->setDtEvent(plat::Dictionary::create());
        // The value is set, not added to: running this again leaves "10" under "5", not "20".
        activity->getDtEvent()->setObject(plat::String::create("10"), "5");
    }
}

void UserData::updateAnnexInfoForNewUser()
{
    if (!getPicData())
        setPicData(UserPictureData::create());
    UserPictureData* pictures = getPicData();
    pictures->resetAnnexBefore();

    plat::Dictionary* cards = pictures->getDtCards();
    plat::String* mainUid = pictures->getMainUID();
    // Without a collection, a main uid or a card under that uid there is nothing to raise, and
    // just the lists are cleared.
    CardData* main = cards && mainUid ? cards->objectForKeyAs<CardData>(mainUid->getString()) : nullptr;
    if (main) {
        // A separate copy is needed because the main card is changed in place below. A level 1
        // card leaves a level 1 copy here while the collection's own card becomes level 2 with 0
        // experience; sharing the object would show level 2 on both sides.
        CardData* before = CardData::create();
        before->setUiD(plat::String::create(main->getUiD() ? main->getUiD()->getString() : std::string()));
        before->setTypeID(main->getTypeID());
        before->setLevel(main->getLevel());
        before->setExp(main->getExp());
        before->setSkillLevel(main->getSkillLevel());
        before->setMaxLevel(main->getMaxLevel());
        before->setFindTime(main->getFindTime());
        pictures->getArCardAnnexBeforeForGacha()->addObject(before);
        main->setLevel(2);
        main->setExp(0);
    }

    pictures->setArAnnexSale(nullptr);
    pictures->setArAnnexSub(nullptr);
}
