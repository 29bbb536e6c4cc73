#pragma once
// libcurl, opened the first time the program speaks HTTP: linked at start it
// brings a dozen libraries (TLS, LDAP, SSH, RTMP) whose loading every start
// would pay for, while only an update check needs them.
#include <curl/curl.h>

#include <string>

namespace tarnel::platform::linux_curl {

struct CurlCalls {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...);
  CURLcode (*easy_perform)(CURL* curl);
  CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...);
  void (*easy_cleanup)(CURL* curl);
  const char* (*easy_strerror)(CURLcode code);
};

// The library's calls, its global set-up done; null when it cannot be opened,
// `why` then saying so.
const CurlCalls* curl_calls(std::string& why);

}  // namespace tarnel::platform::linux_curl
