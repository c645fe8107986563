/*
 * Builds the current task from the success part of a task-status reply, starting from a blank
 * record.
 */
#include "data/player/TasksInfoData.h"
#include "game_block.pb.h"

TasksInfoData* TasksInfoData::create()
{
    auto* record = new TasksInfoData;
    return plat::finishCreate(record, record->init());
}

bool TasksInfoData::init()
{
    return true;
}

// Protobuf makes the nested name an alias of task_status_block_task_status_success, the flat name
// that the header uses, so both signatures match.
TasksInfoData* TasksInfoData::createWithBlock(const google::protobuf::task_status_block::task_status_success& block)
{
    TasksInfoData* task = create();
    task->setTaskId(static_cast<int>(block.task_id()));
    task->setTaskName(plat::String::create(block.task_name()));
    task->setTaskDesc(plat::String::create(block.task_desc()));
    task->setBonusDesc(plat::String::create(block.bonus_desc()));
    task->setTaskStatus(static_cast<int>(block.task_status()));
    return task;
}
