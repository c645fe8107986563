/*
 * Feeds hand-built equipment and shop answers to the client and checks what they leave in the
 * player's records, in the journal of screen calls and in the notices shown. Small builders
 * assemble the protobuf block and let a callback fill the part that varies. A test puts up a
 * screen, hands the block to reply() and compares the outcome with the state seeded in the shared
 * UserData singleton. Table rows run against that one state, so a row starts from what the row
 * before left unless the loop seeds it again. takeJournal() empties the journal, so it is taken
 * between replies to keep their lines apart.
 */
#include "ReplyFixture.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/FragmentInfo.h"
#include "data/player/MallItemData.h"
#include "data/player/UserData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

#include "protocol_block.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;
using replies::card;
using replies::equipment;
using replies::item;
using replies::keysOf;
using replies::textsIn;
using Lines = std::vector<std::string>;

// The outer and inner types are set before fill runs, so a callback can branch on e.type(), as the
// failure test does. fill writes straight into the nested block and has finished by the time the
// block is returned, so its captures by reference need to live only as long as this call.
game_block equipmentReply(game_equipment_block::Type type, const std::function<void(game_equipment_block&)>& fill)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_EQUIPMENT);
    block.mutable_mgame_equipment_block()->set_type(type);
    fill(*block.mutable_mgame_equipment_block());
    return block;
}

// The order of uids is kept, because the attach test expects the card's list in reply order. An
// empty list still makes a success answer, one without any equip_uid, which stands for a card that
// wears nothing.
game_block attachReply(const char* cardUid, const std::vector<unsigned>& uids)
{
    return equipmentReply(game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH, [cardUid, uids](game_equipment_block& e) {
        equipment_attach_block* attach = e.mutable_mequipment_attach_block();
        attach->set_type(equipment_attach_block::MSG_ATTACH_SUCCESS);
        attach->mutable_mequipment_attach_success()->set_card_uid(cardUid);
        for (unsigned uid : uids)
            attach->mutable_mequipment_attach_success()->add_equip_uid(uid);
    });
}

// Works like equipmentReply: the type is in place before fill runs, and fill has to set the
// success or failure leaf itself.
game_block mallReply(game_mall_block::Type type, const std::function<void(game_mall_block&)>& fill)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_MALL);
    block.mutable_mgame_mall_block()->set_type(type);
    fill(*block.mutable_mgame_mall_block());
    return block;
}

// A store's state as a server sends it.
mall_data_block shopData(
    unsigned mallType, const std::vector<unsigned>& goods, bool withRefresh, const char* bulletin)
{
    mall_data_block data;
    data.set_mall_type(mallType);
    // Shop indexes count from 0 in list order, so the last good of three has index 2. The entry
    // test relies on this to show that the goods kept their order.
    unsigned slot = 0;
    for (unsigned id : goods) {
        mall_info_block* good = data.add_mall_info();
        good->set_shop_idx(slot++);
        good->set_item_id(id);
        good->set_item_num(1);
        good->set_price_type(5003);
        // The price follows from the id, so 20005 costs 5 and 5010 costs 10.
        good->set_item_price(id % 1000);
    }
    // Without refresh the five fields stay unset rather than being set to zero. The tests need
    // that difference: a shop that sends no soul must leave the player's soul alone, while the
    // shop's own refresh values fall back to 0.
    if (withRefresh) {
        data.set_next_time(43200);
        data.set_refresh_num(2);
        data.set_soul(77);
        data.set_consume_soul(20);
        data.set_refresh_flag(true);
    }
    // A null bulletin leaves the field unset, which the entry test expects to clear the stored
    // bulletin.
    if (bulletin)
        data.set_bulletin(bulletin);
    return data;
}

