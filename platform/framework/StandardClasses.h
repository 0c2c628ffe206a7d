#pragma once
// Registers the window classes every program has: the framework's own window and dialog classes
// and the standard controls. The window layer calls it once, before any class is looked up.
void RegisterStandardClasses();
