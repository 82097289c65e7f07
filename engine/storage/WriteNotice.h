// Tells the platform that something in the data folder was written (stored settings saved, a
// leaderboard score stored, a text file replaced), so a platform that keeps the folder in memory,
// as the browser does, can write it back to lasting storage. One listener, set by the platform;
// with none set, a notice does nothing.
#pragma once
#include <functional>

namespace sh {

void SetDataWrittenListener(std::function<void()> listener);
void NotifyDataWritten();

}  // namespace sh
