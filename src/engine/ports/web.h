#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

/// An HTTP request on its way. It is polled, and goes on whether or not anybody holds it.
struct WebRequest {
  bool done = false;
  /// Empty on success. A status of 400 or more is an error.
  std::string error;
  std::string body;
  /// Of the download, from 0 to 1.
  float progress = 0;
  /// Set it to have the request dropped.
  bool aborted = false;
};

/// The port for web requests.
class Web {
 public:
  using Headers = std::map<std::string, std::string>;

  virtual ~Web() = default;
  /// A POST when there is a body, else a GET. An address that is not allowed fails at once, unsent.
  static std::shared_ptr<WebRequest> Send(const std::string& url, const std::string& body = {},
                                          const Headers& headers = {});
  /// HTTPS, where certificates tell who answers, or plain HTTP to this machine.
  static bool IsAllowed(const std::string& url);
  /// The engine calls it once a step.
  virtual void Poll() = 0;

  static inline Web* port = nullptr;
  /// The most that an answer may hold; one that would hold more fails. Updates are the largest answers.
  static inline size_t most_answer_bytes = size_t{64} << 20;

 private:
  virtual void Start(std::shared_ptr<WebRequest> request, const std::string& url, const std::string& body,
                     const Headers& headers) = 0;
};

}  // namespace engine
