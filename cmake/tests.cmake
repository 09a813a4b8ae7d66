include(GoogleTest)

# One process a test, since the game is made of singletons.
file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS tests/*.cpp)
pellwick_program(pellwick-tests ${test_sources})
target_include_directories(pellwick-tests PRIVATE tests)
target_link_libraries(pellwick-tests PRIVATE GTest::gmock GTest::gtest_main platform_libraries)
target_precompile_headers(pellwick-tests PRIVATE ${PELLWICK_HEADERS} <filesystem> <fstream> <gmock/gmock.h>)
# Optimising the tests' own code would only slow the build.
target_compile_options(pellwick-tests PRIVATE -O0)
gtest_discover_tests(pellwick-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                     PROPERTIES TIMEOUT 900)

file(GLOB_RECURSE scripts CONFIGURE_DEPENDS tests/play/*.play)
foreach(script ${scripts})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME Play.${name} COMMAND pellwick-drive script ${script})
  set_tests_properties(Play.${name} PROPERTIES TIMEOUT 900)
endforeach()

# The levels that the fuzz found faults with, played as it plays them, plain and in haste.
foreach(name "" "InHaste")
  set(haste "")
  if(name)
    set(haste --hasty)
  endif()
  add_test(NAME Fuzz.KeptLevels${name} COMMAND pellwick-drive fuzz --files ${CMAKE_SOURCE_DIR}/tests/puzzle/fuzz
                                                 --plays 3 ${haste})
  set_tests_properties(Fuzz.KeptLevels${name} PROPERTIES TIMEOUT 900)
endforeach()

# A file that the check refuses is named, with what the check said: the game's own line names only the slot.
add_test(NAME Fuzz.ARefusedFileIsNamed
         COMMAND pellwick-drive fuzz --files ${CMAKE_SOURCE_DIR}/tests/puzzle/fuzz --plays 1)
set_tests_properties(Fuzz.ARefusedFileIsNamed PROPERTIES PASS_REGULAR_EXPRESSION
                     "\"refused\":\"planes-alone.txt\",\"why\":\"board 1: row 0, column 1: set 1 drops nothing but planes")

# A level that goes past the memory budget is a fault, named with what it took.
add_test(NAME Fuzz.ALevelPastTheMemoryBudgetFails
         COMMAND pellwick-drive fuzz --files ${CMAKE_SOURCE_DIR}/tests/puzzle/fuzz --plays 1 --memory 1)
set_tests_properties(Fuzz.ALevelPastTheMemoryBudgetFails PROPERTIES PASS_REGULAR_EXPRESSION
                     "it took [0-9]+ MB at its peak, past the budget of 1 MB\",\"name\":\"every-cell-chained.txt")
