// The program entry: everything else lives in snack_app, where the tests reach it.
#include "app/runner.h"

int main(int argc, char** argv) { return snack::runCommandLine(argc, argv); }
