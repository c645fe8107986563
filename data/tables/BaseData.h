#pragma once

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "data/tables/TableRows.h"

#include <functional>
#include <string>

// The static game tables, loaded once from the JSON files of "data.zip" by
// the resource loading screen and read by every screen.
//
// Each table is a dictionary keyed by the decimal text of an id whose entries
// are dictionaries of texts (numbers and flags stored as their JSON text). The
// numbers of the card, equipment and card-exp tables are also kept as typed
// rows (TableRows.h), read once when the table is set and again only when it
// has changed, so the number getters convert no text; other numbers are
// converted on each read. A table whose file was missing stays null and
// every lookup in it finds nothing. Typed getters answer -1, 0, false or null
// for an absent id; a field missing from a present entry reads as 0, "" or
// false. Flags read false for "", "0" and "false" (with or without the
// trailing newline of a JSON rendering).
//
// Main thread only.
class BaseData : public plat::Object {
public:
    // Source of the random nicknames: a non-negative pseudo-random number per
    // call. Defaults to the platform's 48-bit generator (plat::lrand48),
    // which the server list screen seeds.
    using RandomSource = std::function<long()>;

    static BaseData* shareBaseData()
    {
        static BaseData* instance = new BaseData;  // kept for the whole run
        return instance;
    }

    virtual plat::Dictionary* getdtSpiritDatas() { return m_dtSpiritDatas; }
    virtual void setdtSpiritDatas(plat::Dictionary* table);
    virtual plat::Dictionary* getdtBossDatas() { return m_dtBossDatas; }
    virtual void setdtBossDatas(plat::Dictionary* table) { m_dtBossDatas = table; }
    virtual plat::Dictionary* getdtTowerDatas() { return m_dtTowerDatas; }
    virtual void setdtTowerDatas(plat::Dictionary* table) { m_dtTowerDatas = table; }
    virtual plat::Dictionary* getdtSkillDatas() { return m_dtSkillDatas; }
    virtual void setdtSkillDatas(plat::Dictionary* table) { m_dtSkillDatas = table; }
    virtual plat::Dictionary* getdtMonsterDatas() { return m_dtMonsterDatas; }
    virtual void setdtMonsterDatas(plat::Dictionary* table) { m_dtMonsterDatas = table; }
    virtual plat::Dictionary* getdtUpgradeExpDatas() { return m_dtUpgradeExpDatas; }
    virtual void setdtUpgradeExpDatas(plat::Dictionary* table) { m_dtUpgradeExpDatas = table; }
    virtual plat::Array* getarComplexDatas() { return m_arComplexDatas; }
    virtual void setarComplexDatas(plat::Array* table) { m_arComplexDatas = table; }
    virtual plat::Dictionary* getdtCardExpDatas() { return m_dtCardExpDatas; }
    virtual void setdtCardExpDatas(plat::Dictionary* table);
    virtual plat::Dictionary* getdtItemDatas() { return m_dtItemDatas; }
    virtual void setdtItemDatas(plat::Dictionary* table) { m_dtItemDatas = table; }
    virtual plat::Dictionary* getdtSpiritSpecialDatas() { return m_dtSpiritSpecialDatas; }
    virtual void setdtSpiritSpecialDatas(plat::Dictionary* table) { m_dtSpiritSpecialDatas = table; }
    virtual plat::Dictionary* getdtGachaData() { return m_dtGachaData; }
    virtual void setdtGachaData(plat::Dictionary* table) { m_dtGachaData = table; }
    virtual plat::Dictionary* getdtTalkData() { return m_dtTalkData; }
    virtual void setdtTalkData(plat::Dictionary* table) { m_dtTalkData = table; }
    virtual plat::Dictionary* getdtTutorialData() { return m_dtTutorialData; }
    virtual void setdtTutorialData(plat::Dictionary* table) { m_dtTutorialData = table; }
    virtual plat::Dictionary* getdtComposeData() { return m_dtComposeData; }
    virtual void setdtComposeData(plat::Dictionary* table) { m_dtComposeData = table; }
    virtual plat::Dictionary* getdtComboDatas() { return m_dtComboDatas; }
    virtual void setdtComboDatas(plat::Dictionary* table) { m_dtComboDatas = table; }
    virtual plat::Dictionary* getdtUserinsign() { return m_dtUserinsign; }
    virtual void setdtUserinsign(plat::Dictionary* table) { m_dtUserinsign = table; }
    // A request is outstanding (the loading spinner runs).
    virtual bool getIsConnect() { return m_IsConnect; }
    virtual void setIsConnect(bool connect) { m_IsConnect = connect; }
    virtual plat::Dictionary* getdtRandomName() { return m_dtRandomName; }
    virtual void setdtRandomName(plat::Dictionary* table) { m_dtRandomName = table; }
    virtual plat::Dictionary* getdtEquipmentDatas() { return m_dtEquipmentDatas; }
    virtual void setdtEquipmentDatas(plat::Dictionary* table);
    virtual plat::Dictionary* getdtEquipmentSaleDatas() { return m_dtEquipmentSaleDatas; }
    virtual void setdtEquipmentSaleDatas(plat::Dictionary* table) { m_dtEquipmentSaleDatas = table; }

