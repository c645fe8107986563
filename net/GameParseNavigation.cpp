#include "net/GameParseNavigation.h"

#include "app/SceneMgr.h"

GameParseNavigation* GameParseNavigation::shareGameParseNavigation()
{
    static GameParseNavigation* shared = new GameParseNavigation;
    return shared;
}

int GameParseNavigation::ParseRevResult(const char* data, int length)
{
    ReceivedBody body;
    if (data && length > 0) {
        body.data.assign(data, static_cast<std::size_t>(length));
        body.zeroTerminated = data[length] == '\0';
    }
    body.length = length;
    body.thread = std::this_thread::get_id();
    m_received.push_back(std::move(body));
    SceneMgr::shareSceneMgr()->hideLoading();
    return 0;
}
