/*
 * Keeps a tower level's number together with its name, head icon text and tip text. The number is
 * a plain int, while the texts are counted references that the record shares with whoever else
 * holds them.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// The texts of one tower level.
class TowerLevelInfo : public plat::Object {
public:
    static TowerLevelInfo* create();
    static TowerLevelInfo* createWithBlock(const google::protobuf::tower_level_info& block);

    virtual int getTower_lv() const { return m_Tower_lv; }
    virtual void setTower_lv(int value) { m_Tower_lv = value; }
    virtual plat::String* getTowerName() const { return m_TowerName; }
    virtual void setTowerName(plat::String* value) { m_TowerName = value; }
    virtual plat::String* getTowerHeadIcons() const { return m_TowerHeadIcons; }
    virtual void setTowerHeadIcons(plat::String* value) { m_TowerHeadIcons = value; }
    virtual plat::String* getTipWords() const { return m_TipWords; }
    virtual void setTipWords(plat::String* value) { m_TipWords = value; }

protected:
    TowerLevelInfo() = default;
    bool init();

private:
    int m_Tower_lv = 0;
    // The three texts stay null in a record from plain create() until a setter runs;
    // createWithBlock sets them all.
    plat::RefPtr<plat::String> m_TowerName;
    plat::RefPtr<plat::String> m_TowerHeadIcons;
    plat::RefPtr<plat::String> m_TipWords;
};
