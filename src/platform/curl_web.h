#pragma once

#include <list>

#include "engine/ports/web.h"

namespace platform {

/// Web requests over libcurl, without blocking. The library is started by the first request.
class CurlWeb : public engine::Web {
 public:
  CurlWeb();
  ~CurlWeb() override;
  void Poll() override;

 private:
  struct Transfer;

  void Start(std::shared_ptr<engine::WebRequest> request, const std::string& url, const std::string& body,
             const Headers& headers) override;

  void* multi_ = nullptr;
  std::list<Transfer> transfers_;
};

}  // namespace platform
