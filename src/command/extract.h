// EXTRACT's readers: one per option of the option table that EXTRACT
// reports, beside QUERY's, reading the same settings. Each sets the stem of
// its item in the running macro's variables: "TRUNC.0" the count of values,
// "TRUNC.1" ... the values, as decimal numbers and words. The EXTRACT
// command (macro/extractcommand.h) reads the item list and calls them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "command/optiontable.h"

namespace ostrel {

// Sets stem.0 to the number of values and stem.1 ... to the values. A value
// the store refuses is its business (it reports it); the others are set.
void putstem(VariableStore& variables, std::string_view stem, std::initializer_list<std::string> values);
// stem.0 = 0: the item has no values.
void putempty(VariableStore& variables, std::string_view stem);

// The current file's settings.
ExtractFn extractalt;
ExtractFn extractautosave;
ExtractFn extractcase;
ExtractFn extractcolumn;
ExtractFn extracteol;
ExtractFn extractequal;
ExtractFn extractfname;
ExtractFn extracthex;
ExtractFn extractimage;
ExtractFn extractlength;
ExtractFn extractline;
ExtractFn extractnumber;
ExtractFn extractsize;
ExtractFn extractstream;
ExtractFn extracttabs;
ExtractFn extracttarget;
ExtractFn extracttol;
ExtractFn extracttrunc;
ExtractFn extractverify;
ExtractFn extractvershift;
ExtractFn extractwrap;
ExtractFn extractzone;

// The logical screen, the program and the ring.
ExtractFn extractcurline;
ExtractFn extractcursor;
ExtractFn extractflscreen;
ExtractFn extractlscreen;
ExtractFn extractmsgmode;
ExtractFn extractnbfile;
ExtractFn extractprefix;
ExtractFn extractscreen;

}  // namespace ostrel
