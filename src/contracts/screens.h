/*
 * Declares the call that adds the contract screens to a registry.
 */
#pragma once
class ScreenRegistry;

namespace contracts {
void registerScreens(ScreenRegistry& r);
}
