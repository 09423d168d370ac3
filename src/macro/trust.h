// Trust for profiles that run without being asked for. A profile that lies in
// a directory the user merely opened (a cloned repository, say) could write
// files; it runs only once the user has said so. "Always" is remembered as the
// file's SHA-256 and path in the trusted store, so a changed file asks again.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

struct Editor;

// SHA-256 of a byte string as 64 lower-case hexadecimal digits (the system's crypto
// library computes it): the content key under which a trusted profile is remembered.
// Empty when the library cannot give it.
std::string sha256hex(std::string_view bytes);

// The trusted store in use: MacroState's, or $XDG_STATE_HOME/ostrel/trusted
// (~/.local/state/ostrel/trusted when XDG_STATE_HOME is unset or relative).
std::string trustedstorepath(const Editor& editor);

// True when the store holds the line "hash path".
bool istrusted(const std::string& store, std::string_view hash, std::string_view path);

// Adds "hash path" to the store, making its directory (0700) and the file
// (0600) as needed. False when it cannot be written.
bool remembertrust(const std::string& store, std::string_view hash, std::string_view path);

// True when the profile at path, found where it may have been planted, may
// run: trusted before (in the store, or earlier in this run) or trusted now by
// the user's answer. A profile that is not run is reported in one information
// message, and not asked about again in this run.
bool mayrunprofile(Editor& editor, const std::string& path);

}  // namespace ostrel
