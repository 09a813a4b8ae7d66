/*
 * Finds the verb named by the first argument and runs it, exiting with 2 for an unknown one and 1
 * for an exception.
 */
#include <cstdio>

#include "drive/driver.h"

int main(int argc, char** argv) {
  const drive::Verb::Run* run = argc > 1 ? drive::Verb::Find(argv[1]) : nullptr;
  if (!run) {
    std::fputs(drive::Verb::Usage().c_str(), stderr);
    return 2;
  }
  try {
    drive::Words words(argv + 2, argv + argc);
    // Takes its options out of `words`, so it must come before the verb reads them.
    const drive::Options options = drive::TakeOptions(words);
    return (*run)(options, words);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pellwick-drive: %s\n", error.what());
    return 1;
  }
}
