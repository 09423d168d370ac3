// The session: start-up in its designed order, then shutdown. It runs on the
// ports it is given, so a test drives it with a memory display and a
// scripted keyboard exactly as main() drives it with the terminal.
#pragma once

namespace ostrel {

class DisplayPort;
class KeyboardPort;
struct Editor;

// Runs the editor with the options already in editor.options; gives the
// process's exit code (16 when there is no display).
int runsession(Editor& editor, DisplayPort& display, KeyboardPort& keyboard);

}  // namespace ostrel
