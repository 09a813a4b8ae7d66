/*
 * Turns the command line into window options and runs the game with them. Failures print one line
 * and return 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/engine.h"
#include "platform/machine.h"
#include "platform/window_host.h"

int main(int argc, char** argv) {
  platform::WindowOptions options;
  std::string size = "1280x720";
  CLI::App app("Pellwick: swap buttons, open boxes, and fill houses with dolls.", "pellwick");
  app.set_version_flag("--version", "Pellwick " + engine::Engine::Version());
  app.add_option("--data-dir", options.data_folder, "Where saves and photos go")->type_name("DIR");
  app.add_option("--size", size, "The window's size")->type_name("WxH")->capture_default_str();
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  app.add_flag("--developer", options.developer, "Show the developer's tools");
  try {
    app.parse(argc, argv);
    // Parsed inside the `try`, so that an exception over the size is reported like other errors.
    options.size = platform::ParseSize(size);
    platform::RunInWindow(options);
  } catch (const CLI::Success& request) {
    // `--help` and `--version` arrive as exceptions. They also derive from `std::exception`, so
    // this handler has to come first.
    return app.exit(request);
  } catch (const std::exception& error) {
    std::cerr << "pellwick: " << error.what() << '\n';
    return 1;
  }
}