// A player with cards c1 (wearing 40 and 41) and c2, a bag of 40, 41, 42 and
// a store entered before.
class EquipmentMallReplies : public ReplyFixture {
protected:
    void SetUp() override
    {
        ReplyFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // seeding below would still run.
        if (IsSkipped())
            return;
        // Who wears what is recorded twice: in the card's list of uids and in the card uid of each
        // piece. Both sides are seeded to agree, 40 and 41 with c1, because the attach test checks
        // that a reply moves both together.
        cards()->addCardWithBlock(card("c1", 26, 5, { 40, 41 }));
        cards()->addCardWithBlock(card("c2", 116, 3));
        bag()->addEquipmentWithBlock(equipment(40, 20001, 3, "c1"));
        bag()->addEquipmentWithBlock(equipment(41, 20002, 2, "c1"));
        bag()->addEquipmentWithBlock(equipment(42, 20003, 1));
        product()->setCash(500);
        product()->setSoul(90);
        // The earlier store visit holds values that differ from the defaults: type 2, one good, a
        // running refresh and a bulletin. Later tests can thus tell a value that was kept from one
        // that was cleared. The product data is passed along because the soul of a shop belongs to
        // the player, not to the shop.
        UserData::sharedUserData()->getMallData()->fillWithDataBlock(
            shopData(2, { 20005 }, true, "old news"), product());
    }

    static UserPictureData* cards() { return UserData::sharedUserData()->getPicData(); }
    static UserProductData* product() { return UserData::sharedUserData()->getProductData(); }
    static UserEquipmentData* bag() { return UserData::sharedUserData()->getEquipmentData(); }
    static UserMallData* mall() { return UserData::sharedUserData()->getMallData(); }
    static std::string wornBy(unsigned uid)
    {
        plat::String* card = bag()->getEquipment(uid)->getCardUid();
        return card ? card->getString() : "<none>";
    }
};

// The answer carries both a current and a maximum count; the maximum, 80, is what has to arrive in
// the bag. The screen is opened by the answer itself, which is why the test starts from the card
// menu.
TEST_F(EquipmentMallReplies, EntryStoresTheBagSizeAndOpensTheWeaponTab)
{
    onScreen([] { SceneMgr::goCardMenuUI(); });
    reply(equipmentReply(game_equipment_block::MSG_GAME_EQUIPMENT_ENTER, [](game_equipment_block& e) {
        e.mutable_mequipment_enter_block()->set_type(equipment_enter_block::MSG_ENTER_SUCCESS);
        e.mutable_mequipment_enter_block()->mutable_mequipment_enter_success()->set_equip_now_num(3);
        e.mutable_mequipment_enter_block()->mutable_mequipment_enter_success()->set_equip_max_num(80);
    }));
    EXPECT_EQ(bag()->getMaxCount(), 80);
    EXPECT_EQ(takeJournal(), Lines({ "open equipmentManager(1)" }));
}

