// Trust for macros that run without the user naming where they are: the
// profile, and a macro run by its bare name (F1's help, a mistyped word). A
// macro that lies in a directory the user merely opened (a cloned repository,
// say) could write files; it runs only once the user has said so. "Always" is
// remembered as the file's SHA-256 and path in the trusted store, so a changed
// file asks again.
#pragma once

#include <string>
#include <string_view>

#include "files/filesearch.h"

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

// Whether a macro found at that place may have been planted by someone else:
// in the current directory (also through a PATH entry that is relative or
// names it), or where the file or its directory is not the user's (nor
// root's) or others can write it. A name given with a directory, and the
// editor's own macros, never.
bool mayhavebeenplanted(MacroPlace place, const std::string& path);

// What the user decided about a macro found where it may have been planted.
enum class TrustVerdict { Trusted, Declined, Unasked };

// Trusted when the file at path may run: trusted before (in the store, or
// earlier in this run) or trusted now by the user's answer. Declined: the
// user said no now (or nobody could be asked); Unasked: no earlier in this
// run (not asked about again), or the file cannot be read to be judged.
// resolved is the file's full path.
TrustVerdict trustplanted(Editor& editor, const std::string& path, std::string& resolved);

// The profile's form: true when it may run; a profile declined now is
// reported in one information message.
bool mayrunprofile(Editor& editor, const std::string& path);

}  // namespace ostrel
