// Start-up measurement. With MORVA_PROBE_STARTUP set in the environment, the first top-level window
// to be painted ends the run: when its first paint (children included) is done, the probe writes
// "start-window-shown <CLOCK_MONOTONIC nanoseconds>" to standard error, waits until standard input
// closes (the measuring process reads the process's memory meanwhile) and ends the process.
#pragma once

namespace morva {

bool StartupProbeRequested();
// Call once, after the QApplication exists.
void InstallStartupProbe();

}  // namespace morva
