#pragma once

#include "data/player/TianGongData.h"
#include "data/player/TianMenData.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// The two stage-challenge lines with the attempts left and the choices of the
// stage being played. Made by the first stage-entry reply and refilled by each
// later one.
class UserStageData : public plat::Object {
public:
    static UserStageData* create();

    virtual TianMenData* getTianMen() const { return m_TianMen; }
    virtual void setTianMen(TianMenData* value) { m_TianMen = value; }
    virtual TianGongData* getTianGong() const { return m_TianGong; }
    virtual void setTianGong(TianGongData* value) { m_TianGong = value; }
    virtual int getFightNum() const { return m_FightNum; }
    virtual void setFightNum(int value) { m_FightNum = value; }
    virtual int getStageType() const { return m_StageType; }
    virtual void setStageType(int value) { m_StageType = value; }
    virtual int getElement() const { return m_Element; }
    virtual void setElement(int value) { m_Element = value; }
    virtual int getLevel() const { return m_Level; }
    virtual void setLevel(int value) { m_Level = value; }
    virtual plat::String* get_Name() const { return m_Name; }
    virtual void set_Name(plat::String* value) { m_Name = value; }
    virtual int getTianMingReward() const { return m_TianMingReward; }
    virtual void setTianMingReward(int value) { m_TianMingReward = value; }
    virtual int getStageFailed() const { return m_StageFailed; }
    virtual void setStageFailed(int value) { m_StageFailed = value; }
    virtual bool getBeStay() const { return m_BeStay; }
    virtual void setBeStay(bool value) { m_BeStay = value; }

    // After a stage fight, on the line of `StageType` (0 the door line, any
    // other value the sky line): a won fight gives -1 when that line is cleared
    // (its progress equals its maximum) and 0 otherwise; a lost one gives the
    // line's progress, where the run ended.
    void updateStageFailed(bool victory);

protected:
    UserStageData() = default;
    bool init();

private:
    plat::RefPtr<TianMenData> m_TianMen;
    plat::RefPtr<TianGongData> m_TianGong;
    int m_FightNum = 0;
    int m_StageType = 0;
    int m_Element = 0;
    int m_Level = 0;
    plat::RefPtr<plat::String> m_Name;
    int m_TianMingReward = 0;
    int m_StageFailed = 0;
    bool m_BeStay = true;
};
