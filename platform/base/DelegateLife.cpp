/*
 * Makes the shared flag on first request and sets it false on destruction, which holders of the
 * flag then see.
 */
#include "platform/base/DelegateLife.h"

namespace plat {

DelegateLife::~DelegateLife()
{
    if (m_alive)
        *m_alive = false;
}

std::shared_ptr<const bool> DelegateLife::getDelegateLifeFlag() const
{
    if (!m_alive)
        m_alive = std::make_shared<bool>(true);
    return m_alive;
}

}  // namespace plat
