/*
 * Binding and unbinding set only the target pointer, which isRunning reads.
 */
#include "platform/actions/Action.h"

namespace plat {

void Action::startWithTarget(Node* target) { m_target = target; }

void Action::stop() { m_target = nullptr; }

}  // namespace plat
