#pragma once
class ScreenRegistry;
namespace parties {
// The customer, owner and attribute screens by their form names.
void registerScreens(ScreenRegistry& r);
} // namespace parties
