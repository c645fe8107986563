#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

class CardFlagData;

// One stage (sub battle) of a chapter. A closed stage keeps only its id.
class SubBattleInfoData : public plat::Object {
public:
    static SubBattleInfoData* create();
    // The stage fill: an open stage (block type 1) takes every field and its
    // card flags; any other stage keeps only its id and stays closed.
    static SubBattleInfoData* createWithBlock(const google::protobuf::subbattle_detail_block& block);

    virtual int getBattleID() const { return m_BattleID; }
    virtual void setBattleID(int value) { m_BattleID = value; }
    virtual int get_progress() const { return m_progress; }
    virtual void set_progress(int value) { m_progress = value; }
    virtual bool get_status() const { return m_status; }
    virtual void set_status(bool value) { m_status = value; }
    virtual plat::Dictionary* getDtCardFlag() const { return m_DtCardFlag; }
    virtual void setDtCardFlag(plat::Dictionary* value) { m_DtCardFlag = value; }
    virtual plat::String* get_name() const { return m_name; }
    virtual void set_name(plat::String* value) { m_name = value; }
    virtual int get_BigBattleID() const { return m_BigBattleID; }
    virtual void set_BigBattleID(int value) { m_BigBattleID = value; }
    virtual int get_num() const { return m_num; }
    virtual void set_num(int value) { m_num = value; }
    virtual int get_cost() const { return m_cost; }
    virtual void set_cost(int value) { m_cost = value; }
    virtual plat::String* get_scene() const { return m_scene; }
    virtual void set_scene(plat::String* value) { m_scene = value; }
    virtual bool get_isEnd() const { return m_isEnd; }
    virtual void set_isEnd(bool value) { m_isEnd = value; }

    // Stores a card flag under its key (a card type, or a fragment icon + 12000),
    // replacing one with that key.
    void setCardFlag(int key, CardFlagData* flag);
    // The stage's collectibles: one flag per entry under its card type (or
    // fragment key), replacing a flag with that key.
    void addCardFlagsWithBlock(const google::protobuf::subbattle_card_visit_block& block);
    // Marks the flag under `key` as found; false (and nothing changes) when the
    // stage has no such flag.
    bool markCardFound(int key);

protected:
    SubBattleInfoData() = default;
    bool init();

private:
    int m_BattleID = 0;
    int m_progress = 0;
    bool m_status = false;
    plat::RefPtr<plat::Dictionary> m_DtCardFlag;
    plat::RefPtr<plat::String> m_name;
    int m_BigBattleID = 0;
    int m_num = 0;
    int m_cost = 0;
    plat::RefPtr<plat::String> m_scene;
    bool m_isEnd = false;
};
