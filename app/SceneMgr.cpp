#include "app/SceneMgr.h"

SceneMgr* SceneMgr::shareSceneMgr()
{
    static SceneMgr* shared = new SceneMgr;
    return shared;
}

void SceneMgr::showPopBox(const char* title, const char* message, bool withCancel, bool withOK,
                          PopBoxDelegate* delegate, int boxTag)
{
    PopBoxRecord record;
    record.hasTitle = title != nullptr;
    record.title = title ? title : "";
    record.message = message ? message : "";
    record.withCancel = withCancel;
    record.withOK = withOK;
    record.delegate = delegate;
    record.boxTag = boxTag;
    m_popBoxes.push_back(record);
}

void SceneMgr::hideLoading()
{
    ++m_hideLoadingCount;
}

void SceneMgr::connectErrorExplore()
{
    ++m_connectErrorExploreCount;
}

void SceneMgr::clearCallRecords()
{
    m_popBoxes.clear();
    m_hideLoadingCount = 0;
    m_connectErrorExploreCount = 0;
}
