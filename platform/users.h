// Whom the programs' texts speak to on this machine. DOS users type a
// program's name in capitals, see 79 columns, put a value with blanks in
// double quotes for the DOS C runtime, and read the manual in the package's
// documents; Linux users type the name in lower case and read the manual
// page.
#pragma once

#ifdef PLATFORM_DOS
constexpr bool users_on_dos = true;
#else
constexpr bool users_on_dos = false;
#endif
