// brimwold-sim: the headless runner for people who write the game's content.
#include <iostream>
#include <string>
#include <vector>

#include "sim/simulator.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return runsim(args, std::cout, std::cerr);
}
