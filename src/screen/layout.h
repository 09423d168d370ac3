// Laying out a logical screen's rows.
#pragma once

namespace ostrel {

struct LogicalScreen;

// Recomputes the screen's rows from its settings and its file's.
void setlayout(LogicalScreen& screen);

}  // namespace ostrel
