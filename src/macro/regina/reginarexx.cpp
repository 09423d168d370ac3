#include "macro/regina/reginarexx.h"

#include <cstdlib>
#include <cstring>
#include <string>

#define INCL_RXSUBCOM
#define INCL_RXSHV
#define INCL_RXSYSEXIT
#include <rexxsaa.h>

namespace ostrel {

namespace {

constexpr const char* kExitName = "OSTREL_RXIO";
constexpr const char* kExtOption = "NOEXT_COMMANDS_AS_FUNCS";

// Regina calls the handler and the exit with no context of ours, and it runs
// every program on the calling thread: the host of the program running now
// is kept here for them (and put back after a nested run).
thread_local RexxHost* runninghost = nullptr;

// Puts text into a result string Regina lends (256 bytes), or into a block
// of Regina's memory that it frees when the text is longer.
void giveresult(RXSTRING& result, const std::string& text) {
  if (result.strptr == nullptr || text.size() >= result.strlength) {
    result.strptr = static_cast<char*>(RexxAllocateMemory(static_cast<ULONG>(text.size() + 1)));
    if (result.strptr == nullptr) {
      result.strlength = 0;
      return;
    }
  }
  std::memcpy(result.strptr, text.c_str(), text.size() + 1);
  result.strlength = static_cast<ULONG>(text.size());
}

APIRET subcommand(PRXSTRING command, PUSHORT flags, PRXSTRING result) {
  const std::string_view text(command->strptr != nullptr ? command->strptr : "", command->strlength);
  const int rc = runninghost != nullptr ? runninghost->command(text) : -3;
  giveresult(*result, std::to_string(rc));
  // Return codes 0 and 1 are success; every other one raises ERROR.
  *flags = rc == 0 || rc == 1 ? RXSUBCOM_OK : RXSUBCOM_ERROR;
  return 0;
}

LONG inputoutput(LONG function, LONG subfunction, PEXIT parameters) {
  if (function != RXSIO || runninghost == nullptr) return RXEXIT_NOT_HANDLED;
  switch (subfunction) {
    case RXSIOSAY:
    case RXSIOTRC: {
      const RXSTRING& line = reinterpret_cast<RXSIOSAY_PARM*>(parameters)->rxsio_string;
      const std::string_view text(line.strptr != nullptr ? line.strptr : "", line.strlength);
      if (subfunction == RXSIOSAY) {
        runninghost->say(text);
      } else {
        runninghost->trace(text);
      }
      return RXEXIT_HANDLED;
    }
    case RXSIOTRD:
    case RXSIODTR: {
      RXSTRING& answer = reinterpret_cast<RXSIOTRD_PARM*>(parameters)->rxsiotrd_retc;
      giveresult(answer, runninghost->pull().value_or(std::string()));
      return RXEXIT_HANDLED;
    }
    default:
      return RXEXIT_NOT_HANDLED;
  }
}

}  // namespace

ReginaRexx::ReginaRexx() {
  const char* options = std::getenv("REGINA_OPTIONS");
  std::string value = options != nullptr ? options : "";
  if (value.find(kExtOption) == std::string::npos) {
    if (!value.empty()) value += ' ';
    value += kExtOption;
    ::setenv("REGINA_OPTIONS", value.c_str(), 1);
  }
}

bool ReginaRexx::registerenvironment(std::string_view environment) {
  if (registered_) return true;
  const std::string name(environment);
  // A second registration of a name answers 30 and keeps the first handler:
  // a name already known counts as registered.
  const APIRET subcom = RexxRegisterSubcomExe(name.c_str(), &subcommand, nullptr);
  USHORT flag = 0;
  const bool subcomknown =
      subcom == RXSUBCOM_OK || (RexxQuerySubcom(name.c_str(), nullptr, &flag, nullptr) == 0 && flag != 0);
  const APIRET exitrc = RexxRegisterExitExe(kExitName, &inputoutput, nullptr);
  registered_ = subcomknown && (exitrc == RXEXIT_OK || exitrc == RXEXIT_NOTREG);
  return registered_;
}

RexxOutcome ReginaRexx::run(const std::string& path, std::string_view argument, std::string_view environment,
                            RexxHost& host) {
  std::string argumenttext(argument);
  RXSTRING arguments{static_cast<ULONG>(argumenttext.size()), argumenttext.data()};
  RXSYSEXIT exits[2] = {{const_cast<char*>(kExitName), RXSIO}, {nullptr, RXENDLST}};
  char buffer[512];
  RXSTRING result{sizeof buffer, buffer};
  SHORT returncode = 0;
  const std::string environmentname(environment);

  RexxHost* outer = runninghost;
  runninghost = &host;
  const APIRET status = RexxStart(1, &arguments, path.c_str(), nullptr, environmentname.c_str(), RXSUBROUTINE,
                                  exits, &returncode, &result);
  runninghost = outer;
  if (result.strptr != nullptr && result.strptr != buffer) RexxFreeMemory(result.strptr);
  return {static_cast<int>(static_cast<long>(status)), returncode};
}

int ReginaRexx::store(std::string_view name, std::string_view value) {
  std::string namecopy(name);
  std::string valuecopy(value);
  SHVBLOCK block{};
  block.shvname = {static_cast<ULONG>(namecopy.size()), namecopy.data()};
  block.shvnamelen = static_cast<ULONG>(namecopy.size());
  block.shvvalue = {static_cast<ULONG>(valuecopy.size()), valuecopy.data()};
  block.shvvaluelen = static_cast<ULONG>(valuecopy.size());
  block.shvcode = RXSHV_SET;
  const APIRET rc = RexxVariablePool(&block);
  // A variable that was new is set as well.
  return rc == RXSHV_OK || rc == RXSHV_NEWV ? 0 : static_cast<int>(rc);
}

std::optional<std::string> ReginaRexx::fetch(std::string_view name) {
  std::string namecopy(name);
  SHVBLOCK block{};
  block.shvname = {static_cast<ULONG>(namecopy.size()), namecopy.data()};
  block.shvnamelen = static_cast<ULONG>(namecopy.size());
  block.shvvalue = {0, nullptr};  // Regina gives a block of its own
  block.shvcode = RXSHV_FETCH;
  const APIRET rc = RexxVariablePool(&block);
  std::optional<std::string> value;
  if (rc == RXSHV_OK && block.shvvalue.strptr != nullptr) value.emplace(block.shvvalue.strptr, block.shvvalue.strlength);
  if (block.shvvalue.strptr != nullptr) RexxFreeMemory(block.shvvalue.strptr);
  return value;
}

}  // namespace ostrel
