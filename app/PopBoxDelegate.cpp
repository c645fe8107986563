#include "app/PopBoxDelegate.h"

PopBoxDelegate::~PopBoxDelegate()
{
    if (m_delegateAlive)
        *m_delegateAlive = false;
}

void PopBoxDelegate::popBoxCallBack(int, int) { }

std::shared_ptr<const bool> PopBoxDelegate::getDelegateLifeFlag() const
{
    if (!m_delegateAlive)
        m_delegateAlive = std::make_shared<bool>(true);
    return m_delegateAlive;
}
