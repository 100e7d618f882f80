// The executable's entry: everything happens in WinMain.
#include "shell/winmain.h"

int main(int argc, char** argv) { return morva::WinMain(argc, argv); }
