// The game program.
int main() { return 0; }
