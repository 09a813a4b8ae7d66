#include "foundation/singleton.h"

#include <boost/core/demangle.hpp>

std::string OrvaneFramework::FullNameOf(const std::type_info& type) {
  return boost::core::demangle(type.name());
}
