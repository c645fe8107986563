/*
 * Holds one task as display texts plus two numbers, its id and its status. The name, description
 * and bonus texts arrive ready-made from the reply, so a reader can show them without looking the
 * task up by id. Nothing here interprets the status or advances it.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// The current task shown by the home screen's task pop-up.
class TasksInfoData : public plat::Object {
public:
    // Gives a task with id 0, status 0 and no texts set.
    static TasksInfoData* create();
    // The task of a task-status reply.
    static TasksInfoData* createWithBlock(const google::protobuf::task_status_block_task_status_success& block);

    virtual plat::String* getTaskName() const { return m_TaskName; }
    virtual void setTaskName(plat::String* value) { m_TaskName = value; }
    virtual plat::String* getTaskDesc() const { return m_TaskDesc; }
    virtual void setTaskDesc(plat::String* value) { m_TaskDesc = value; }
    virtual plat::String* getBonusDesc() const { return m_BonusDesc; }
    virtual void setBonusDesc(plat::String* value) { m_BonusDesc = value; }
    virtual int getTaskId() const { return m_TaskId; }
    virtual void setTaskId(int value) { m_TaskId = value; }
    // The status is the message's value cast to int, so its meaning follows the protocol.
    virtual int getTaskStatus() const { return m_TaskStatus; }
    virtual void setTaskStatus(int value) { m_TaskStatus = value; }

protected:
    TasksInfoData() = default;
    bool init();

private:
    plat::RefPtr<plat::String> m_TaskName;
    plat::RefPtr<plat::String> m_TaskDesc;
    plat::RefPtr<plat::String> m_BonusDesc;
    int m_TaskId = 0;
    int m_TaskStatus = 0;
};
