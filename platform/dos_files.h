// The file layer under the name the terminal's signal handling includes.
#pragma once
#include "files.h"
