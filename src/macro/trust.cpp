/*
 * Decides whether a profile may run by matching its content and its place against earlier answers.
 * mayrunprofile resolves the path, hashes the bytes and joins both into one key; it looks for that
 * key in the two lists of this run, then in the store file, and asks the user last. Because the
 * hash is part of the key, an edited file no longer matches its old answer. A new answer goes into
 * one of the lists, and Always is also appended to the store.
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

#include <openssl/evp.h>

#include "devices/messages.h"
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
  if (home.empty()) return {};
  return home + "/" + fallback;
}

// Symbolic links and dot components are resolved, so different spellings of a path lead to one
// key. Empty when the path does not exist or cannot be resolved.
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
  // Ends the recursion: the root is its own parent, and a single relative name has none.
  if (!directory.has_parent_path() || directory.parent_path() == directory) return false;
  if (!makedirectories(directory.parent_path())) return false;
  // EEXIST counts as success, since another process may make the directory after the test above.
  return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

// The hexadecimal hash holds no blank, so the first blank ends it even when the path has blanks of
// its own.
std::string keyof(std::string_view hash, std::string_view path) {
  std::string key(hash);
  key += ' ';
  key += path;
  return key;
}

bool contains(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

std::string sha256hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // The high four bits come first: byte 0x3f gives "3f".
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 0xf]);
  }
  return hex;
}

std::string trustedstorepath(const Editor& editor) {
  if (!editor.macro.trustedstore.empty()) return editor.macro.trustedstore;
  const std::string state = basedirectory("XDG_STATE_HOME", ".local/state");
  return state.empty() ? std::string() : state + "/ostrel/trusted";
}

bool istrusted(const std::string& store, std::string_view hash, std::string_view path) {
  // A store that cannot be opened yields no lines, so the answer is false.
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
  // O_APPEND puts each write at the end of the file, keeping earlier entries; O_NOFOLLOW makes the
  // open fail when the store's last component is a symbolic link. The mode counts only when the
  // file is created.
  const int descriptor = ::open(store.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  const std::string line = keyof(hash, path) + "\n";
  std::size_t written = 0;
  while (written < line.size()) {
    // A write may take only part of the line, so the loop goes on from the bytes already written;
    // a signal's interruption just repeats the call.
    const ssize_t count = ::write(descriptor, line.data() + written, line.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  // Closed after a failed write as well, so the descriptor does not leak; an error reported by
  // close also makes the result false.
  const bool closed = ::close(descriptor) == 0;
  return closed && written == line.size();
}

bool mayrunprofile(Editor& editor, const std::string& path) {
  const std::string resolved = canonical(path);
  if (resolved.empty()) return false;
  std::string bytes;
  if (!readwhole(resolved, bytes)) return false;
  const std::string hash = sha256hex(bytes);
  if (hash.empty()) return false;  // no digest, no trust
  const std::string key = keyof(hash, resolved);
  MacroState& state = editor.macro;
  // The lists of this run come before the store, so a repeated question is settled without reading
  // it.
  if (contains(state.trustedonce, key)) return true;
  if (contains(state.declined, key)) return false;
  const std::string store = trustedstorepath(editor);
  if (!store.empty() && istrusted(store, hash, resolved)) return true;

  const std::string name = fs::path(resolved).filename().string();
  const TrustAnswer answer =
      state.asktrust ? state.asktrust(name + " in this directory is not trusted. Run it? (Y once, A always, N no)")
                     : TrustAnswer::NoAnswer;
  switch (answer) {
    case TrustAnswer::Always:
      if (!remembertrust(store, hash, resolved)) {
        posterror(editor, "Unable to remember the trusted profile in " + store);
      }
      // Kept even when the store could not be written, so the user's answer still holds for the
      // rest of this run.
      state.trustedonce.push_back(key);
      return true;
    case TrustAnswer::Once:
      state.trustedonce.push_back(key);
      return true;
    case TrustAnswer::No:
    case TrustAnswer::NoAnswer:
      break;
  }
  // A refusal, no answer and a missing asktrust all end here.
  state.declined.push_back(key);
  postinfo(editor, "Untrusted profile not run: " + resolved);
  return false;
}

}  // namespace ostrel
