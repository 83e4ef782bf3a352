// The one error signal of the configurator, used by every screen.
#pragma once

// The tone (unless quiet), then every key typed ahead is thrown away.
void error_beep();
