#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/random.h"

int main(int argc, char* argv[]) {
  // The generator is seeded once at start-up; Start reseeds, the coupling estimate continues it.
  SeedRandom();
  const std::vector<std::string> Args(argv + 1, argv + argc);
  return RunCommandLine(Args, std::cout, std::cerr);
}
