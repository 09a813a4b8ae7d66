/*
 * Runs web requests on one libcurl multi handle. `Start` sets up a transfer and returns; data
 * moves only while `Poll` is called, which also reports results and progress and drops transfers
 * that are done or aborted. `Receive` fills the request's body during those calls.
 */
#include "platform/curl_web.h"

#include <curl/curl.h>
#include <fmt/core.h>

namespace platform {
namespace {

using engine::WebRequest;

std::string TooLarge() {
  return fmt::format("The answer holds more than {} bytes", engine::Web::most_answer_bytes);
}

size_t Receive(char* data, size_t, size_t count, void* receiver) {
  auto& request = *static_cast<WebRequest*>(receiver);
  // Subtracting avoids a sum that could overflow. With a limit of 100 and 90 bytes held, a piece
  // of 11 is refused whole.
  if (count > engine::Web::most_answer_bytes - request.body.size()) {
    // Set before the transfer fails, so that `Poll` keeps this text instead of curl's general
    // write error.
    request.error = TooLarge();
    return CURL_WRITEFUNC_ERROR;
  }
  request.body.append(data, count);
  return count;
}

}  // namespace

struct CurlWeb::Transfer {
  ~Transfer() {
    // The handle must leave the multi handle before it is freed, and the header list must last as
    // long as the handle that uses it.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  std::shared_ptr<WebRequest> request;
  CURLM* multi = nullptr;
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
  // Curl writes here through a plain pointer, so a transfer must not move; `std::list` keeps it in
  // place.
  char error[CURL_ERROR_SIZE] = "";
};

CurlWeb::CurlWeb() = default;

CurlWeb::~CurlWeb() {
  // Each transfer's destructor still uses the multi handle, so they go first.
  transfers_.clear();
  curl_multi_cleanup(multi_);
}

void CurlWeb::Start(std::shared_ptr<WebRequest> request, const std::string& url, const std::string& body,
                    const Headers& headers) {
  constexpr long kMostRedirects = 5;
  if (!multi_) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
  }
  Transfer& transfer = transfers_.emplace_back();
  transfer.request = std::move(request);
  transfer.multi = multi_;
  for (const auto& [name, value] : headers)
    transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
  CURL* easy = transfer.easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Makes an HTTP status of 400 or above a failed transfer, which `Poll` then reports as an error.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
  // Stops answers that announce too great a length; `Receive` counts the bytes of the rest.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(engine::Web::most_answer_bytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.request.get());
  if (!body.empty()) {
    // The size must come before the copy, which would otherwise end at the first zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.data());
  }
  curl_multi_add_handle(multi_, easy);
}

void CurlWeb::Poll() {
  if (transfers_.empty()) return;
  int count = 0;
  curl_multi_perform(multi_, &count);
  while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
    const Transfer& transfer = *std::ranges::find(transfers_, message->easy_handle, &Transfer::easy);
    transfer.request->done = true;
    if (message->data.result == CURLE_OK || !transfer.request->error.empty()) continue;
    // One that announces its size is refused before it comes.
    if (message->data.result == CURLE_FILESIZE_EXCEEDED) {
      transfer.request->error = TooLarge();
      continue;
    }
    transfer.request->error = *transfer.error ? transfer.error : curl_easy_strerror(message->data.result);
  }
  for (const Transfer& transfer : transfers_) {
    WebRequest& request = *transfer.request;
    curl_off_t length = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // An unknown length is reported as -1 and shows as 0; 250 bytes of 1000 show as 0.25.
    request.progress = request.done ? 1
                       : length > 0 ? static_cast<float>(request.body.size()) / static_cast<float>(length)
                                    : 0;
  }
  // Comes last, because the loop above looks up finished handles in this list. An aborted request
  // goes without being marked done.
  transfers_.remove_if([](const Transfer& it) { return it.request->done || it.request->aborted; });
}

}  // namespace platform
