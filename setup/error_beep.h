// The one error signal of the configurator, used by every screen.
#pragma once

// Set by the option "-q": error_beep makes no sound.
extern bool quiet;

// The tone (unless quiet), then every key typed ahead is thrown away.
void error_beep();
