// fwsetup's usage text, naming the program as this machine's users type it
// and the manual they have.
#pragma once
#include "platform/users.h"

constexpr const char* fwsetup_usage_text =
    users_on_dos
        // Within the 79 columns of a DOS screen; the manual is the FreeDOS
        // package's document.
        ? "Usage: FWSETUP [-q]                  the form; -q: no tone on refused keys\n"
          "       FWSETUP --list                the settings, one NAME=VALUE line each\n"
          "       FWSETUP --set NAME=VALUE ...  set them as if typed on the form\n"
          "       FWSETUP --set-from FILE ...   set them from such lines (- is the input)\n"
          "--set and --set-from may be repeated and mixed; a value with blanks goes in\n"
          "double quotes. DOC\\FWTOOLS\\FWSETUP.TXT of the package lists the names.\n"
        : "Usage: fwsetup [-q]                   the form; -q: no tone on refused keys\n"
          "       fwsetup --list                 the settings, one NAME=VALUE line each\n"
          "       fwsetup --set NAME=VALUE ...   set them as if typed on the form\n"
          "       fwsetup --set-from FILE ...    set them from such lines (- is standard input)\n"
          "--set and --set-from may be repeated and mixed; see man fwsetup for the names.\n";
