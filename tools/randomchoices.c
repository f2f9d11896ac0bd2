/* Prints the atoms (1 to 10) that "Randomize atoms" with fraction 0.5 changes in two applies
   after program start: each apply seeds the C library's generator once with the last number
   drawn (1 at start). Build with: cc -o randomchoices randomchoices.c */
#include <stdio.h>
#include <stdlib.h>

int main(void) {
  int seed = 1;
  for (int apply = 1; apply <= 2; ++apply) {
    srand((unsigned)seed);
    printf("apply %d:", apply);
    for (int atom = 1; atom <= 10; ++atom) {
      const int r = rand();
      seed = r;
      if (r / 2147483647.0 <= 0.5) printf(" %d", atom);
    }
    printf("\n");
  }
  return 0;
}
