add_library(common INTERFACE)
target_include_directories(common INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_compile_definitions(common INTERFACE GLM_FORCE_CTOR_INIT)
target_link_libraries(common INTERFACE Boost::headers fmt::fmt glm::glm Threads::Threads)
if(PELLWICK_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  target_compile_options(common INTERFACE ${sanitizers} -fno-omit-frame-pointer -Wno-maybe-uninitialized)
  target_link_options(common INTERFACE ${sanitizers})
endif()

set(PELLWICK_HEADERS
    <algorithm> <array> <charconv> <chrono> <cmath> <coroutine> <deque> <functional> <list> <map> <memory>
    <mutex> <numeric> <optional> <set> <span> <string> <string_view> <unordered_map> <unordered_set> <variant>
    <vector> <boost/describe.hpp> <fmt/format.h> <glm/glm.hpp>)
file(CONFIGURE OUTPUT headers.cpp CONTENT "")
add_library(headers OBJECT ${CMAKE_BINARY_DIR}/headers.cpp)
target_link_libraries(headers PRIVATE common)
target_precompile_headers(headers PRIVATE ${PELLWICK_HEADERS})

# One object library for a folder. Objects, not archives: components register themselves from statics.
function(pellwick_module name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg OWN_HEADERS "" USES)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC common PRIVATE ${arg_USES})
  if(arg_OWN_HEADERS)
    target_precompile_headers(${name} PRIVATE ${PELLWICK_HEADERS})
  else()
    target_precompile_headers(${name} REUSE_FROM headers)
  endif()
  set(PELLWICK_MODULES ${PELLWICK_MODULES} ${name} PARENT_SCOPE)
endfunction()

# A program made of its own sources and every module declared so far.
function(pellwick_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${PELLWICK_MODULES})
  # Exported names make stack traces in the log readable.
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  target_link_libraries(${name} PRIVATE baked_assets)
endfunction()

add_library(baked_assets INTERFACE)
add_dependencies(baked_assets baked)
