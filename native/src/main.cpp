#include <unistd.h>

#include <cstdio>

#include "src/run.h"

int main(int argc, char** argv) {
  int code = shell::run(argc, argv);
  // The services' exit work is done; tearing the web engine down adds nothing but time.
  std::fflush(nullptr);
  _exit(code);
}
