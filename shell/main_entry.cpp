// The executable's entry: everything happens in WinMain.
#include "platform/process_end.h"
#include "shell/winmain.h"

int main(int argc, char** argv) {
  const int code = morva::WinMain(argc, argv);
  // Everything of the learner's is saved and closed by now: windows gone, database closed, settings
  // written, uploads waited for, the effects' output stopped with the application. What would still run
  // are the libraries' static destructors, and Qt 6.4 takes its sound-server connection down there
  // without the lock of the thread still serving it, which now and then aborts the finished program
  // inside the sound library. They have nothing left to do that the end of the process doesn't do, so
  // the process ends here, before them.
  morva::EndProcess(code);
}
