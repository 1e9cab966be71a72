// build/hunt: the game, headless.

#include <iostream>
#include <string>
#include <vector>

#include "app/lib/game_program.h"
#include "app/lib/program_options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = hunt::ParseOptions(arguments);
    if (auto* error = std::get_if<hunt::OptionsError>(&parsed)) {
        std::cerr << "hunt: " << error->message << "\n" << hunt::UsageText();
        return 2;
    }
    const auto& options = std::get<hunt::ProgramOptions>(parsed);
    if (options.help) {
        std::cout << hunt::UsageText();
        return 0;
    }
    return hunt::RunGame(options);
}
