// The command table, searched in its order (the order is the meaning: D is
// DOWN, C is CHANGE, CL is CLOCATE). The dispatcher runs its codes; the key
// labels and HELP name commands by it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/words.h"

namespace ostrel {

// Codes the dispatcher itself gives a meaning to.
namespace commandcode {
inline constexpr int16_t kSet = 8;
inline constexpr int16_t kQuery = 11;
inline constexpr int16_t kEqual = 15;
inline constexpr int16_t kEdit = 24;
inline constexpr int16_t kCancel = 30;
inline constexpr int16_t kMacro = 37;
inline constexpr int16_t kRepeat = 39;
inline constexpr int16_t kComment = 49;
inline constexpr int16_t kExtract = 50;
inline constexpr int16_t kMsg = 52;
inline constexpr int16_t kEmsg = 53;
inline constexpr int16_t kCmsg = 58;
inline constexpr int16_t kUnknown = 99;
}  // namespace commandcode

inline constexpr std::array<CommandEntry, 87> kCommandTable{{
    {"ZZZZZZZZ", 2, 99}, {"DOWN", 1, 5},      {"UP", 1, 13},       {"QQUIT", 2, 3},
    {"INPUT", 1, 4},     {"NEXT", 1, 5},      {"LOCATE", 1, 6},    {"SAVE", 3, 7},
    {"SET", 3, 8},       {"FILE", 3, 9},      {"DELETE", 2, 10},   {"QUERY", 1, 11},
    {"GET", 3, 12},      {"TOP", 1, 2},       {"-", 0, 14},        {"=", 1, 15},
    {"QUIT", 4, 16},     {"BOTTOM", 1, 17},   {"CHANGE", 1, 1},    {"/", 0, 19},
    {"+", 0, 20},        {"0", 0, 21},        {"1", 0, 21},        {"2", 0, 21},
    {"3", 0, 21},        {"4", 0, 21},        {"5", 0, 21},        {"6", 0, 21},
    {"7", 0, 21},        {"8", 0, 21},        {"9", 0, 21},        {":", 0, 33},
    {"PUT", 3, 23},      {"EDIT", 1, 24},     {"FIND", 1, 25},     {"LEFT", 2, 28},
    {"RIGHT", 2, 29},    {"RESET", 3, 26},    {"~", 0, 56},        {"PUTD", 4, 27},
    {"SPLIT", 2, 35},    {"JOIN", 1, 36},     {"HELP", 1, 34},     {"MACRO", 5, 37},
    {"SORT", 4, 22},     {"HEXTYPE", 4, 38},  {"REPEAT", 4, 39},   {"OVERLAY", 1, 40},
    {"AUTOIN", 5, 41},   {"AI", 2, 41},       {"SI", 2, 55},       {"DOS", 3, 43},
    {"OS", 2, 43},       {"AIX", 3, 43},      {"CMS", 3, 43},      {"MVS", 3, 43},
    {"END", 3, 18},      {"CANCEL", 6, 30},   {"UPPERCAS", 3, 44}, {"LOWERCAS", 3, 45},
    {"SPLTJOIN", 8, 32}, {"EXTRACT", 3, 50},  {"?", 1, 51},        {"POWERINP", 3, 31},
    {"CURSOR", 3, 57},   {"RECOVER", 3, 59},  {"SOS", 3, 62},      {"FORWARD", 2, 60},
    {"BACKWARD", 2, 61}, {"*", 0, 49},        {"MSG", 3, 52},      {"EMSG", 4, 53},
    {"CMSG", 4, 58},     {".", 0, 33},        {"DEFINE", 3, 63},   {"CDELETE", 2, 64},
    {"CFIRST", 2, 65},   {"CINSERT", 2, 66},  {"CLAST", 3, 67},    {"CLOCATE", 2, 68},
    {"COVERLAY", 3, 69}, {"CREPLACE", 2, 70}, {"ADD", 1, 54},
    {"UNDO", 2, 71},     {"REDO", 3, 72},     {"CLIPBOARD", 4, 73},
    {"JOURNAL", 4, 74},
}};

// The full command name for a typed word, for help file names and key labels.
std::string fullname(std::string_view word);

// The text for a word that names no command (and no macro).
std::string unknowncommand(std::string_view word);

}  // namespace ostrel
