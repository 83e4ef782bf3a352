// The whole run of fwtable: arguments, win.ini, windows.tsr; the exit status.
#pragma once

int fwtable_main(int argc, char** argv);
