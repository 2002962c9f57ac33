#pragma once

#include <functional>

namespace vcl {

inline constexpr unsigned MB_ICONEXCLAMATION = 48;

// Sounds the system's warning beep of the given kind.
void MessageBeep(unsigned type);

// Where beeps go; tests install one that counts them. An empty handler
// restores the system's beep.
void setMessageBeepHandler(std::function<void(unsigned type)> handler);

} // namespace vcl
