// The terminal side of the display and keyboard, on ncursesw.
