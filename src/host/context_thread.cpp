/*
 * Runs the context factory on a thread with a larger stack and waits: a context, none if the
 * factory threw, or the thread's error text.
 */
#include "host/context_thread.h"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <string>

#include "core/log.h"

namespace tarnel::host {
namespace {

// On the caller's stack; the join makes the thread's write to context visible to the caller.
struct Job {
  const std::function<AppContext()>* make;
  std::optional<AppContext> context;
};

void* run_job(void* data) {
  auto* job = static_cast<Job*>(data);
  try {
    job->context = (*job->make)();
  } catch (const std::exception& e) {
    core::log_line(std::string("thread 'context' failed: ") + e.what());
  } catch (...) {
    core::log_line("thread 'context' failed");
  }
  return nullptr;
}

}  // namespace

ContextOutcome build_on_context_thread(const std::function<AppContext()>& make) {
  Job job{&make, std::nullopt};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, kContextStackBytes);
  pthread_t thread;
  if (rc == 0) rc = pthread_create(&thread, &attr, run_job, &job);
  pthread_attr_destroy(&attr);
  // pthread calls return the error number itself.
  if (rc != 0) return {std::nullopt, std::strerror(rc)};
  pthread_join(thread, nullptr);
  return {std::move(job.context), {}};
}

}  // namespace tarnel::host
