#pragma once
// How the notice types screen and its panels tell what they are refused: a refusal
// as it stands, under the program's title with no icon; any other failure as the
// system's error message.
#include <QString>
#include <functional>

namespace notices::noticetypes {

void say(const QString& text);
// Runs `work`; false when it failed (the failure told).
bool run(const std::function<void()>& work);

} // namespace notices::noticetypes