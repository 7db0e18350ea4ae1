// Entry point: builds the host machine and screen, then runs the program on them.
int main() { return 0; }
