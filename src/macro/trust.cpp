/*
 * Decides whether a macro file may run, by looking up the SHA-256 of its bytes paired with its
 * resolved path. trustplanted checks the two lists MacroState keeps for this run, then the store
 * file on disk, and asks through the asktrust callback only when none of them knows the pair. A
 * yes joins the run's trusted list, and Always also appends the pair to the store; a no joins the
 * declined list. mayhavebeenplanted is a separate test of where the file was found, and
 * mayrunprofile reduces a verdict to yes or no.
 */
#include "macro/trust.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>


#include "devices/messages.h"
#include "macro/lazycrypto.h"
#include "core/editor.h"

namespace ostrel {

namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// An XDG base directory: the variable when it holds an absolute path, else
// the fallback under the home directory.
std::string basedirectory(const char* variable, const char* fallback) {
  std::string value = environment(variable);
  if (!value.empty() && value[0] == '/') return value;
  const std::string home = environment("HOME");
  // With no home either, the store path ends up empty: trustplanted then skips the lookup and
  // remembertrust returns false.
  if (home.empty()) return {};
  return home + "/" + fallback;
}

// Resolves symbolic links and dot parts, so two spellings of one file compare equal. The path must
// exist; every failure gives an empty string, which callers test for.
std::string canonical(const std::string& path) {
  std::error_code error;
  fs::path resolved = fs::canonical(path, error);
  return error ? std::string() : resolved.string();
}

bool readwhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Makes each missing directory of the path with mode 0700.
bool makedirectories(const fs::path& directory) {
  std::error_code error;
  if (fs::is_directory(directory, error)) return true;
  // Ends the recursion at the root, which is its own parent, or at a relative path's first name,
  // which has none.
  if (!directory.has_parent_path() || directory.parent_path() == directory) return false;
  if (!makedirectories(directory.parent_path())) return false;
  // EEXIST counts as success because another process may make the directory between the test above
  // and this call.
  return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

// One string serves both as a line of the store and as an entry in the run's lists, so the two
// forms must stay the same.
std::string keyof(std::string_view hash, std::string_view path) {
  std::string key(hash);
  key += ' ';
  key += path;
  return key;
}

// A file or directory that only the user (or root) can change: owned by one
// of them, and writable by neither its group nor others.
bool usersown(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  const bool owner = status.st_uid == ::geteuid() || status.st_uid == 0;
  // Either write bit is enough to fail: mode 0755 passes, 0775 does not.
  return owner && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool contains(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

std::string sha256hex(std::string_view bytes) {
  const std::optional<Sha256> digest = sha256(bytes);
  if (!digest) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digest->size());
  for (const uint8_t byte : *digest) {
    // High half first: byte 0x3f becomes "3" and then "f".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xf]);
  }
  return hex;
}

std::string trustedstorepath(const Editor& editor) {
  if (!editor.macro.trustedstore.empty()) return editor.macro.trustedstore;
  const std::string state = basedirectory("XDG_STATE_HOME", ".local/state");
  return state.empty() ? std::string() : state + "/ostrel/trusted";
}

bool istrusted(const std::string& store, std::string_view hash, std::string_view path) {
  // A store that does not exist yet gives no lines, so nothing is trusted.
  std::ifstream in(store);
  const std::string key = keyof(hash, path);
  std::string line;
  while (std::getline(in, line)) {
    if (line == key) return true;
  }
  return false;
}

bool remembertrust(const std::string& store, std::string_view hash, std::string_view path) {
  if (store.empty() || !makedirectories(fs::path(store).parent_path())) return false;
  // O_APPEND keeps the earlier lines, O_NOFOLLOW refuses a store that is itself a symbolic link,
  // and 0600 applies only when the file is created.
  const int descriptor = ::open(store.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  const std::string line = keyof(hash, path) + "\n";
  std::size_t written = 0;
  while (written < line.size()) {
    // A write may take only part of the line, so each pass goes on from what is already written.
    const ssize_t count = ::write(descriptor, line.data() + written, line.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  // A write error can surface only at close, so that result counts too.
  const bool closed = ::close(descriptor) == 0;
  return closed && written == line.size();
}

bool mayhavebeenplanted(MacroPlace place, const std::string& path) {
  switch (place) {
    case MacroPlace::None:
    case MacroPlace::Given:
    case MacroPlace::Installed:
      return false;
    case MacroPlace::CurrentDirectory:
      return true;
    case MacroPlace::Path:
    case MacroPlace::Configuration:
      break;
  }
  // A relative path depends on the current directory, so it is suspect before anything is
  // resolved.
  if (path.empty() || path.front() != '/') return true;
  const std::string file = canonical(path);
  if (file.empty()) return true;
  const std::string directory = fs::path(file).parent_path().string();
  return directory == canonical(".") || !usersown(directory) || !usersown(file);
}

TrustVerdict trustplanted(Editor& editor, const std::string& path, std::string& resolved) {
  resolved = canonical(path);
  if (resolved.empty()) return TrustVerdict::Unasked;
  std::string bytes;
  if (!readwhole(resolved, bytes)) return TrustVerdict::Unasked;
  const std::string hash = sha256hex(bytes);
  if (hash.empty()) return TrustVerdict::Unasked;  // no digest, no trust
  const std::string key = keyof(hash, resolved);
  MacroState& state = editor.macro;
  // The key includes the hash, so an edited file matches neither list and is asked about again.
  if (contains(state.trustedonce, key)) return TrustVerdict::Trusted;
  if (contains(state.declined, key)) return TrustVerdict::Unasked;
  const std::string store = trustedstorepath(editor);
  if (!store.empty() && istrusted(store, hash, resolved)) return TrustVerdict::Trusted;

  const fs::path file(resolved);
  const std::string where = file.parent_path().string() == canonical(".") ? "this directory" : file.parent_path().string();
  const std::string question =
      file.filename().string() + " in " + where + " is not trusted. Run it? (Y once, A always, N no)";
  // Without a callback nobody can be asked, which counts as a no.
  const TrustAnswer answer = state.asktrust ? state.asktrust(question) : TrustAnswer::NoAnswer;
  switch (answer) {
    case TrustAnswer::Always:
      // A failed store write is only reported; the macro is still trusted for this run.
      if (!remembertrust(store, hash, resolved)) {
        posterror(editor, "Unable to remember the trusted macro in " + store);
      }
      state.trustedonce.push_back(key);
      return TrustVerdict::Trusted;
    case TrustAnswer::Once:
      state.trustedonce.push_back(key);
      return TrustVerdict::Trusted;
    case TrustAnswer::No:
    case TrustAnswer::NoAnswer:
      break;
  }
  state.declined.push_back(key);
  return TrustVerdict::Declined;
}

bool mayrunprofile(Editor& editor, const std::string& path) {
  std::string resolved;
  const TrustVerdict verdict = trustplanted(editor, path, resolved);
  // Unasked stays silent, so a profile declined earlier in the run is not reported twice.
  if (verdict == TrustVerdict::Declined) postinfo(editor, "Untrusted profile not run: " + resolved);
  return verdict == TrustVerdict::Trusted;
}

}  // namespace ostrel
