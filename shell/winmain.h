// The program's way in: one running copy, the windows created in their order, the message loop.
#pragma once

#include <QString>

namespace morva {

struct ProgramOptions {
  // Folder of the single-instance lock; empty: the data folder, beside the database.
  QString lockDir;
};

// Creates the QApplication and runs the program; returns the exit code (0).
int WinMain(int argc, char** argv);
// Runs the program inside an existing QApplication: lock, windows, loop. The windows are destroyed
// when the loop ends.
int RunProgram(const ProgramOptions& options = {});

}  // namespace morva
