// The program's entry: parse the command line, run the session, end with its
// exit code.
#include <string>
#include <vector>

#include "session/session.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  return ostrel::runsession(words);
}
