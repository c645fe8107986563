/*
 * Remembers the newest application object in one static pointer, set on construction.
 */
#include "platform/app/Application.h"

namespace plat {

namespace {

Application* s_instance = nullptr;

}  // namespace

Application::Application()
{
    s_instance = this;
}

Application::~Application()
{
    // An older object's destructor must not clear a newer object's entry.
    if (s_instance == this)
        s_instance = nullptr;
}

Application* Application::getInstance()
{
    return s_instance;
}

}  // namespace plat
