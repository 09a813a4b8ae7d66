#include <cstdio>

#include "drive/driver.h"

namespace {

std::optional<std::string> TakeOption(drive::Words& words, std::string_view option) {
  std::optional<std::string> value = drive::OptionValue(words, option);
  const auto found = std::ranges::find(words, option);
  if (value) words.erase(found, found + 2);
  return value;
}

drive::Options TakeOptions(drive::Words& words) {
  drive::Options options;
  options.data_folder = TakeOption(words, "--data-dir").value_or("");
  if (const auto seed = TakeOption(words, "--seed"))
    options.seed = static_cast<int64_t>(drive::Number({*seed}, 0));
  if (const auto size = TakeOption(words, "--size")) options.size = platform::ParseSize(*size);
  options.developer = std::erase(words, "--developer") > 0;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const drive::Verb::Run* run = argc > 1 ? drive::Verb::Find(argv[1]) : nullptr;
  if (!run) {
    std::fputs(drive::Verb::Usage().c_str(), stderr);
    return 2;
  }
  try {
    drive::Words words(argv + 2, argv + argc);
    const drive::Options options = TakeOptions(words);
    return (*run)(options, words);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pellwick-drive: %s\n", error.what());
    return 1;
  }
}
