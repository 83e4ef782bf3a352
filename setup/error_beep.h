// The one error signal of the configurator, used by every screen.
#pragma once

// Set by the option "-q": error_beep makes no sound.
extern bool quiet;

// How many times error_beep ran, quiet or not: a refusal is told by it
// where nobody hears the tone.
extern int error_beeps;

// The tone (unless quiet), then every key typed ahead is thrown away.
void error_beep();
