/*
 * Performs an HTTPS GET through WinHTTP with a total deadline, a per-wait stall limit and a size
 * cap. http_get parses the URL with crack, opens one session, then loops: send opens a fresh
 * connection and request for the current URL with WinHTTP's own redirect handling turned off, so
 * each redirect is checked here and must lead to https. On status 200 it reads the body in 64 KiB
 * chunks, into a string or out through on_data, setting the receive timeout before each read to
 * the smaller of the stall limit and the time left. The Internet handles close themselves through
 * CloseInternet.
 */
#include <windows.h>

#include <winhttp.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <variant>

#include "json/text.h"
#include "platform/http.h"
#include "platform/windows/wide.h"

namespace tarnel::platform {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxRedirects = 5;

struct CloseInternet {
  void operator()(HINTERNET h) const { ::WinHttpCloseHandle(h); }
};
using Internet = std::unique_ptr<void, CloseInternet>;

struct Cracked {
  std::wstring scheme, host, path;
  INTERNET_PORT port = 0;
  bool https = false;
};

std::optional<Cracked> crack(const std::wstring& url) {
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // A nonzero length with a null pointer asks WinHttpCrackUrl to point each field into url, so the
  // pieces are copied out with their lengths before url can go away.
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = DWORD(-1);
  if (url.empty() || !::WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) return std::nullopt;
  if (!parts.lpszScheme || !parts.lpszHostName || parts.dwHostNameLength == 0) return std::nullopt;
  Cracked c;
  c.scheme.assign(parts.lpszScheme, parts.dwSchemeLength);
  c.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  if (parts.lpszUrlPath) c.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  if (parts.lpszExtraInfo) c.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (c.path.empty()) c.path = L"/";
  c.port = parts.nPort;
  c.https = parts.nScheme == INTERNET_SCHEME_HTTPS;
  return c;
}

HttpResult failed(std::string why) { return {false, {}, std::move(why)}; }

HttpResult answered_with(DWORD status) {
  HttpResult out = failed("the server answered with status " + std::to_string(status));
  out.status = static_cast<int>(status);
  return out;
}

std::string error_text(const char* step) {
  return std::string(step) + " failed (error " + std::to_string(::GetLastError()) + ")";
}

int ms(Clock::duration d) {
  auto n = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  // Clamps to 1..INT_MAX milliseconds so no wait is ever zero or negative: a deadline 0.4 ms away
  // or already passed still gives 1.
  return n < 1 ? 1 : n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n);
}

std::optional<std::wstring> header(HINTERNET request, DWORD which) {
  DWORD size = 0;
  ::WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &size,
                        WINHTTP_NO_HEADER_INDEX);
  // The first call, with no buffer, only asks for the size in bytes; an absent header fails with
  // another error and yields nullopt.
  if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return std::nullopt;
  // The extra wchar_t leaves room for the terminating null the second call writes; on success size
  // excludes that null, so the resize trims it.
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  if (!::WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &size,
                             WINHTTP_NO_HEADER_INDEX))
    return std::nullopt;
  value.resize(size / sizeof(wchar_t));
  return value;
}

