#pragma once
#include <string>
#include <string_view>

namespace rh {

// A new random GUID in registry text form: 38 characters, braces, upper-case hex digits,
// e.g. "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}". Empty when no random source is available.
std::string newGuidText();

// True for a text of exactly that form.
bool isGuidText(std::string_view text);

} // namespace rh
