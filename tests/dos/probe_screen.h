// What the DOS probe draws: windows over the user's screen, drawn by the
// DOS build onto the real screen and by the host into expected bytes.
#pragma once

// The text the probe puts on the screen before it opens the console.
constexpr char probe_user_text[] = "USER SCREEN";

// Two overlapping windows with titles, text, attributes and the window
// cursor: the first screen the key feeder photographs.
void probe_draw();
// Closes both windows: the user's screen is back, the second photograph.
void probe_close();
