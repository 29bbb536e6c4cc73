/*
 * Performs one HTTP GET through the table of curl functions from curl_calls, with the request's
 * limits, redirects only to https, and peer and host checks on. curl hands each body piece to
 * on_body with a Transfer, which announces the start once, enforces max_bytes, and either passes
 * the data to on_data or collects it in body. After the transfer, http_get turns the callback
 * flags, curl's code and the response status into an HttpResult, rethrowing any exception a
 * callback threw.
 */
#include <memory>

#include "platform/http.h"
#include "platform/linux/curl_calls.h"

namespace tarnel::platform {
namespace {

using linux_curl::CurlCalls;

// State shared by http_get and on_body for one transfer; it lives on http_get's stack, and
// easy_perform returns only when curl is done with it.
struct Transfer {
  const HttpGet& request;
  const CurlCalls& api;
  CURL* curl;
  std::string body;
  std::size_t received = 0;
  bool started = false;
  bool too_large = false;
  bool not_taken = false;
  std::exception_ptr failure;

  // Runs on the first body piece, or after a success with an empty body, so on_start fires once,
  // with the announced length when curl knows one, else nullopt.
  void start() {
    if (started) return;
    started = true;
    curl_off_t length = -1;
    std::optional<std::uint64_t> announced;
    if (api.easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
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
    // Checked before counting: with max_bytes 100 and 90 received, a 20-byte piece sets too_large,
    // and returning 0 makes curl stop with a write error.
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

HttpResult answered_with(int status) {
  HttpResult out = failed("the server answered with status " + std::to_string(status));
  out.status = status;
  return out;
}

}  // namespace

HttpResult http_get(const HttpGet& request) {
  std::string why;
  const CurlCalls* api = linux_curl::curl_calls(why);
  if (!api) return failed(why);
  std::unique_ptr<CURL, void (*)(CURL*)> handle(api->easy_init(), api->easy_cleanup);
  if (!handle) return failed("the transfer could not be set up");
  CURL* c = handle.get();
  Transfer t{request, *api, c};
  char error[CURL_ERROR_SIZE] = {};
  auto set = [&](CURLoption option, auto value) { api->easy_setopt(c, option, value); };
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, request.allow_plain_http ? "https,http" : "https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 5L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Worker threads: time-outs must not rely on signals.
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  set(CURLOPT_CONNECTTIMEOUT, seconds(request.connect_limit));
  set(CURLOPT_TIMEOUT, seconds(request.total_limit));
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, seconds(request.stall_limit));
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
  set(CURLOPT_FAILONERROR, 1L);
  set(CURLOPT_USERAGENT, "Tarnel");
  set(CURLOPT_ERRORBUFFER, static_cast<char*>(error));
  set(CURLOPT_WRITEFUNCTION, &on_body);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&t));

  CURLcode code = api->easy_perform(c);
  // Checked first, so a callback's exception wins over every flag and curl code.
  if (t.failure) std::rethrow_exception(t.failure);
  if (t.too_large || code == CURLE_FILESIZE_EXCEEDED)
    return failed("the answer is larger than " + std::to_string(request.max_bytes) + " bytes");
  if (t.not_taken) return failed("the answer could not be stored");
  long status = 0;
  api->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Either curl failed on an HTTP error status, or a finished transfer had a status such as 204
  // that is not 200; both report the status.
  if (code == CURLE_HTTP_RETURNED_ERROR || (code == CURLE_OK && status != 200))
    return answered_with(static_cast<int>(status));
  if (code != CURLE_OK) return failed(error[0] ? error : api->easy_strerror(code));
  // A body of zero bytes never reached on_body, so the start is announced here.
  t.start();
  return {true, std::move(t.body), {}};
}

}  // namespace tarnel::platform
