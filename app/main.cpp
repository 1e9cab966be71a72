// build/hunt: the game, headless.

#include <iostream>
#include <string>
#include <vector>

#include "app/lib/game_program.h"

// Passes the arguments after the program name to `RunProgram`, whose result becomes the exit
// status.
int main(int argc, char** argv) {
    return hunt::RunProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