    // Card types (spirits). Texts belong to the table.
    [[nodiscard]] int getSpiritAtkByID(int id) const;          // -1 when absent
    [[nodiscard]] int getSpiritHPByID(int id) const;           // -1 when absent
    [[nodiscard]] const char* getSpiritNameByID(int id) const;  // null when absent
    [[nodiscard]] int getSpiritLevelMaxByID(int id) const;     // -1 when absent
    [[nodiscard]] int getSpiritLevelMaxUPByID(int id) const;   // -1 when absent
    [[nodiscard]] int getSpiritPicByID(int id) const;          // -1 when absent
    [[nodiscard]] int getSpiritCostByID(int id) const;
    [[nodiscard]] int getSpiritRareByID(int id) const;
    [[nodiscard]] int getSpiritElementByID(int id) const;
    [[nodiscard]] const char* getSpiritDescByID(int id) const;
    [[nodiscard]] bool isSpiritPowerfulByID(int id) const;
    [[nodiscard]] int getSpiritSkillByID(int id) const;
    // Picture status of a card of type `id` at `level`: 1 basic, 2 at the
    // first level cap (unless that cap is 1), 3 past it; 1 for an absent type.
    [[nodiscard]] int getStatusByID(int id, int level) const;
    // The same card table under its older names.
    [[nodiscard]] const char* getMonsterNameByID(int id) const;
    [[nodiscard]] const char* getMonsterPicByID(int id) const;
    [[nodiscard]] int getMonsterElementByID(int id) const;

    [[nodiscard]] const char* getTowerBossNameByID(int id) const;
    [[nodiscard]] const char* getTowerBossPicByID(int id) const;
    [[nodiscard]] int getTowerBossElementByID(int id) const;  // -1 when absent

    [[nodiscard]] const char* getItemNameByID(int id) const;

    // The typed rows of a card type, an equipment type and a card level;
    // null when absent. Valid until a table is set or changed.
    [[nodiscard]] const table_rows::Spirit* getSpiritRow(int id) const
    {
        return m_spiritRows.find(m_dtSpiritDatas, id);
    }
    [[nodiscard]] const table_rows::Equipment* getEquipmentRow(int id) const
    {
        return m_equipmentRows.find(m_dtEquipmentDatas, id);
    }
    [[nodiscard]] const table_rows::CardExp* getCardExpRow(int level) const
    {
        return m_cardExpRows.find(m_dtCardExpDatas, level);
    }

    [[nodiscard]] const char* getEquipmentIconByID(int id) const;
    [[nodiscard]] const char* getEquipmentNameByID(int id) const;
    [[nodiscard]] int getEquipmentRareByID(int id) const;

    // A random nickname: a first part from "name1" and a second from "name2"
    // of the name table, joined. "" when either list is missing or empty.
    [[nodiscard]] std::string getName() const;
    void setRandomSource(RandomSource source);
    // Back to the state at start-up: no tables, not connected, the app's
    // random source.
    void reset();

private:
    BaseData();

    // reset() clears every table below.
    plat::RefPtr<plat::Dictionary> m_dtSpiritDatas;
    plat::RefPtr<plat::Dictionary> m_dtBossDatas;
    plat::RefPtr<plat::Dictionary> m_dtTowerDatas;
    plat::RefPtr<plat::Dictionary> m_dtSkillDatas;
    plat::RefPtr<plat::Dictionary> m_dtMonsterDatas;
    plat::RefPtr<plat::Dictionary> m_dtUpgradeExpDatas;
    plat::RefPtr<plat::Array> m_arComplexDatas;
    plat::RefPtr<plat::Dictionary> m_dtCardExpDatas;
    plat::RefPtr<plat::Dictionary> m_dtItemDatas;
    plat::RefPtr<plat::Dictionary> m_dtSpiritSpecialDatas;
    plat::RefPtr<plat::Dictionary> m_dtGachaData;
    plat::RefPtr<plat::Dictionary> m_dtTalkData;
    plat::RefPtr<plat::Dictionary> m_dtTutorialData;
    plat::RefPtr<plat::Dictionary> m_dtComposeData;
    plat::RefPtr<plat::Dictionary> m_dtComboDatas;
    plat::RefPtr<plat::Dictionary> m_dtUserinsign;
    bool m_IsConnect = false;
    plat::RefPtr<plat::Dictionary> m_dtRandomName;
    plat::RefPtr<plat::Dictionary> m_dtEquipmentDatas;
    plat::RefPtr<plat::Dictionary> m_dtEquipmentSaleDatas;

    // The tables' typed rows; a look-up reads a changed table again.
    mutable table_rows::TableRows<table_rows::Spirit> m_spiritRows{ table_rows::readSpirit };
    mutable table_rows::TableRows<table_rows::Equipment> m_equipmentRows{ table_rows::readEquipment };
    mutable table_rows::TableRows<table_rows::CardExp> m_cardExpRows{ table_rows::readCardExp };

    RandomSource m_random;
};
