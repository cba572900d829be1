#pragma once
class ScreenRegistry;

// The screens of the application shell itself (the about window).
void registerAppScreens(ScreenRegistry& r);
