/* The floor for a Windows console run: the most trivial MinGW-w64 C program, which starts, as
 * every console program under wine does, and exits at once. */
int main(void) { return 0; }