TEST_F(EquipmentMallReplies, AttachFollowsTheReplysListForTheCardAndEveryPiece)
{
    struct Row {
        const char* name;
        std::vector<unsigned> reply;
        Lines worn; // the card's list after
        std::string by40, by41, by42;
    };
    // The rows build on each other and must stay in this order. c1 starts with 40 and 41; the
    // first row releases 40 and takes 42; the second empties the card, whose list then reads as
    // null, not as an empty list; the third can therefore start from a bare card.
    const std::vector<Row> rows = {
        { "keep 41, swap 40 for 42, in reply order", { 42, 41 }, { "42", "41" }, "<none>", "c1", "c1" },
        { "take everything off", {}, { "<null>" }, "<none>", "<none>", "<none>" },
        { "one piece on a card that wore none", { 40 }, { "40" }, "c1", "<none>", "<none>" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onScreen([] { SceneMgr::goCardMangerUIWithType(1); });
        reply(attachReply("c1", row.reply));
        EXPECT_EQ(textsIn(cards()->getCardByUid("c1")->getArEquipments()), row.worn);
        EXPECT_EQ(wornBy(40), row.by40);
        EXPECT_EQ(wornBy(41), row.by41);
        EXPECT_EQ(wornBy(42), row.by42);
        EXPECT_EQ(takeJournal(), Lines({ "cardManager: cardManagerUpdateUIForEquipAttach()" }));
        expectOverlayGone();
    }

    // A card not in the collection: nothing stored, the card manager still refreshes.
    onScreen([] { SceneMgr::goCardMangerUIWithType(1); });
    // Taken after the screen is up, so that the comparison covers the reply alone.
    const std::string before = recordsDigest();
    // Piece 41 is in the bag although c9 is not a known card. The unchanged digest therefore also
    // shows that the piece did not get c9 as its wearer.
    reply(attachReply("c9", { 41 }));
    EXPECT_EQ(recordsDigest(), before);
    EXPECT_EQ(takeJournal(), Lines({ "cardManager: cardManagerUpdateUIForEquipAttach()" }));
}

TEST_F(EquipmentMallReplies, LevelUpOverwritesThePieceAndPassesTheNextCost)
{
    struct Row {
        const char* name;
        unsigned uid;
        const char* cardUid;
        std::string wornBy;
    };
    // Uid 45 is not seeded, so its row goes through the path that adds a piece; 40 and 42 go
    // through the one that overwrites.
    const std::vector<Row> rows = {
        { "a worn piece", 40, "c1", "c1" },
        { "a piece no card wears has no card uid", 42, nullptr, "<none>" },
        { "a piece missing from the bag is added", 45, nullptr, "<none>" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onScreen([] { SceneMgr::goEquipmentManagerUI(1); });
        // Kept to compare addresses after the reply: a known piece must remain the same object, so
        // that pointers held elsewhere still see the new level. For uid 45 this is null and the
        // comparison is skipped.
        EquipmentInfoData* before = bag()->getEquipment(row.uid);
        reply(equipmentReply(game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE, [&row](game_equipment_block& e) {
            equipment_upgrade_block* upgrade = e.mutable_mequipment_upgrade_block();
            upgrade->set_type(equipment_upgrade_block::MSG_UPGRADE_SUCCESS);
            equipment_upgrade_block::equipment_upgrade_success* s = upgrade->mutable_mequipment_upgrade_success();
            *s->mutable_meuipment_info_block() = equipment(row.uid, 20003, 4, row.cardUid);
            s->set_cash(320);
            *s->add_mitem_block() = item(5018, 3);
            *s->add_mitem_block() = item(5015, 9);
            // The next level's cost is meant for the screen and not for the store. Item 5018
            // appears in both lists with different numbers, 3 owned and 5 needed, so mixing them
            // up would show in the item count checked below.
            s->set_next_cash(480);
            *s->add_mnext_item_block() = item(5018, 5);
            *s->add_mnext_item_block() = item(5019, 1);
        }));
        EquipmentInfoData* piece = bag()->getEquipment(row.uid);
        ASSERT_NE(piece, nullptr);
        if (before) {
            EXPECT_EQ(piece, before) << "overwritten in place";
        }
        EXPECT_EQ(piece->getLevel(), 4);
        EXPECT_EQ(wornBy(row.uid), row.wornBy);
        EXPECT_EQ(product()->getCash(), 320);
        EXPECT_EQ(product()->getItemCount(5018), 3);
        EXPECT_EQ(product()->getLevelStone(), 9) << "through the item count store";
        // The number in brackets is the size of the dictionary handed over: two materials for the
        // next level, then the next cash of 480.
        EXPECT_EQ(takeJournal(), Lines({ "equipmentManager: equipmentUpgradeSuccess(dictionary[2], 480)" }));
    }

    // Without a bag nothing is stored.
    bag()->setDtEquipData(nullptr);
    // The equipment manager is still up from the last row, so it is told about the success even
    // though the piece has nowhere to go. No next materials are sent, hence a dictionary of size 0
    // with the next cash of 2.
    reply(equipmentReply(game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE, [](game_equipment_block& e) {
        equipment_upgrade_block* upgrade = e.mutable_mequipment_upgrade_block();
        upgrade->set_type(equipment_upgrade_block::MSG_UPGRADE_SUCCESS);
        *upgrade->mutable_mequipment_upgrade_success()->mutable_meuipment_info_block() = equipment(46, 20001, 2);
        upgrade->mutable_mequipment_upgrade_success()->set_cash(1);
        upgrade->mutable_mequipment_upgrade_success()->set_next_cash(2);
    }));
    // The reply must not create a bag dictionary of its own.
    EXPECT_EQ(bag()->getDtEquipData(), nullptr);
    EXPECT_EQ(takeJournal(), Lines({ "equipmentManager: equipmentUpgradeSuccess(dictionary[0], 2)" }));
}

TEST_F(EquipmentMallReplies, LevelUpCostGivesTheMaterialsAsTexts)
{
    onScreen([] { SceneMgr::goEquipmentManagerUI(2); });
    // Holds a reference of its own, so the dictionary can still be read once the hook has
    // returned.
    plat::RefPtr<plat::Dictionary> materials;
    const std::string before = recordsDigest();
    // Replaces the screen's hook to get at the dictionary itself, since the journal text would
    // give no more than its size. The hook writes to a local variable by reference, so it may run
    // only while this test body is active.
    ScreenRegistry::shared().equipmentUpgradeData = [&materials](plat::Node*, plat::Dictionary* given, int cash, int) {
        materials = given;
        EXPECT_EQ(cash, 250);
        return true;
    };
    reply(equipmentReply(game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE_DATA, [](game_equipment_block& e) {
        equipment_upgrade_data_block* data = e.mutable_mequipment_upgrade_data_block();
        data->set_type(equipment_upgrade_data_block::MSG_UPGRADE_DATA_SUCCESS);
        data->mutable_mequipment_upgrade_data_success()->set_equip_uid(40);
        data->mutable_mequipment_upgrade_data_success()->set_cash(250);
        *data->mutable_mequipment_upgrade_data_success()->add_mitem_block() = item(5018, 4);
        *data->mutable_mequipment_upgrade_data_success()->add_mitem_block() = item(5021, 12);
    }));
    // Also proves that the hook ran at all; if it had not, the cash check inside it would have
    // been passed over silently.
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(keysOf(materials.get()), Lines({ "5018", "5021" }));
    // Counts are handed over as text under the item id as key, so 12 pieces of 5021 arrive as
    // "12".
    EXPECT_EQ(materials->valueForKey("5021")->getString(), "12");
    EXPECT_EQ(recordsDigest(), before) << "a cost query stores nothing";
}

// The answer lists what is left, not what was sold. With 41 alone in it, 40 and 42 have to vanish
// from the bag, so the list must replace the old content and not be merged into it.
TEST_F(EquipmentMallReplies, SaleReplacesTheBagWithTheListAfterIt)
{
    onScreen([] { SceneMgr::goEquipmentManagerUI(1); });
    reply(equipmentReply(game_equipment_block::MSG_GAME_EQUIPMENT_SALE, [](game_equipment_block& e) {
        equipment_sale_block* sale = e.mutable_mequipment_sale_block();
        sale->set_type(equipment_sale_block::MSG_SALE_SUCCESS);
        *sale->mutable_mequipment_sale_success()->add_meuipment_info_block() = equipment(41, 20002, 2, "c1");
        sale->mutable_mequipment_sale_success()->set_cash(800);
        *sale->mutable_mequipment_sale_success()->add_mitem_block() = item(5015, 4);
    }));
    EXPECT_EQ(keysOf(bag()->getDtEquipData()), Lines({ "41" }));
    EXPECT_EQ(product()->getCash(), 800);
    // Item 5015 is read back as the level stones, as in the level-up test.
    EXPECT_EQ(product()->getLevelStone(), 4);
    EXPECT_EQ(takeJournal(), Lines({ "equipmentManager: equipmentSellSuccess()" }));
}

TEST_F(EquipmentMallReplies, EquipmentFailuresShowTheirNoticeAndChangeNothing)
{
    // The position in this list is the error code minus 2700, so the order matters: 2702 finds the
    // third entry, equipUpgradeCash.
    const char* keys[] = { "equipCardNoExist", "equipNoExist", "equipUpgradeCash", "equipUpgradeEnough",
        "equipUpgradeMaxLv", "equipUpgradeLimited", "equipUpgradeAttachSale", "equipUpgradeAttach" };
    struct Row {
        game_equipment_block::Type type;
        unsigned code;
    };
    std::vector<Row> rows;
    // Ten codes cover the eight known ones and one neighbour on either side, 2699 and 2708. The
    // type is derived as 1 + code % 5, so 2700 gives 1, 2704 gives 5 and 2705 starts again at 1;
    // each type comes up twice. The cast relies on the enum values running from 1 to 5.
    for (unsigned code = 2699; code <= 2708; ++code)
        rows.push_back({ static_cast<game_equipment_block::Type>(1 + code % 5), code });
    for (const Row& row : rows) {
        SCOPED_TRACE(game_equipment_block::Type_Name(row.type) + " " + std::to_string(row.code));
        onScreen([] { SceneMgr::goEquipmentManagerUI(1); });
        const std::string before = recordsDigest();
        reply(equipmentReply(row.type, [&row](game_equipment_block& e) {
            // Each answer type has its own failure leaf, and the code has to go into the one that
            // matches the outer type.
            switch (e.type()) {
            case game_equipment_block::MSG_GAME_EQUIPMENT_ENTER:
                e.mutable_mequipment_enter_block()->set_type(equipment_enter_block::MSG_ENTER_FAILURE);
                e.mutable_mequipment_enter_block()->mutable_mequipment_enter_failure()->set_error_code(row.code);
                break;
            case game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH:
                e.mutable_mequipment_attach_block()->set_type(equipment_attach_block::MSG_ATTACH_FAILURE);
                e.mutable_mequipment_attach_block()->mutable_mequipment_attach_failure()->set_error_code(row.code);
                break;
            case game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE:
                e.mutable_mequipment_upgrade_block()->set_type(equipment_upgrade_block::MSG_UPGRADE_FAILURE);
                e.mutable_mequipment_upgrade_block()->mutable_mequipment_upgrade_failure()->set_error_code(row.code);
                break;
            case game_equipment_block::MSG_GAME_EQUIPMENT_SALE:
                e.mutable_mequipment_sale_block()->set_type(equipment_sale_block::MSG_SALE_FAILURE);
                e.mutable_mequipment_sale_block()->mutable_mequipment_sale_failure()->set_error_code(row.code);
                break;
            case game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE_DATA:
                e.mutable_mequipment_upgrade_data_block()->set_type(
                    equipment_upgrade_data_block::MSG_UPGRADE_DATA_FAILURE);
                e.mutable_mequipment_upgrade_data_block()->mutable_mequipment_upgrade_data_failure()->set_error_code(
                    row.code);
                break;
            }
        }));
        EXPECT_EQ(recordsDigest(), before);
        // A failure must not reach the equipment manager as a call; the notice is the one visible
        // effect.
        EXPECT_TRUE(takeJournal().empty());
        // Known codes have a text of their own under a fixed title. The two outside the range get
        // the number appended to the title and the general description instead, and the range
        // check also keeps the index within the list.
        if (row.code >= 2700 && row.code <= 2707)
            expectNotice("parseError", keys[row.code - 2700], PopBoxTag::kParseNotice);
        else
            expectNoticeTexts(
                text("commonErrorTitle") + std::to_string(row.code), text("parseErrorDesc"), PopBoxTag::kParseNotice);
    }
}

TEST_F(EquipmentMallReplies, LeafTypesThatAreNoAnswerShowTheParseErrorNoticeExceptLevelUp)
{
    for (auto type : { game_equipment_block::MSG_GAME_EQUIPMENT_ENTER, game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH,
             game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE, game_equipment_block::MSG_GAME_EQUIPMENT_SALE,
             game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE_DATA }) {
        SCOPED_TRACE(game_equipment_block::Type_Name(type));
        onScreen([] { SceneMgr::goEquipmentManagerUI(1); });
        const std::string before = recordsDigest();
        // The five leaves are filled in every round, so one callback serves each type. Since the
        // content is the same apart from the outer type, a different outcome can come only from
        // that type.
        reply(equipmentReply(type, [](game_equipment_block& e) {
            e.mutable_mequipment_enter_block()->set_type(equipment_enter_block::MSG_ENTER_REQUEST);
            e.mutable_mequipment_attach_block()->set_type(equipment_attach_block::MSG_ATTACH_REQUEST);
            e.mutable_mequipment_upgrade_block()->set_type(equipment_upgrade_block::MSG_UPGRADE_REQUEST);
            e.mutable_mequipment_sale_block()->set_type(equipment_sale_block::MSG_SALE_REQUEST);
            e.mutable_mequipment_upgrade_data_block()->set_type(equipment_upgrade_data_block::MSG_UPGRADE_DATA_REQUEST);
        }));
        EXPECT_EQ(recordsDigest(), before);
        // The level-up is the exception: a leaf that is neither success nor failure is passed over
        // without a box, and the records stay as they were.
        if (type == game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE)
            expectNoPopBox();
        else
            expectNotice("parseError", "parseErrorDesc", PopBoxTag::kParseNotice);
    }
}

TEST_F(EquipmentMallReplies, ShopEntryStoresTheShopAndOpensTheMallOrTheStore)
{
    struct Row {
        const char* name;
        unsigned type;
        std::vector<unsigned> goods;
        bool refresh;
        const char* bulletin;
        Lines journal;
    };
    // Type 0 is the item mall and opens another screen than the stores, which get their type and a
    // flag for being expired. The flag is false here because the entry succeeded.
    const std::vector<Row> rows = {
        { "the item mall", 0, { 5009, 5010 }, false, nullptr, { "open mall(1)" } },
        { "a store with its refresh state and bulletin", 3, { 20001, 6005, 5018 }, true, "Sale today",
            { "open storeEquipment(3, false)" } },
        { "a store without goods", 1, {}, false, nullptr, { "open storeEquipment(1, false)" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A leftover fragment under another key. The check for "6005" alone shows that the
        // fragments of the reply replace the old ones.
        mall()->getDtFragment()->setObject(FragmentInfo::create(), 1);
        // Reset for each row, because the refresh row moves the soul to 77 and the row after it
        // has to show that 90 survives a shop that sends none.
        product()->setSoul(90);
        onScreen([] { SceneMgr::goMainMenuUI(); });
        reply(mallReply(game_mall_block::MSG_MALL_ENTER, [&row](game_mall_block& m) {
            mall_enter_block* enter = m.mutable_mmall_enter_block();
            enter->set_type(mall_enter_block::MSG_MALL_ENTER_SUCCESS);
            *enter->mutable_mmall_enter_success()->mutable_mmall_data_block()
                = shopData(row.type, row.goods, row.refresh, row.bulletin);
            *enter->mutable_mmall_enter_success()->add_mfragment_info_block()
                = replies::fragment(6005, 1, "Stone shard");
        }));
        EXPECT_EQ(mall()->getMallType(), static_cast<int>(row.type));
        if (row.goods.size() == 0) {
            EXPECT_EQ(mall()->getArMallItemList(), nullptr) << "none, not an empty list";
        } else {
            ASSERT_NE(mall()->getArMallItemList(), nullptr);
            EXPECT_EQ(mall()->getArMallItemList()->count(), row.goods.size());
            auto* last = mall()->getArMallItemList()->objectAtIndexAs<MallItemData>(row.goods.size() - 1);
            EXPECT_EQ(last->getShopIdx(), static_cast<int>(row.goods.size() - 1));
            EXPECT_EQ(last->getPriceType(), 5003);
        }
        // The store seeded in SetUp has 43200, 2 and 20 here, so the zeros of the first row show
        // that values missing from the reply are cleared and not kept.
        EXPECT_EQ(mall()->getNextTime(), row.refresh ? 43200 : 0);
        EXPECT_EQ(mall()->getRefreshNum(), row.refresh ? 2 : 0);
        EXPECT_EQ(mall()->getConsumeSoul(), row.refresh ? 20 : 0);
        EXPECT_EQ(mall()->getRefreshFlag(), row.refresh);
        EXPECT_EQ(product()->getSoul(), row.refresh ? 77 : 90) << "the soul only when the shop sends it";
        if (row.bulletin) {
            EXPECT_EQ(mall()->getBulletin()->getString(), row.bulletin);
            EXPECT_TRUE(logHas(std::string("bulletin:") + row.bulletin));
        } else {
            EXPECT_EQ(mall()->getBulletin(), nullptr) << "a shop without bulletin clears it";
        }
        EXPECT_EQ(keysOf(mall()->getDtFragment()), Lines({ "6005" }));
        EXPECT_EQ(takeJournal(), row.journal);
    }
}

TEST_F(EquipmentMallReplies, ShopEntryFailures)
{
    struct Row {
        const char* name;
        unsigned code;
        int dataType; // -1: no shop data in the failure
        Lines journal;
        const char* titleKey; // "#": numbered
        const char* messageKey; // null: no notice
    };
    // Three things decide the outcome: the code, whether shop data came along, and its type. Only
    // 2804 with data of a real store opens a screen, with the expired flag set and no notice. Data
    // with any other combination is stored but leaves the player with the notice.
    const std::vector<Row> rows = {
        { "an expired store opens marked as such", 2804, 2, { "open storeEquipment(2, true)" }, nullptr, nullptr },
        { "expired without data: the notice", 2804, -1, {}, "parseError", "equipShopExpired" },
        { "expired item mall data: stored, the notice", 2804, 0, {}, "parseError", "equipShopExpired" },
        { "another code with data: stored, the notice", 2803, 3, {}, "parseError", "equipShopClosed" },
        { "code 1", 1, -1, {}, "#", "mallError01" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Earlier rows overwrite the shop, so it is seeded again, and the fragments are emptied so
        // that those found later can come only from this row's reply.
        UserData::sharedUserData()->getMallData()->fillWithDataBlock(
            shopData(2, { 20005 }, true, "old news"), product());
        mall()->getDtFragment()->removeAllObjects();
        onScreen([] { SceneMgr::goMainMenuUI(); });
        const std::string before = recordsDigest();
        reply(mallReply(game_mall_block::MSG_MALL_ENTER, [&row](game_mall_block& m) {
            mall_enter_block* enter = m.mutable_mmall_enter_block();
            enter->set_type(mall_enter_block::MSG_MALL_ENTER_FAILURE);
            enter->mutable_mmall_enter_failure()->set_error_code(row.code);
            // Zero is a valid type, the item mall, so the mark for missing data has to be
            // negative.
            if (row.dataType >= 0)
                *enter->mutable_mmall_enter_failure()->mutable_mmall_data_block()
                    = shopData(static_cast<unsigned>(row.dataType), { 20006, 20007 }, false, nullptr);
            *enter->mutable_mmall_enter_failure()->add_mfragment_info_block()
                = replies::fragment(6009, 2, "Dusk shard");
        }));
        // The reply carries fragment 6009 here as well; the equal digest shows that without shop
        // data it is ignored too.
        if (row.dataType < 0) {
            EXPECT_EQ(recordsDigest(), before);
        } else {
            EXPECT_EQ(mall()->getMallType(), row.dataType);
            EXPECT_EQ(mall()->getArMallItemList()->count(), 2u);
            EXPECT_EQ(mall()->getBulletin(), nullptr);
            EXPECT_EQ(keysOf(mall()->getDtFragment()), row.messageKey ? Lines() : Lines({ "6009" }))
                << "the fragments only with an expired store";
        }
        EXPECT_EQ(takeJournal(), row.journal);
        // The null check has to come first: the row without a message has a null title as well,
        // and building a std::string from null is undefined.
        if (!row.messageKey)
            expectNoPopBox();
        else if (std::string(row.titleKey) == "#")
            expectNoticeTexts(
                text("commonErrorTitle") + std::to_string(row.code), text(row.messageKey), PopBoxTag::kParseNotice);
        else
            expectNotice(row.titleKey, row.messageKey, PopBoxTag::kParseNotice);
    }
}

TEST_F(EquipmentMallReplies, StorePurchaseReadsOnlyTheRefreshStateOfTheShop)
{
    onScreen([] { SceneMgr::goStoreEquipmentUI(2, false); });
    reply(mallReply(game_mall_block::MSG_MALL_EQUIP_BUY, [](game_mall_block& m) {
        mall_equip_buy_block* buy = m.mutable_mmall_equip_buy_block();
        buy->set_type(mall_equip_buy_block::MSG_MALL_EQUIP_BUY_SUCCESS);
        mall_equip_buy_block::mall_equip_buy_success* s = buy->mutable_mmall_equip_buy_success();
        // The type, goods and bulletin differ from the seeded store on purpose, so that reading
        // them by mistake would show. The refresh fields are then set one by one: the number and
        // the soul are sent, the time and the flag are left out.
        mall_data_block data = shopData(3, { 20009 }, false, "unread");
        data.set_refresh_num(1);
        data.set_soul(12);
        *s->mutable_mmall_data_block() = data;
        s->set_cash(345);
        s->set_tian_ming(8);
        *s->mutable_mfragment_info_block() = replies::fragment(6010, 1, "unread");
        *s->mutable_meuipment_info_block() = equipment(90, 20009, 1);
    }));
    EXPECT_EQ(mall()->getMallType(), 2) << "type, goods and bulletin stay";
    EXPECT_EQ(mall()->getArMallItemList()->count(), 1u);
    EXPECT_EQ(mall()->getBulletin()->getString(), "old news");
    EXPECT_EQ(mall()->getRefreshNum(), 1);
    // The refresh state is taken over as a whole: the time left out of the reply falls from 43200
    // to 0 instead of keeping its old value.
    EXPECT_EQ(mall()->getNextTime(), 0);
    EXPECT_FALSE(mall()->getRefreshFlag());
    EXPECT_EQ(product()->getSoul(), 12);
    EXPECT_EQ(product()->getCash(), 345);
    // tian_ming is stored as the count of item 5017.
    EXPECT_EQ(product()->getItemCount(5017), 8);
    EXPECT_NE(bag()->getEquipment(90), nullptr);
    EXPECT_EQ(keysOf(mall()->getDtFragment()), Lines()) << "the fragment is not read";
    EXPECT_EQ(takeJournal(), Lines({ "storeEquipment: storeEquipBuySuccess(true)" }));

    // With the player's items the props block is stored too.
    reply(mallReply(game_mall_block::MSG_MALL_EQUIP_BUY, [](game_mall_block& m) {
        mall_equip_buy_block* buy = m.mutable_mmall_equip_buy_block();
        buy->set_type(mall_equip_buy_block::MSG_MALL_EQUIP_BUY_SUCCESS);
        mall_equip_buy_block::mall_equip_buy_success* s = buy->mutable_mmall_equip_buy_success();
        *s->mutable_mmall_data_block() = shopData(2, {}, false, nullptr);
        s->set_cash(300);
        s->set_tian_ming(8);
        player_props_block* props = s->mutable_mplayer_props_block();
        // Pointers to the setters let one loop give the same value to the whole list; the call
        // needs the ->* form with its own brackets.
        for (auto set : { &player_props_block::set_body_medica, &player_props_block::set_fight_medica,
                 &player_props_block::set_stone, &player_props_block::set_skill_rouleau,
                 &player_props_block::set_soullamp_effect, &player_props_block::set_month_card,
                 &player_props_block::set_r1_potu, &player_props_block::set_r2_hunyuantu,
                 &player_props_block::set_r3_baoyu, &player_props_block::set_r4_xinghunyu,
                 &player_props_block::set_r5_xuantie, &player_props_block::set_r6_butianshi,
                 &player_props_block::set_box_raffle_num })
            (props->*set)(2);
        // Differs from the 8 sent beside the block, so the final count tells which of the two was
        // stored last.
        props->set_tian_ming(6);
    }));
    EXPECT_EQ(product()->getItemCount(5017), 6) << "the props block after tian_ming";
    EXPECT_EQ(product()->getStaminaMedicament(), 2);
    EXPECT_EQ(takeJournal(), Lines({ "storeEquipment: storeEquipBuySuccess(true)" }));
}

// Unlike a success, a failure with shop data replaces the whole shop, goods and bulletin included,
// and tells the store screen with false. The notice follows in both rows, so the refresh does not
// stand in for the error.
TEST_F(EquipmentMallReplies, StorePurchaseFailureRefreshesTheStoreWhenItCarriesTheShopAndShowsTheError)
{
    struct Row {
        const char* name;
        bool data;
        Lines journal;
    };
    for (const Row& row :
        std::vector<Row> {
            { "with shop data", true, { "storeEquipment: storeEquipBuySuccess(false)" } }, { "without", false, {} } }) {
        SCOPED_TRACE(row.name);
        // Seeded again so that the second row compares against a known store and not the two goods
        // left by the first.
        UserData::sharedUserData()->getMallData()->fillWithDataBlock(
            shopData(2, { 20005 }, true, "old news"), product());
        onScreen([] { SceneMgr::goStoreEquipmentUI(2, false); });
        const std::string before = recordsDigest();
        reply(mallReply(game_mall_block::MSG_MALL_EQUIP_BUY, [&row](game_mall_block& m) {
            mall_equip_buy_block* buy = m.mutable_mmall_equip_buy_block();
            buy->set_type(mall_equip_buy_block::MSG_MALL_EQUIP_BUY_FAILURE);
            buy->mutable_mmall_equip_buy_failure()->set_error_code(2806);
            if (row.data)
                *buy->mutable_mmall_equip_buy_failure()->mutable_mmall_data_block()
                    = shopData(2, { 20011, 20012 }, false, nullptr);
        }));
        if (row.data) {
            EXPECT_EQ(mall()->getArMallItemList()->count(), 2u) << "goods included";
            EXPECT_EQ(mall()->getBulletin(), nullptr);
        } else {
            EXPECT_EQ(recordsDigest(), before);
        }
        EXPECT_EQ(takeJournal(), row.journal);
        expectNotice("parseError", "equipMallItemOut", PopBoxTag::kParseNotice);
    }
}

} // namespace
