#pragma once

// Shared by the SceneMgr sources: the templates that open a screen through a
// registry slot and run a hook slot. Not for other callers.

#include "app/SceneMgr.h"
#include "platform/base/Log.h"
#include "platform/scene/Layer.h"

#include <algorithm>
#include <utility>

namespace scene_mgr_detail {

// Whether the slot is filled; logs one line naming the entry when it is not.
template <class Slot>
bool registered(const char* entry, const Slot& slot)
{
    if (slot)
        return true;
    plat::log("SceneMgr::%s: the screen is not registered", entry);
    return false;
}

}  // namespace scene_mgr_detail

template <class... Params, class... Args>
void SceneMgr::open(const char* entry, int id, const ScreenRegistry::Factory<Params...>& factory, Switch how,
                    Args&&... args)
{
    if (!scene_mgr_detail::registered(entry, factory))
        return;
    plat::Layer* layer = factory(std::forward<Args>(args)...);
    if (!layer) {
        plat::log("SceneMgr::%s: the screen could not be built", entry);
        return;
    }
    shareSceneMgr()->show(id, layer, how);
}

template <class... Params, class... Args>
bool SceneMgr::runHook(std::initializer_list<int> ids, const ScreenRegistry::Hook<Params...>& hook, Args&&... args)
{
    if (!hook || std::find(ids.begin(), ids.end(), m_curUIIndex) == ids.end())
        return false;
    plat::Layer* current = m_curLayer.get();
    if (!current)
        return false;
    return hook(current, std::forward<Args>(args)...);
}