Internet open_session() {
  // The system's proxy settings; older systems have no automatic choice.
  HINTERNET s = ::WinHttpOpen(L"Tarnel", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                              WINHTTP_NO_PROXY_BYPASS, 0);
  if (!s)
    s = ::WinHttpOpen(L"Tarnel", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  return Internet(s);
}

// Returned to http_get so the body can still be read; members are destroyed in reverse, closing
// the request before its connection.
struct Answer {
  Internet connection, request;
  DWORD status = 0;
};

// Sends one request; redirects are not followed here but checked by the caller.
std::variant<Answer, std::string> send(HINTERNET session, const Cracked& url, const HttpGet& r,
                                       Clock::time_point deadline) {
  Answer a;
  // Each call opens its own connection, so a redirect to another host or port needs nothing
  // carried over.
  a.connection.reset(::WinHttpConnect(session, url.host.c_str(), url.port, 0));
  if (!a.connection) return error_text("connecting");
  a.request.reset(::WinHttpOpenRequest(a.connection.get(), L"GET", url.path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                       WINHTTP_DEFAULT_ACCEPT_TYPES, url.https ? WINHTTP_FLAG_SECURE : 0));
  if (!a.request) return error_text("opening the request");
  // So every hop goes back to http_get, where the https check and the redirect count apply.
  DWORD no_redirects = WINHTTP_DISABLE_REDIRECTS;
  ::WinHttpSetOption(a.request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &no_redirects, sizeof no_redirects);
  // No wait may outlast what is left of the whole transfer.
  int left = ms(deadline - Clock::now());
  // With a 30 s connect limit and 12 s left of the total, both connect waits get 12000 ms.
  int connect = std::min(ms(r.connect_limit), left), stall = std::min(ms(r.stall_limit), left);
  ::WinHttpSetTimeouts(a.request.get(), connect, connect, stall, stall);
  // The wait for the answer's headers has a limit of its own (90 s unless set).
  ::WinHttpSetOption(a.request.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &stall, sizeof stall);
  if (!::WinHttpSendRequest(a.request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0))
    return error_text("sending the request");
  if (!::WinHttpReceiveResponse(a.request.get(), nullptr)) return error_text("receiving the answer");
  DWORD size = sizeof a.status;
  if (!::WinHttpQueryHeaders(a.request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &a.status, &size, WINHTTP_NO_HEADER_INDEX))
    return error_text("reading the status");
  return a;
}

bool is_redirect(DWORD status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

}  // namespace

HttpResult http_get(const HttpGet& request) {
  const auto deadline = Clock::now() + request.total_limit;
  auto url = crack(windows::wide(request.url));
  // Plain http passes only when allow_plain_http is set and the scheme is "http" in any letter
  // case; a URL that does not parse gets the same refusal.
  if (!url || (!url->https && !(request.allow_plain_http && text::lower_ascii(windows::narrow(url->scheme)) == "http")))
    return failed("only https addresses are fetched");
  Internet session = open_session();
  if (!session) return failed(error_text("setting up the transfer"));
  // The first request is hop 0, so up to kMaxRedirects (5) redirects are followed and a sixth
  // fails.
  for (int redirects = 0;; ++redirects) {
    auto sent = send(session.get(), *url, request, deadline);
    if (auto* why = std::get_if<std::string>(&sent)) return failed(*why);
    auto& answer = std::get<Answer>(sent);
    if (is_redirect(answer.status)) {
      auto location = header(answer.request.get(), WINHTTP_QUERY_LOCATION);
      auto next = location ? crack(*location) : std::nullopt;
      // A redirect to plain http is refused even when allow_plain_http is set; this check comes
      // before the count.
      if (!next || !next->https) return failed("a redirect led to an address that is not https");
      if (redirects >= kMaxRedirects) return failed("too many redirects");
      // The previous answer's handles close when sent goes out of scope at continue.
      url = next;
      continue;
    }
    // Any other status, including other 2xx codes, fails and carries the status.
    if (answer.status != 200) return answered_with(answer.status);
    std::optional<std::uint64_t> announced;
    // A Content-Length that does not parse as a number is ignored, leaving announced empty.
    if (auto length = header(answer.request.get(), WINHTTP_QUERY_CONTENT_LENGTH)) {
      try {
        announced = std::stoull(*length);
      } catch (const std::exception&) {
      }
    }
    if (request.on_start) request.on_start(announced);
    std::string body;
    std::uint64_t received = 0;
    char chunk[65536];
    for (;;) {
      auto left = deadline - Clock::now();
      if (left <= Clock::duration::zero()) return failed("the transfer took longer than its time limit");
      int wait = ms(left) < ms(request.stall_limit) ? ms(left) : ms(request.stall_limit);
      ::WinHttpSetOption(answer.request.get(), WINHTTP_OPTION_RECEIVE_TIMEOUT, &wait, sizeof wait);
      DWORD got = 0;
      if (!::WinHttpReadData(answer.request.get(), chunk, sizeof chunk, &got)) return failed(error_text("reading"));
      if (got == 0) break;
      // Checked before keeping the chunk: with max_bytes 100000, a second 65536-byte chunk fails
      // because 131072 > 100000.
      if (received + got > request.max_bytes)
        return failed("the answer is larger than " + std::to_string(request.max_bytes) + " bytes");
      received += got;
      // With on_data set the body stays empty and bytes go only to on_data; false from it stops
      // the transfer.
      if (!request.on_data) body.append(chunk, got);
      else if (!request.on_data(std::string_view(chunk, got))) return failed("the answer could not be stored");
      if (request.on_chunk) request.on_chunk(got);
    }
    // A mismatch with the announced length in either direction fails; without Content-Length any
    // amount up to max_bytes is accepted.
    if (announced && *announced != received) return failed("the transfer stopped early");
    return {true, std::move(body), {}};
  }
}

}  // namespace tarnel::platform
