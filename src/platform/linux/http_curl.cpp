#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "platform/http.h"

namespace tarnel::platform {
namespace {

void init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  const HttpGet& request;
  CURL* curl;
  std::string body;
  std::size_t received = 0;
  bool started = false;
  bool too_large = false;
  bool not_taken = false;
  std::exception_ptr failure;

  void start() {
    if (started) return;
    started = true;
    curl_off_t length = -1;
    std::optional<std::uint64_t> announced;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
      announced = static_cast<std::uint64_t>(length);
    if (request.on_start) request.on_start(announced);
  }
};

// Nothing may unwind through curl: a throwing callback ends the transfer and
// is rethrown after it.
size_t on_body(char* data, size_t, size_t size, void* self) {
  auto* t = static_cast<Transfer*>(self);
  try {
    t->start();
    if (t->received + size > t->request.max_bytes) {
      t->too_large = true;
      return 0;
    }
    t->received += size;
    if (t->request.on_data) {
      if (!t->request.on_data(std::string_view(data, size))) {
        t->not_taken = true;
        return 0;
      }
    } else {
      t->body.append(data, size);
    }
    if (t->request.on_chunk) t->request.on_chunk(size);
    return size;
  } catch (...) {
    t->failure = std::current_exception();
    return 0;
  }
}

long seconds(std::chrono::seconds s) { return static_cast<long>(s.count()); }

HttpResult failed(std::string why) { return {false, {}, std::move(why)}; }

}  // namespace

HttpResult http_get(const HttpGet& request) {
  init_once();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) return failed("the transfer could not be set up");
  CURL* c = handle.get();
  Transfer t{request, c};
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, request.allow_plain_http ? "https,http" : "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // Worker threads: time-outs must not rely on signals.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, seconds(request.connect_limit));
  curl_easy_setopt(c, CURLOPT_TIMEOUT, seconds(request.total_limit));
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconds(request.stall_limit));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Tarnel");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);

  CURLcode code = curl_easy_perform(c);
  if (t.failure) std::rethrow_exception(t.failure);
  if (t.too_large || code == CURLE_FILESIZE_EXCEEDED)
    return failed("the answer is larger than " + std::to_string(request.max_bytes) + " bytes");
  if (t.not_taken) return failed("the answer could not be stored");
  if (code != CURLE_OK) return failed(error[0] ? error : curl_easy_strerror(code));
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return failed("the server answered with status " + std::to_string(status));
  t.start();
  return {true, std::move(t.body), {}};
}

}  // namespace tarnel::platform
