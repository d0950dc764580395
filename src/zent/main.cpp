// zent: tags files of the current directory and joins them into one output file.
int main() { return 0; }
