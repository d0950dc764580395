// zentcfg: edits the Tools-menu entries of ZENT.CFG.
int main() { return 0; }
