#include <cstdio>

// Placeholder until the program is built.
int main() {
  std::fputs("not built yet\n", stderr);
  return 1;
}
