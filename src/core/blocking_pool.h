#pragma once
// Threads for blocking work. The pool grows on demand so that no job ever
// queues behind a slow one; idle threads are reused and retire after a while.
#include <functional>

namespace tarnel::core {

void spawn_blocking(std::function<void()> job);

}  // namespace tarnel::core
