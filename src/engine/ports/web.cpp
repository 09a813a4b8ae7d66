/*
 * Vets an address before a request leaves: Send hands the port only what IsAllowed accepts, and
 * otherwise returns a request that is already done with its error set, so a caller polls both
 * alike.
 */
#include "engine/ports/web.h"

#include "engine/base/strings.h"

namespace engine {

bool Web::IsAllowed(const std::string& url) {
  const std::string lower = ToLower(url);
  for (const std::string_view start : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    if (!lower.starts_with(start)) continue;
    // Only a port may follow the host, or "http://localhost.example.org" would pass.
    const size_t host_end =
        lower.find_first_not_of("0123456789", start.size() + (lower[start.size()] == ':'));
    return host_end == lower.npos || lower[host_end] == '/';
  }
  return lower.starts_with("https://");
}

std::shared_ptr<WebRequest> Web::Send(const std::string& url, const std::string& body,
                                      const Headers& headers) {
  auto request = std::make_shared<WebRequest>();
  if (port && IsAllowed(url)) {
    port->Start(request, url, body, headers);
  } else {
    *request = {.done = true, .error = "The address is neither HTTPS nor on this machine"};
  }
  return request;
}

}  // namespace engine
