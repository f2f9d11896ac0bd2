// Wall-clock time for file headers and listings; tests fix it.
#pragma once
#include <ctime>
#include <functional>

std::time_t clocknow();
void setClock(std::function<std::time_t()> source);  // empty restores the system clock
